// Per-frame updates and timers under the 1/60 s test clock.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine::test {
namespace {

// Drives timers and per-frame updates frame by frame and checks when they fire, in which order,
// and when they stop. A Ticker counts its timer calls in its own fields, while its update() writes
// to one log shared by all Tickers, so that order across nodes can be compared. SchedulerTest
// clears that log before each test and puts Tickers on the running scene, because timers of a node
// outside it wait. Each step() advances the clock by one frame of 1/60 s.
class Ticker : public Node {
public:
    static Ticker* create() { return initAutoreleased(new Ticker()); }

    void tick(float dt) {
        ++ticks;
        lastDt = dt;
        // Removes the timer while its own callback is still running.
        if (unscheduleInside) unschedule(&Ticker::tick);
    }
    void update(float) override { sharedLog().push_back("update " + name); }

    int ticks = 0;
    float lastDt = 0.f;
    bool unscheduleInside = false;
    std::string name;

    // The static list outlives each test, so entries would leak into the next one if SetUp did not
    // clear it.
    static std::vector<std::string>& sharedLog() {
        static std::vector<std::string> lines;
        return lines;
    }
};

class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Ticker::sharedLog().clear();
    }
    Ticker* addTicker(const std::string& name = "") {
        Ticker* t = Ticker::create();
        t->name = name;
        scene->addChild(t);
        return t;
    }
};

TEST_F(SchedulerTest, OneSecondTimerFiresSixtyTimesInSixtySecondsNeverTwiceAFrame) {
    Ticker* t = addTicker();
    t->schedule(&Ticker::tick, 1.f);
    int firingFrames = 0;
    for (int frame = 1; frame <= 3600; ++frame) {
        const int before = t->ticks;
        step();
        // A fatal check, as one frame firing twice would make the remaining frames and counts
        // meaningless.
        ASSERT_LE(t->ticks - before, 1) << "frame " << frame;
        if (t->ticks != before) {
            ++firingFrames;
            // 1/60 has no exact float value, so sixty steps need not add up to exactly 1.
            // Demanding multiples of 60 through all 3600 frames shows that rounding neither delays
            // a firing nor builds up.
            EXPECT_EQ(frame % 60, 0) << "fired off the second at frame " << frame;
        }
    }
    EXPECT_EQ(t->ticks, 60);
    EXPECT_EQ(firingFrames, 60);
}

TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsLessThanOneIntervalOver) {
    Ticker* t = addTicker();
    t->schedule(&Ticker::tick, 1.f);
    // Three whole intervals fit into 3.5 s, but the timer fires once, drops the missed ones and
    // carries only the 0.5 s left over. After 29 frames it stands at about 0.983 s, and the 30th
    // brings it to 1 s.
    director().mainLoop(3.5f);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FLOAT_EQ(t->lastDt, 3.5f);  // the time since the timer started
    step(29);                          // 0.5 s carried + 29 frames < 1 s
    EXPECT_EQ(t->ticks, 1);
    step(1);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        // Counts the firings after the first, so 2 means three calls in total.
        unsigned repeat;
        float delay;
        std::vector<int> firingFrames;  // within the first 200 frames
    };
    // At 60 frames a second, a delay of 0.25 s ends on frame 15, and an interval of 1 s puts the
    // next firing on frame 75. A delay replaces the wait for the first interval instead of adding
    // to it.
    const std::vector<Case> cases = {
        {"once after delay", 0.f, 0, 0.5f, {30}},
        {"every frame, three times", 0.f, 2, 0.f, {1, 2, 3}},
        {"interval with two repeats", 1.f, 2, 0.f, {60, 120, 180}},
        {"delay then interval", 1.f, 1, 0.25f, {15, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker* t = addTicker();
        std::vector<int> fired;
        // Declared outside the loop because the callback reads it by reference to record the
        // current frame.
        int frame = 0;
        t->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "k");
        for (frame = 1; frame <= 200; ++frame) step();
        EXPECT_EQ(fired, c.firingFrames);
        // A timer with a finite repeat count removes itself after its last firing.
        EXPECT_FALSE(t->isScheduled("k"));
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, SchedulingAgainKeepsOneTimerWithTheNewInterval) {
    Ticker* t = addTicker();
    t->schedule(&Ticker::tick, 1.f);
    step(30);
    t->schedule(&Ticker::tick, 0.5f);  // 0.5 s already elapsed: due now
    step();
    EXPECT_EQ(t->ticks, 1);
    // The firing above left 1/60 s over, so 28 more frames reach 29/60 s, just short of the new
    // interval, and the next one completes it.
    step(28);
    EXPECT_EQ(t->ticks, 1);
    step(1);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, UnscheduleInsideCallbackStopsAtOnce) {
    Ticker* t = addTicker();
    t->unscheduleInside = true;
    t->schedule(&Ticker::tick, 0.f);
    step(5);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));

    // A keyed timer that unschedules itself and schedules a new one in its place.
    int first = 0, second = 0;
    t->schedule(
        [&](float) {
            ++first;
            // The callback goes on using its captures after removing its own timer, so the
            // scheduler has to keep the running function alive until it returns.
            t->unschedule("swap");
            t->schedule([&](float) { ++second; }, 0.f, "swap");
        },
        0.f, "swap");
    step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);  // added during a frame: runs from the next one
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndBeforeTimers) {
    // Added to the scene in a different order from the one expected, so that position in the tree
    // cannot explain the result. Plain scheduleUpdate() ranks between -1 and 5, with a before b by
    // registration.
    Ticker* late = addTicker("late");
    Ticker* a = addTicker("a");
    Ticker* b = addTicker("b");
    Ticker* early = addTicker("early");
    late->scheduleUpdateWithPriority(5);
    a->scheduleUpdate();
    b->scheduleUpdate();
    early->scheduleUpdateWithPriority(-1);
    a->schedule([&](float) { Ticker::sharedLog().push_back("timer"); }, 0.f, "t");
    step();
    EXPECT_EQ(Ticker::sharedLog(), (std::vector<std::string>{"update early", "update a", "update b", "update late", "timer"}));
}

