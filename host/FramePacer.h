#pragma once
// Paces the host's frame loop to the engine's interval when the driver does not. A swap that
// waits for the display (vsync) paces the frame by itself; a driver without it (a virtual X
// server, some drivers) returns at once and the loop would spin. The pacer watches how long
// the recent swaps took: while most of them waited, a presented frame goes on at once;
// otherwise, and after every frame that was not presented, the loop sleeps to the next
// frame's deadline. A loop that falls more than one frame behind starts a new schedule
// instead of hurrying to catch up.

#include <chrono>
#include <cstdint>
#include <functional>

namespace host {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    // The real clock and thread sleep.
    static Hooks systemHooks();

    FramePacer(Clock::duration interval, Hooks hooks);
    explicit FramePacer(Clock::duration interval) : FramePacer(interval, systemHooks()) {}

    void setInterval(Clock::duration interval) { interval_ = interval; }

    // Brackets the buffer swap of a presented frame.
    void swapBegins();
    void swapEnds();
    // At the end of every frame: sleeps when the driver did not pace it.
    void endFrame(bool presented);

    // Whether most of the recent swaps waited for the display.
    bool driverPaces() const;

private:
    static constexpr int kWindow = 8;  // swaps looked at

    Clock::duration interval_;
    Hooks hooks_;
    Clock::time_point deadline_;  // when the current frame was due
    Clock::time_point swapStart_;
    std::uint32_t blockingSwaps_ = 0;  // one bit per recent swap, newest lowest
    int swapsSeen_ = 0;
};

}  // namespace host
