// The game clock, the move counter and the score: the rules alone and as the HUD shows them.

#include "SceneFixture.h"
#include "engine/nodes/LabelBMFont.h"
#include "scene/GameClock.h"

namespace scenetest {
namespace {

// The text has no hour field: 3725 seconds is 62 * 60 + 5 and reads 62:05. Minutes are not padded,
// seconds are padded to two digits, and a negative count reads as zero.
TEST(GameClockText, MinutesAreNotLimitedToTwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "0:00"},      {59, "0:59"},   {61, "1:01"},
                                                 {3600, "60:00"}, {3725, "62:05"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(scene::formatClock(seconds), text) << seconds;
}

struct ScoreCase {
    int start;
    const char* startSuffix;
    int delta;
    int points;
    const char* suffix;
};

TEST(GameClockScore, NegativeChangesClampExceptAtMinus52) {
    const ScoreCase cases[] = {
        {0, "", -10, 0, ""},        // 0 - 10 gives 0
        {5, "", -10, 0, ""},        // clamped, not -5
        {10, "", -62, -52, " $"},   // exactly -52 keeps it and its suffix
        {-52, " $", 10, -42, " $"}, // a positive change never clamps and keeps the suffix
        {-52, " $", -5, 0, " $"},   // leaving -52 downwards clamps
        {-30, "$", 10, -20, "$"},   // a restored negative score moves up
        {0, "", 10, 10, ""},
    };
    // addToScore changes the score in place, so each row builds its own. The suffix is an input as
    // well as a result, because some changes keep the one already there.
    for (const ScoreCase& c : cases) {
        scene::Score score{c.start, c.startSuffix};
        scene::addToScore(score, c.delta);
        EXPECT_EQ(score.points, c.points) << c.start << " + " << c.delta;
        EXPECT_EQ(score.suffix, c.suffix) << c.start << " + " << c.delta;
    }
}

// Remembers the played time right after the launch, so the tests measure with counted() and need
// not assume that the clock begins at zero.
class ClockTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m = launchLoaded();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m
        // without checking it.
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->clockStopped);  // the first deal has ended
        start = m->playedTime;
    }
    int counted() const { return m->playedTime - start; }

    MenuController* m = nullptr;
    int start = 0;
};

TEST_F(ClockTest, CountsWhileNothingIsOpenAndShowsMinutesAndSeconds) {
    const int total = m->totalTime;
    stepSeconds(3.f);
    EXPECT_EQ(counted(), 3);
    EXPECT_EQ(m->totalTime - total, 3);
    EXPECT_FALSE(m->getSpielGestoppt());
    // Set one second short: the next counted second makes 3725, and the label must follow within
    // the same steps.
    m->playedTime = 3724;
    stepSeconds(1.f);
    EXPECT_EQ(m->timeLabel->getString(), "62:05");
}

TEST_F(ClockTest, StandsStillWhileAnythingIsOpenOrTheGameCannotRun) {
    struct Case {
        const char* name;
        std::function<void()> set, reset;
    };
    // The panel is never added to the scene, so this reference keeps it alive while popupPanel
    // points at it.
    engine::RefPtr<engine::Node> panel(engine::Node::create());
    // Each state is set alone, so each must stop the clock by itself. pushPlay is a toggle, hence
    // the same call for opening and closing.
    const Case cases[] = {
        {"play popup", [&] { m->pushPlay(nullptr); }, [&] { m->pushPlay(nullptr); }},
        {"statistics", [&] { statistik->open = true; }, [&] { statistik->open = false; }},
        {"settings", [&] { settingsScreen->openFlag = 1; }, [&] { settingsScreen->openFlag = 0; }},
        {"calendar", [&] { calendar->open = true; }, [&] { calendar->open = false; }},
        {"popup panel", [&] { m->popupPanel = panel.get(); }, [&] { m->popupPanel = nullptr; }},
        {"clock stopped", [&] { m->setStopTime(true); }, [&] { m->setStopTime(false); }},
        {"game over", [&] { m->gameOver = 1; }, [&] { m->gameOver = 0; }},
    };
    for (const Case& c : cases) {
        c.set();
        const int before = m->playedTime;
        stepSeconds(2.f);
        EXPECT_EQ(m->playedTime, before) << c.name;
        EXPECT_TRUE(m->getSpielGestoppt()) << c.name;
        c.reset();
        // The running clock is confirmed before the next case, otherwise a state left over from
        // this one could make the next pass for the wrong reason.
        stepSeconds(1.f);
        EXPECT_FALSE(m->getSpielGestoppt()) << c.name;
    }
}

TEST_F(ClockTest, MovesAndScoreAreMirroredIntoTheStore) {
    const int totalMoves = store().getInt("totalMoves");
    m->makeAMove();
    m->makeAMove();
    EXPECT_EQ(m->moves, 2);
    EXPECT_EQ(store().getInt("lastMoves"), 2);
    EXPECT_EQ(store().getInt("totalMoves"), totalMoves + 2);
    EXPECT_EQ(m->movesLabel->getString(), "2");

    m->addPoints(10);
    // 10 - 62 is -52, the one negative result that a negative change may leave, so the label also
    // gets the suffix.
    m->addPoints(-62);
    EXPECT_EQ(m->getPoints(), -52);
    EXPECT_EQ(store().getInt("lastPoints"), -52);
    EXPECT_EQ(m->scoreLabel->getString(), "-52 $");
}

// A kill -9 keeps what the last move stored: the restart shows the clock of that move, and
// the seconds after it are not counted into the total either.
TEST_F(ClockTest, ARestartAfterAKillShowsTheClockOfTheLastMove) {
    stepSeconds(5.f);
    m->makeAMove();
    m->makeAMove();
    const int clockAtMove = m->playedTime;
    const int totalAtMove = m->totalTime;
    // Guards the comparison with the store below: with a clock still near zero, a value that was
    // never written could look right.
    ASSERT_GT(counted(), 3);
    stepSeconds(3.f);  // lost with the process
    ASSERT_GT(m->playedTime, clockAtMove);
    EXPECT_EQ(store().getInt("lastTime"), clockAtMove);
    EXPECT_EQ(store().getInt("totalTime"), totalAtMove);

    MenuController* restarted = restartMainScene();
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(restarted->moves, 2);
    EXPECT_GE(restarted->playedTime, clockAtMove);
    EXPECT_LE(restarted->playedTime, clockAtMove + 3);  // the seconds of the new loading
    EXPECT_LE(restarted->totalTime, totalAtMove + 3);
}

TEST_F(ClockTest, StopTimeWritesTheTotal) {
    // Set by hand, so the stored total must have been taken from the field when the clock stopped.
    m->totalTime = 4321;
    m->setStopTime(true);
    EXPECT_TRUE(m->clockStopped);
    EXPECT_EQ(store().getInt("totalTime"), 4321);
}

TEST_F(ClockTest, PointsOptionShowsOrHidesTimeAndMovesButNeverTheScore) {
    // Hiding comes first, so the second pass shows that the labels really return and were not just
    // left visible.
    for (bool on : {false, true}) {
        m->pushPoints(on);
        EXPECT_EQ(m->timeLabel->isVisible(), on);
        EXPECT_EQ(m->movesCaption->isVisible(), on);
        EXPECT_EQ(m->movesLabel->isVisible(), on);
        EXPECT_TRUE(m->scoreCaption->isVisible());
        EXPECT_TRUE(m->scoreLabel->isVisible());
    }
}

}  // namespace
}  // namespace scenetest