TEST_F(SchedulerTest, TimersAndUpdatesPauseOffStageAndResumeOnEnter) {
    Ticker* t = addTicker();
    t->schedule(&Ticker::tick, 0.f);
    t->scheduleUpdate();
    step();
    ASSERT_EQ(t->ticks, 1);
    RefPtr<Ticker> keep(t);
    // Leaving without cleanup pauses the timer and the update but keeps both, so adding the node
    // again is enough to resume them.
    t->removeFromParentAndCleanup(false);
    step(10);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(Ticker::sharedLog().size(), 1u);
    scene->addChild(t);
    step();
    EXPECT_EQ(t->ticks, 2);
    EXPECT_EQ(Ticker::sharedLog().size(), 2u);

    // A node scheduled before it enters the running tree waits for it.
    RefPtr<Ticker> offStage(Ticker::create());
    offStage->schedule(&Ticker::tick, 0.f);
    step(3);
    EXPECT_EQ(offStage->ticks, 0);
    scene->addChild(offStage.get());
    step();
    EXPECT_EQ(offStage->ticks, 1);
}

TEST_F(SchedulerTest, CleanupRemovesTimersOfTheWholeSubtree) {
    Ticker* parent = addTicker();
    Ticker* child = Ticker::create();
    parent->addChild(child);
    parent->schedule(&Ticker::tick, 0.f);
    child->schedule(&Ticker::tick, 0.f);
    child->scheduleUpdate();
    RefPtr<Ticker> keepParent(parent);
    parent->removeFromParent();  // with cleanup
    // Put back on stage so that timers merely paused would fire again; none do, which shows that
    // cleanup removed them, the child's included.
    scene->addChild(parent);
    step(3);
    EXPECT_EQ(parent->ticks, 0);
    EXPECT_EQ(child->ticks, 0);
    EXPECT_TRUE(Ticker::sharedLog().empty());
}

TEST_F(SchedulerTest, NodeDestroyedWithoutCleanupLeavesNoTimerBehind) {
    // Otherwise a later node at the same address would inherit the timer on entering.
    Ticker* t = addTicker();
    t->schedule([](float) {}, 0.f, "k");
    t->scheduleUpdate();
    const Ref* address = t;
    // Drops the pool's reference, so that the removal below destroys the node. As cleanup is
    // skipped, destruction itself has to clear the schedules.
    AutoreleasePool::shared().clear();
    t->removeFromParentAndCleanup(false);  // the scene held the last reference
    EXPECT_FALSE(director().getScheduler().isScheduled(std::string("k"), address));
    EXPECT_FALSE(director().getScheduler().isUpdateScheduled(address));
}

}  // namespace
}  // namespace engine::test
