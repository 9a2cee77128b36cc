// The idle timer: automatic hints at 16, 36, 56 counted seconds, a count that stands still
// while the main scene's clock is paused, and the setting read through its hook.

#include "engine/nodes/SpriteBatchNode.h"
#include "play/PositionFixture.h"

namespace playtest {
namespace {

class ClockHost : public RecordingHost {
public:
    bool getSpielGestoppt() override { return paused; }
    bool paused = false;
};

class IdleTimerTest : public PositionFixture {
protected:
    void SetUp() override {
        PositionFixture::SetUp();
        GameEngine::setHost(&clock);
        settings().setBool("SettingAutoHint", true);
    }

    // Steps whole seconds (the layer's ticks fall inside them) and returns the counted
    // seconds since the start at which an automatic hint began.
    std::vector<int> hintsWithin(int seconds, int pausedFrom = -1, int pausedUntil = -1) {
        std::vector<int> started;
        int counted = 0;
        for (int s = 1; s <= seconds; ++s) {
            clock.paused = s > pausedFrom && s <= pausedUntil;
            const bool before = engine->pulseHint;
            stepSeconds(1.0f);
            if (!clock.paused) ++counted;
            if (!before && engine->pulseHint && engine->hintShowing) started.push_back(counted);
        }
        return started;
    }

    ClockHost clock;
};

TEST_F(IdleTimerTest, AutomaticHintsFollowTheRhythmAndPauseWithTheClock) {
    struct Case {
        const char* name;
        int pausedFrom, pausedUntil;
    };
    const Case cases[] = {{"clock running", -1, -1}, {"clock paused for 10 s", 5, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
        EXPECT_EQ(hintsWithin(70, c.pausedFrom, c.pausedUntil), (std::vector<int>{16, 36, 56}));
    }
}

TEST_F(IdleTimerTest, TheAutomaticHintAlwaysPulsesInPlace) {
    settings().setBool("SettingExpandetHint", true);
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    ASSERT_EQ(hintsWithin(16), std::vector<int>{16});
    const auto* copy = engine->getCardBatch()->getChildByName("HintEffect");
    ASSERT_NE(copy, nullptr);
    stepSeconds(1.0f);  // a flight would have left by now
    EXPECT_EQ(copy->getPosition(), spritePos(indexOf("3h")));
}

TEST_F(IdleTimerTest, ATouchOrTheHintButtonRestartsTheCount) {
    enum class Restart { Touch, Button };
    struct Case {
        const char* name;
        Restart action;
        bool expanded;
        int next;  // counted seconds from the action to the next automatic hint
    };
    const Case cases[] = {
        {"touch", Restart::Touch, false, 16},
        {"button, expanded hint off", Restart::Button, false, 36},
        {"button, expanded hint on", Restart::Button, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
        hintsWithin(10);
        settings().setBool("SettingExpandetHint", c.expanded);
        if (c.action == Restart::Touch) {
            touchBegin({5.f, 5.f});
            touchEnd({5.f, 5.f});
        } else {
            engine->pushShowHintFunc();
        }
        stepSeconds(2.0f);  // lets a hint from the button end; the count goes on
        const std::vector<int> later = hintsWithin(40);
        ASSERT_FALSE(later.empty());
        EXPECT_EQ(later.front() + 2, c.next);
    }
}

TEST_F(IdleTimerTest, TheSettingTakesEffectThroughItsHookAtOnce) {
    settings().setBool("SettingAutoHint", false);
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    EXPECT_TRUE(hintsWithin(30).empty());
    EXPECT_EQ(engine->idleSeconds, 30);

    settings().setBool("SettingAutoHint", true);
    engine->pushAutoHint();
    EXPECT_EQ(hintsWithin(1), std::vector<int>{1});  // already past 16: the next tick

    settings().setBool("SettingAutoHint", false);
    engine->pushAutoHint();
    EXPECT_TRUE(hintsWithin(60).empty());
}

TEST_F(IdleTimerTest, NoAutomaticHintWhileDragging) {
    ASSERT_NE(startOn(kRunOntoFourOfSpades), nullptr);
    const engine::Vec2 at = touchOn(spritePos(indexOf("2c")));
    touchBegin(at);
    touchMove(at + engine::Vec2(0.f, 30.f));
    ASSERT_TRUE(engine->dragActive);
    EXPECT_TRUE(hintsWithin(20).empty());
    EXPECT_TRUE(engine->dragActive);
    EXPECT_EQ(engine->getCardBatch()->getChildByName("HintEffect"), nullptr);
}

}  // namespace
}  // namespace playtest
