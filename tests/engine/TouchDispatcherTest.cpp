// Targeted and standard touch handlers: asking order, claiming, swallowing, changes during
// a dispatch, and the conversion from window pixels.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::test {
namespace {

// Records "name:phase" into a shared log; claims the began phase when `claims` is set.
class Recorder : public Ref, public TouchDelegate {
public:
    // The log is kept by reference and must outlive the recorder. The fixture's log does so for
    // the length of a test.
    Recorder(std::vector<std::string>& log, std::string name, bool claims)
        : log_(log), name_(std::move(name)), claims_(claims) {}

    // The entry is written before the hook runs, so the log shows the call even if the hook
    // changes the dispatcher. claims_ is read after the hook, so the recorder must still exist
    // when the hook returns.
    bool onTouchBegan(Touch* t) override {
        record("began", t);
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(Touch* t) override { record("moved", t); }
    void onTouchEnded(Touch* t) override { record("ended", t); }
    void onTouchCancelled(Touch* t) override { record("cancelled", t); }
    // The plural callbacks serve standard delegates. They write one entry for the whole batch with
    // its size, such as "std:beganx1", which sets them apart from targeted entries like
    // "first:began".
    void onTouchesBegan(const std::vector<Touch*>& ts) override { recordAll("began", ts); }
    void onTouchesMoved(const std::vector<Touch*>& ts) override { recordAll("moved", ts); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { recordAll("ended", ts); }
    // Gives the dispatcher the reference-counted object behind the delegate interface, which it
    // retains while the handler is registered.
    Ref* touchDelegateOwner() override { return this; }

    // Optional; lets a test change the dispatcher from inside a began callback. The plural
    // callbacks do not run it.
    std::function<void()> onBegan;
    // Updated by the single-touch callbacks only, so it stays at its initial value for a standard
    // delegate.
    Vec2 lastLocation;

private:
    void record(const char* phase, Touch* t) {
        lastLocation = t->getLocation();
        log_.push_back(name_ + ":" + phase);
    }
    void recordAll(const char* phase, const std::vector<Touch*>& ts) {
        log_.push_back(name_ + ":" + phase + "x" + std::to_string(ts.size()));
    }

    std::vector<std::string>& log_;
    std::string name_;
    bool claims_;
};

// Touches go in through the director's dispatcher and the outcome is read from one log shared by
// the recorders. That sharing is what makes the order between handlers visible.
class TouchDispatcherTest : public EngineFixture {
protected:
    TouchDispatcher& dispatcher() { return director().getTouchDispatcher(); }

    // Autorelease hands the creator's reference to the pool, so tests need not release recorders
    // themselves.
    Recorder* make(const std::string& name, bool claims = true) {
        auto* r = new Recorder(log, name, claims);
        r->autorelease();
        return r;
    }
    Recorder* targeted(const std::string& name, int priority, bool swallows, bool claims = true) {
        Recorder* r = make(name, claims);
        dispatcher().addTargetedDelegate(r, priority, swallows);
        return r;
    }
    void tap(int id = 1, Vec2 at = {10, 10}) {
        dispatcher().touchesBegan({{id, at}});
        dispatcher().touchesEnded({{id, at}});
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatcherTest, AscendingPriorityAndNewestFirstAmongEquals) {
    // Added out of priority order, so the expected list can only come from sorting. The recorders
    // claim but do not swallow, which lets the touch reach all four.
    targeted("zeroOld", 0, false);
    targeted("late", 10, false);
    targeted("zeroNew", 0, false);
    targeted("early", -128, false);
    dispatcher().touchesBegan({{1, {5, 5}}});
    EXPECT_EQ(log, (Log{"early:began", "zeroNew:began", "zeroOld:began", "late:began"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimerHidesTheTouchFromTheRest) {
    struct Case {
        const char* name;
        bool firstClaims, firstSwallows;
        Log expected;
    };
    // Swallowing counts only together with a claim. In the third case "first" refuses the touch,
    // so "second" and "std" still get it, and "first" hears nothing after began.
    const std::vector<Case> cases = {
        {"claims and swallows", true, true, {"first:began", "first:moved", "first:ended"}},
        {"claims, lets through",
         true,
         false,
         {"first:began", "second:began", "std:beganx1", "first:moved", "second:moved", "std:movedx1", "first:ended",
          "second:ended", "std:endedx1"}},
        {"swallows without claiming",
         false,
         true,
         {"first:began", "second:began", "std:beganx1", "second:moved", "std:movedx1", "second:ended",
          "std:endedx1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Handlers of the previous case are still registered; they would add their own entries.
        dispatcher().removeAllDelegates();
        // Registered before the targeted handlers, yet in the expected logs it hears a phase after
        // them.
        dispatcher().addStandardDelegate(make("std"), 0);
        // Added before "first": at equal priority the newest is asked first, so "first" gets its
        // chance to swallow.
        targeted("second", 0, false);
        targeted("first", 0, c.firstSwallows, c.firstClaims);
        dispatcher().touchesBegan({{1, {5, 5}}});
        dispatcher().touchesMoved({{1, {6, 6}}});
        dispatcher().touchesEnded({{1, {7, 7}}});
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatcherTest, OnlyClaimersReceiveLaterPhasesOfTheirOwnTouches) {
    Recorder* a = targeted("a", 0, false);
    targeted("b", 1, false, false);
    dispatcher().touchesBegan({{1, {1, 1}}});
    // Drops the began entries, which both handlers wrote, to leave only the later phases.
    log.clear();
    dispatcher().touchesMoved({{1, {2, 2}}, {7, {3, 3}}});  // 7 never began
    dispatcher().touchesCancelled({{1, {4, 4}}});
    dispatcher().touchesMoved({{1, {5, 5}}});  // over
    EXPECT_EQ(log, (Log{"a:moved", "a:cancelled"}));
    // The location comes from the cancel at (4, 4), which shows that the later move to (5, 5) was
    // not delivered.
    EXPECT_EQ(a->lastLocation, Vec2(4, 4));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TouchKeepsStartAndPreviousLocations) {
    struct Watcher : Recorder {
        using Recorder::Recorder;
        // Replaces the logging version and reads the touch during the callback, keeping copies of
        // the values for the checks after the dispatch.
        void onTouchMoved(Touch* t) override {
            start = t->getStartLocation();
            previous = t->getPreviousLocation();
            id = t->getId();
        }
        Vec2 start, previous;
        int id = 0;
    };
    auto* w = new Watcher(log, "w", true);
    w->autorelease();
    dispatcher().addTargetedDelegate(w, 0, true);
    dispatcher().touchesBegan({{42, {1, 2}}});
    dispatcher().touchesMoved({{42, {3, 4}}});
    dispatcher().touchesMoved({{42, {5, 6}}});
    EXPECT_EQ(w->id, 42);
    // Two moves are needed to tell the values apart: after (1, 2), (3, 4), (5, 6) the start is
    // still the first point and the previous location is the second.
    EXPECT_EQ(w->start, Vec2(1, 2));
    EXPECT_EQ(w->previous, Vec2(3, 4));
}

TEST_F(TouchDispatcherTest, HandlersAddedOrRemovedDuringADispatchTakeEffectAfterIt) {
    Recorder* remover = targeted("remover", 0, false);
    Recorder* victim = targeted("victim", 1, false);
    // "added" gets priority -1, ahead of the handler now running, so a list changed in place could
    // disturb the dispatch under way.
    remover->onBegan = [&] {
        dispatcher().removeDelegate(victim);
        dispatcher().addTargetedDelegate(make("added"), -1, false);
    };
    dispatcher().touchesBegan({{1, {0, 0}}});
    EXPECT_EQ(log, (Log{"remover:began", "victim:began"}));
    // Otherwise the second dispatch would run the hook again and register another "added".
    remover->onBegan = nullptr;
    log.clear();
    // Uses a new id because touch 1 has not ended, and a second began for an active id is ignored.
    dispatcher().touchesBegan({{2, {0, 0}}});
    EXPECT_EQ(log, (Log{"added:began", "remover:began"}));
}

TEST_F(TouchDispatcherTest, HandlerReleasedInsideItsOwnCallbackLivesUntilItReturns) {
    auto* self = new Recorder(log, "self", true);  // only the dispatcher and this reference
    dispatcher().addTargetedDelegate(self, 0, true);
    // The order matters: the handler is unregistered first, then the creator's reference goes. If
    // removal dropped the dispatcher's reference at once, release would destroy the recorder while
    // its hook and onTouchBegan are still running.
    self->onBegan = [&] {
        dispatcher().removeDelegate(self);
        self->release();  // the creator lets go: the dispatcher's retain keeps it alive
    };
    dispatcher().touchesBegan({{1, {0, 0}}});  // ASan reports a use after free here otherwise
    EXPECT_EQ(log, (Log{"self:began"}));
    EXPECT_FALSE(dispatcher().isRegistered(self));
}

TEST_F(TouchDispatcherTest, DuplicateBeganIsIgnored) {
    targeted("a", 0, true);
    dispatcher().touchesBegan({{1, {0, 0}}});
    // Same id at another place while the first touch is still down: neither the log nor the count
    // of active touches changes.
    dispatcher().touchesBegan({{1, {9, 9}}});
    EXPECT_EQ(log, (Log{"a:began"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, WindowPixelsBecomeDesignPointsWithYUp) {
    Recorder* r = targeted("r", 0, true);
    // The fixture's frame is 640 x 960 pixels over a 320 x 480 design.
    const int ids[] = {3};
    const float xs[] = {100.f};
    const float ys[] = {60.f};
    dispatcher().handleTouchesBegin(ids, xs, ys, 1);
    // Two pixels make one point, and y is turned over: x = 100 / 2 = 50, y = 480 - 60 / 2 = 450.
    EXPECT_EQ(r->lastLocation, Vec2(50, 450));
    const float xs2[] = {640.f};
    const float ys2[] = {960.f};
    dispatcher().handleTouchesEnd(ids, xs2, ys2, 1);
    // The bottom right pixel corner maps to x = 640 / 2 = 320 and y = 480 - 960 / 2 = 0.
    EXPECT_EQ(r->lastLocation, Vec2(320, 0));
    // The count of 5 has no arrays behind it, so the call must return without reading them; the
    // log below stays at two entries.
    dispatcher().handleTouchesBegin(nullptr, nullptr, nullptr, 5);  // malformed: nothing
    EXPECT_EQ(log, (Log{"r:began", "r:ended"}));
}

}  // namespace
}  // namespace engine::test
