// The host's frame pacing on a fake clock: without a driver that waits in the swap, frames
// keep to the interval; a waiting swap is left to pace alone; an unpresented frame always
// waits for its deadline; a loop that falls behind starts a new schedule.

#include "host/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace host {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr Clock::duration kInterval = 16ms;

class FramePacerTest : public ::testing::Test {
protected:
    FramePacer::Hooks hooks() {
        return {[this] { return now; },
                [this](Clock::time_point until) {
                    sleeps.push_back(until - now);
                    now = until;
                }};
    }
    // One frame: work, then (when presented) a swap that takes `swap`, then the pacer.
    void frame(Clock::duration work, bool presented, Clock::duration swap = 0ms) {
        now += work;
        if (presented) {
            pacer.swapBegins();
            now += swap;
            pacer.swapEnds();
        }
        pacer.endFrame(presented);
    }

    Clock::time_point now{1s};
    std::vector<Clock::duration> sleeps;
    FramePacer pacer{kInterval, hooks()};
};

TEST_F(FramePacerTest, WithoutVsyncFramesKeepToTheInterval) {
    const Clock::time_point start = now;
    for (int i = 0; i < 60; ++i) frame(3ms, i % 2 == 0);
    EXPECT_FALSE(pacer.driverPaces());
    EXPECT_EQ(now - start, 60 * kInterval);
    ASSERT_EQ(sleeps.size(), 60u);
    for (Clock::duration slept : sleeps) EXPECT_EQ(slept, kInterval - 3ms);
}

TEST_F(FramePacerTest, ASwapThatWaitsForTheDisplayPacesPresentedFramesAlone) {
    // The display's refresh, not the pacer's schedule, sets when each swap returns.
    for (int i = 0; i < 8; ++i) frame(2ms, true, 12ms);
    EXPECT_TRUE(pacer.driverPaces());
    sleeps.clear();
    for (int i = 0; i < 10; ++i) frame(2ms, true, 12ms);
    EXPECT_TRUE(sleeps.empty());
    // A frame with nothing to present has no swap to wait in.
    frame(1ms, false);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], kInterval - 1ms);
}

TEST_F(FramePacerTest, AFewSlowSwapsDoNotCountAsVsync) {
    for (int i = 0; i < 8; ++i) frame(1ms, true, i < 3 ? 10ms : 0ms);
    EXPECT_FALSE(pacer.driverPaces());
    for (int i = 0; i < 8; ++i) frame(1ms, true, i < 5 ? 10ms : 0ms);
    EXPECT_TRUE(pacer.driverPaces());
}

TEST_F(FramePacerTest, ALateFrameCatchesUpWithinOneIntervalAndNoFurther) {
    frame(1ms, true);
    sleeps.clear();
    frame(kInterval + 4ms, true);  // 4 ms late: the next frame gets what is left of its own
    EXPECT_TRUE(sleeps.empty());
    frame(1ms, true);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], kInterval - 4ms - 1ms);

    sleeps.clear();
    frame(200ms, true);  // a stall: no burst of frames afterwards
    frame(1ms, true);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], kInterval - 1ms);
}

}  // namespace
}  // namespace host
