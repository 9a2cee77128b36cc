// The frame loop: the order of one frame's steps, the autorelease pool, stopping and
// restarting the animation, scene replacement and the frame handed to the renderer.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Writer.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/UploadPacer.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// Logs its updates and draws.
class Probe : public Node {
public:
    // Only a reference is kept, so the log must outlive the probe's updates and draws.
    explicit Probe(Log& log) : log_(log) {}
    static Probe* create(Log& log) {
        auto* p = new Probe(log);
        // The pool takes over the creating reference, so a probe has to be added to a scene before
        // the frame ends or it is released with the pool.
        p->autorelease();
        return p;
    }
    void update(float dt) override {
        log_.push_back("update");
        // The deltas are kept apart from the log so that tests can check the time passed as well
        // as the order of calls.
        deltas.push_back(dt);
    }
    void draw(Renderer&, const AffineTransform&) override { log_.push_back("draw"); }
    std::vector<float> deltas;

private:
    Log& log_;
};

// Logs its destruction.
class Droplet : public Ref {
public:
    explicit Droplet(Log& log) : log_(log) {}
    // The entry marks the moment of the last release, which shows where in a frame the pool is
    // drained.
    ~Droplet() override { log_.push_back("released"); }

private:
    Log& log_;
};

class DirectorTest : public EngineFixture {
protected:
    Probe* addProbe() {
        Probe* p = Probe::create(log);
        scene->addChild(p);
        return p;
    }
    // Probes, callbacks and droplets all write here, so one comparison checks their order across
    // the different parts of the loop.
    Log log;
};

TEST_F(DirectorTest, OneFrameRunsQueueActionsUpdatesTimersDrawThenDrainsThePool) {
    Probe* p = addProbe();
    p->scheduleUpdate();
    p->schedule(
        [&](float) {
            // The droplet created next is owned by the pool alone. Its "released" entry comes
            // after "draw", which proves that the pool is drained once the frame has been drawn.
            log.push_back("timer");
            (new Droplet(log))->autorelease();
        },
        0.f, "timer");
    p->runAction(CallFunc::create([&] { log.push_back("action"); }));
    // The work is registered in the order update, timer, action, queue, which differs from the
    // expected order, so the result reflects the loop's own steps and not the order of
    // registration.
    runOnFrameLoop([&] { log.push_back("queue"); });
    step();
    EXPECT_EQ(log, (Log{"queue", "action", "update", "timer", "draw", "released"}));
}

TEST_F(DirectorTest, CreatedObjectsLiveUntilTheEndOfTheFrame) {
    Log destroyed;
    auto* d = new Droplet(destroyed);
    d->autorelease();
    EXPECT_TRUE(AutoreleasePool::shared().contains(d));
    step();
    // The droplet is gone after the step and d dangles, so from here on only the log and the pool
    // size are looked at.
    EXPECT_EQ(destroyed, Log{"released"});
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndTheRestartFrameHasDeltaZero) {
    Probe* p = addProbe();
    p->scheduleUpdate();
    step();
    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    const int framesBefore = renderer.framesEnded();
    int queued = 0;
    runOnFrameLoop([&] { ++queued; });
    step(5);
    EXPECT_EQ(p->deltas.size(), 1u);
    EXPECT_EQ(renderer.framesEnded(), framesBefore);
    EXPECT_EQ(queued, 0);
    // Work queued while the animation is stopped is held rather than dropped, and it runs after
    // the restart.
    EXPECT_EQ(FrameQueue::shared().pendingCount(), 1u);

    director().startAnimation();
    director().mainLoop(2.5f);  // the time spent stopped does not count
    step();
    EXPECT_EQ(queued, 1);
    // One entry is from before the stop and the five stopped steps add none. The restart frame
    // passes 0 in place of its 2.5 s, and the step after it is back to the normal delta.
    EXPECT_EQ(p->deltas, (std::vector<float>{kFrame, 0.f, kFrame}));
}

TEST_F(DirectorTest, ReplacedSceneTakesOverAfterTheSchedulerOfTheNextFrame) {
    Probe* oldProbe = addProbe();
    oldProbe->scheduleUpdate();
    Scene* next = Scene::create();
    Probe* newProbe = Probe::create(log);
    newProbe->scheduleUpdate();
    next->addChild(newProbe);
    // This reference keeps the old scene, and through it oldProbe, alive past the switch, since
    // both are still examined afterwards.
    RefPtr<Scene> old(scene);

    director().replaceScene(next);
    // replaceScene only notes the successor; the running scene changes during the next step.
    EXPECT_EQ(director().getRunningScene(), old.get());
    step();
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(newProbe->isRunning());
    EXPECT_EQ(log, (Log{"update", "draw"}));  // the old scene's update, the new scene's draw
    EXPECT_EQ(oldProbe->deltas.size(), 1u);
    // The new probe scheduled its update before the switch, but its scene was not yet running when
    // the scheduler had its turn, so its first update comes one frame later.
    EXPECT_TRUE(newProbe->deltas.empty());
    step();
    EXPECT_EQ(newProbe->deltas.size(), 1u);
    EXPECT_FALSE(director().getScheduler().isUpdateScheduled(oldProbe));  // cleaned up
}

TEST_F(DirectorTest, FrameCoversTheViewportWithTheDesignSize) {
    step();
    const FrameSetup& f = renderer.frameSetup();
    EXPECT_EQ(f.viewportWidth, 640);
    EXPECT_EQ(f.viewportHeight, 960);
    EXPECT_EQ(f.designSize, Size(kDesignWidth, kDesignHeight));
    EXPECT_EQ(director().getWinSize(), Size(kDesignWidth, kDesignHeight));
    EXPECT_EQ(director().getVisibleSize(), Size(kDesignWidth, kDesignHeight));
    // The renderer's frame is closed again by the time step() returns.
    EXPECT_FALSE(renderer.inFrame());
}

TEST_F(DirectorTest, SettingsWrittenDuringAFrameAreCommittedAtItsEnd) {
    const std::string path = ::testing::TempDir() + "director_settings_test.plist";
    // A file left behind by an earlier run would fail the check below that nothing has been
    // written yet.
    std::filesystem::remove(path);
    SettingsStore::shared().open(path);
    // The value is set from a timer, so the write happens inside the frame and it is the end of
    // that same frame that has to commit it.
    scene->scheduleOnce([](float) { SettingsStore::shared().setInt("frames", 1); }, 0.f, "write");
    EXPECT_FALSE(std::filesystem::exists(path));
    step();
    Writer::shared().flush();  // the frame handed its commit to the writer
    EXPECT_TRUE(std::filesystem::exists(path));
    // The store is a shared instance, so it is reset before the file is removed and later tests do
    // not inherit this path.
    SettingsStore::shared().resetForTests();
    std::filesystem::remove(path);
}

// A busy frame leaves the uploads to the next one, but no two frames in a row go without.
TEST(UploadPacerTest, ABusyFrameLeavesTheUploadsToTheNextButNeverTwoInARow) {
    using std::chrono::milliseconds;
    // The limit is 5 ms and a frame of exactly 5 still counts as quiet. With frames of 9 ms in a
    // row, the first defers the uploads and the second must let them through, so the answers
    // alternate. In the last case the quiet frame has done its uploads, so the busy one after it
    // may defer again.
    const struct {
        const char* name;
        std::vector<int> frameMs;
        std::vector<bool> uploads;
    } cases[] = {
        {"quiet frames", {1, 4, 5}, {true, true, true}},
        {"one busy frame", {1, 9, 1, 1}, {true, false, true, true}},
        {"busy frames in a row", {9, 9, 9, 9, 9}, {false, true, false, true, false}},
        {"busy after the deferred one", {9, 1, 9}, {false, true, false}},
    };
    for (const auto& c : cases) {
        // The pacer remembers from call to call whether the previous frame deferred, so each case
        // needs a fresh one.
        UploadPacer pacer(milliseconds(5));
        std::vector<bool> uploads;
        for (const int ms : c.frameMs) uploads.push_back(pacer.uploadsAfter(milliseconds(ms)));
        EXPECT_EQ(uploads, c.uploads) << c.name;
    }
}

}  // namespace
}  // namespace engine::test
