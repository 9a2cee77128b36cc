// The back key's order, screen switching, and the new-game and replay flows with their modes.

#include <filesystem>

#include "SceneFixture.h"
#include "app/records/DailyRecords.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/LabelBMFont.h"

namespace scenetest {
namespace {

// Starts every flow from a loaded game with a clean record of screen calls. PlayedGames is read
// once as a base, so gamesStarted() counts only the games begun by the test, whatever the launch
// itself has added.
class FlowTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m = launchLoaded();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->playLayer, nullptr);
        screenCalls().clear();
        played = store().getInt("PlayedGames");
        // A day with a deal of its own, for the games that take the daily deal.
        ASSERT_TRUE(app::records::writeSelectedDate({15, 3, 2024, 1, 75}).succeeded());
    }
    // Sends the key through the dispatcher, as a real press would, and runs one frame so that work
    // left for the next frame is done before the checks.
    void back() {
        director().getKeypadDispatcher().dispatchBackClicked();
        step();
    }
    int gamesStarted() const { return store().getInt("PlayedGames") - played; }

    MenuController* m = nullptr;
    int played = 0;
};

// --- the back key -------------------------------------------------------------------------------

struct BackCase {
    // Names the test, so it must be unique in the table and usable as part of an identifier.
    const char* name;
    std::function<void(MenuController*)> arrange;
    // Compared as a whole, so the order counts and an unexpected extra call fails the case.
    std::vector<std::string> screenCalls;
    int gamesStarted;
    int closeApp;
    bool popupOpenAfter;
};

// The state is arranged by each case on top of the launch done in FlowTest.
class BackKeyTest : public FlowTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, FirstMatchWins) {
    const BackCase& c = GetParam();
    c.arrange(m);
    // Arranging may itself open screens, which are recorded too; only what the back key causes may
    // remain.
    screenCalls().clear();
    back();
    EXPECT_EQ(screenCalls(), c.screenCalls);
    EXPECT_EQ(gamesStarted(), c.gamesStarted);
    EXPECT_EQ(activityCalls["closeApp"], c.closeApp);
    EXPECT_EQ(m->playPopupOpen != 0, c.popupOpenAfter);
}

// Each press deals with a single state, the topmost one: the tutorial goes before the settings and
// the statistics before the calendar. The app is closed only when nothing else matches. The
// lambdas capture nothing and reach the screens through static members, as the table exists
// outside any test.
const BackCase kBackCases[] = {
    {"Nothing", [](MenuController*) {}, {}, 0, 1, false},
    {"PlayPopup", [](MenuController* m) { m->pushPlay(nullptr); }, {}, 0, 0, false},
    {"Calendar", [](MenuController*) { SceneTest::calendar->open = true; },
     {"pushCloseDailyChallenge", "pushCloseRewards"}, 0, 0, false},
    {"Settings", [](MenuController* m) { m->pushSettings(nullptr); }, {"pushCloseSettings"}, 0, 0, false},
    {"TutorialOverSettings",
     [](MenuController* m) {
         // The settings stay open below the tutorial, so a missing pushCloseSettings in the result
         // shows that the press stopped at the first match.
         m->pushSettings(nullptr);
         m->tutorialOpen = 1;
         m->addChild(FakeTutorial::create());
     },
     {"pushCloseTutorial"}, 0, 0, false},
    {"StatisticsOverCalendar",
     [](MenuController*) {
         SceneTest::statistik->open = true;
         SceneTest::calendar->open = true;
     },
     {"pushCloseStatistics"}, 0, 0, false},
    {"GameOver",
     [](MenuController* m) {
         // After a finished game the back key does two things: it closes the open statistics and
         // starts a new game, hence the count of 1.
         m->gameOver = 1;
         SceneTest::statistik->open = true;
     },
     {"pushCloseStatistics"}, 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(States, BackKeyTest, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- screen switching -----------------------------------------------------------------------------

TEST_F(FlowTest, OpeningTheCalendarFromTheSettingsClosesThemQuietlyAndHidesTheBar) {
    m->pushSettings(nullptr);
    EXPECT_FALSE(m->barShown);
    screenCalls().clear();
    m->pushChallenge(nullptr);
    // The settings must be closed before the calendar opens, and through the fast way; the
    // comparison covers both the choice and the order.
    EXPECT_EQ(screenCalls(), (std::vector<std::string>{"pushCloseSettingsFast", "openDailyChallenge"}));
    EXPECT_FALSE(m->barShown);
    EXPECT_FALSE(m->playPopupOpen);
}

TEST_F(FlowTest, StatisticsOpenWithTheBarHiddenAndTheBackdropShown) {
    m->pushStatistik(nullptr);
    EXPECT_TRUE(statistik->open);
    EXPECT_TRUE(statistik->isVisible());
    EXPECT_FALSE(m->barShown);
    EXPECT_FALSE(m->playPopupOpen);
    stepSeconds(0.5f);
    EXPECT_EQ(opacityOf(m->playPopupBackdrop), 255);
    m->closeStatistik();
    // Checked without a step in between: closing clears the backdrop at once, while opening fades
    // it in.
    EXPECT_EQ(opacityOf(m->playPopupBackdrop), 0);
    EXPECT_FALSE(statistik->isVisible());
}

// Runs the same three requests under each blocking state in turn. The second pass needs a real
// panel in the scene, so panel stays null in the first, and that also decides what is cleaned up.
TEST_F(FlowTest, ScreensDoNotOpenOverTheWinPopupOrAFirstStartPanel) {
    for (const bool firstStartPanel : {false, true}) {
        const char* name = firstStartPanel ? "first-start panel" : "win popup";
        engine::Node* panel = nullptr;
        if (firstStartPanel) {
            panel = engine::Node::create();
            m->addChild(panel);
            m->popupPanel = panel;
        } else {
            m->gameOver = 1;
        }
        m->pushStatistik(nullptr);
        m->pushChallenge(nullptr);
        m->pushSettings(nullptr);
        stepSeconds(0.3f);
        EXPECT_TRUE(screenCalls().empty()) << name;
        EXPECT_TRUE(m->barShown) << name;
        EXPECT_FALSE(statistik->isVisible() || statistik->open || calendar->open || settingsScreen->isVisible())
            << name;
        // Both states are undone before the next pass, so that each one has to block the screens
        // alone.
        m->gameOver = 0;
        if (panel) {
            panel->removeFromParent();
            m->popupPanel = nullptr;
        }
    }
    m->pushSettings(nullptr);  // with neither, the screen opens
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"showSettings"});
}

TEST_F(FlowTest, DimmerOpacityIsCutNotRounded) {
    // Half of 255 is 127.5, which is cut to 127; rounding would give 128.
    m->setbackblackButtonOpacity(0.5f);
    EXPECT_EQ(opacityOf(m->playPopupDimmer), 127);
}

TEST_F(FlowTest, QuickSettingsOpenTheScreenAndLeaveTheBarMarkedShown) {
    m->pushSettingsFast(nullptr);
    EXPECT_TRUE(settingsScreen->isOpen());
    EXPECT_TRUE(m->barShown);  // so the screen's own pushHide on closing leaves the bar hidden
    stepSeconds(0.3f);
    // The bar has left the window although barShown still says that it is up. The flag and the
    // position differ on purpose here, so neither can stand in for the other.
    EXPECT_LT(m->bottomBar->getPositionY(), 0.f);
    screenCalls().clear();
    m->pushSettingsFast(nullptr);
    EXPECT_TRUE(screenCalls().empty());
}

// --- the bar ----------------------------------------------------------------------------------------

TEST_F(FlowTest, BarSlidesOutAndBackAndThePopupTogglesIt) {
    // Read before anything moves, so the return can be checked against the real resting place in
    // any window size.
    const float restY = m->bottomBar->getPositionY();
    m->pushHide(nullptr);
    stepSeconds(0.3f);
    EXPECT_FALSE(m->barShown);
    EXPECT_LT(m->bottomBar->getPositionY(), 0.f);
    EXPECT_FALSE(m->playButton->isVisible());
    m->pushHide(nullptr);
    stepSeconds(0.3f);
    EXPECT_TRUE(m->barShown);
    EXPECT_FLOAT_EQ(m->bottomBar->getPositionY(), restY);
    EXPECT_TRUE(m->playButton->isVisible());

    // Opening the popup sends the bar away and closing it brings the bar back. A caller must
    // therefore not add a pushHide of its own, as that toggles and would undo the change.
    m->pushPlay(nullptr);
    stepSeconds(0.5f);
    EXPECT_TRUE(m->playPopupOpen);
    EXPECT_FALSE(m->barShown);
    EXPECT_TRUE(m->newGameItem->isVisible());
    EXPECT_EQ(m->newGameItem->getOpacity(), 255);
    m->pushPlay(nullptr);
    stepSeconds(0.5f);
    EXPECT_FALSE(m->playPopupOpen);
    EXPECT_TRUE(m->barShown);
    EXPECT_FALSE(m->newGameItem->isVisible());
}

TEST_F(FlowTest, BannerShowsOnlyWhileThePopupIsOpenOnLargeScreens) {
    store().setInt("Inches", 7);
    step(3);
    EXPECT_EQ(activityCalls["showAd"], 0);
    m->pushPlay(nullptr);
    step(3);
    // The request is made anew in every frame: three steps with the popup open give three calls,
    // and the three steps before, with it closed, gave none.
    EXPECT_EQ(activityCalls["showAd"], 3);
    store().setInt("Inches", 4);
    // Hiding may have been requested in earlier frames, so only the difference counts. The popup
    // is still open here, which leaves the small screen as the reason.
    const int hides = activityCalls["hideAd"];
    step(2);
    EXPECT_EQ(activityCalls["hideAd"], hides + 2);
}

// The per-frame update dims the button at depth 0 and lights it above; the handler goes by
// the button's opacity alone, so a dimmed button refuses even with a move to take back.
TEST_F(FlowTest, UndoButtonDimsAtTheStartOfAGameAndRefusesWhileDimmed) {
    step();
    EXPECT_EQ(m->playLayer->getUndoState(), 0);
    EXPECT_EQ(opacityOf(m->undoButton), 51);
    EXPECT_EQ(opacityOf(m->undoLabel), 51);

    makeMoveOnTheTable(m);
    step();
    // One move may add more than one undo step for all the test knows, so the depth is kept and
    // later compared with depth - 1.
    const int depth = m->playLayer->getUndoState();
    ASSERT_GT(depth, 0);
    EXPECT_EQ(opacityOf(m->undoButton), 216);
    EXPECT_EQ(opacityOf(m->undoLabel), 255);

    m->undoButton->setOpacity(127);  // dimmed, as between two frames
    m->pushUndo(nullptr);
    // The steps after the refused push also run the update that lights the button again, which the
    // next push depends on.
    stepSeconds(0.5f);
    EXPECT_EQ(m->playLayer->getUndoState(), depth);
    m->pushUndo(nullptr);  // the update has lit it again
    stepSeconds(0.5f);
    EXPECT_EQ(m->playLayer->getUndoState(), depth - 1);
}

TEST_F(FlowTest, HideButtonDoesNothingAfterAWinWhileTheBarIsHidden) {
    m->pushHide(nullptr);
    stepSeconds(0.3f);
    // Set by hand, without a real win. It is put back at the end so that the rest of the run does
    // not take the game for won.
    m->playLayer->gewonnen = true;
    m->pushHide(nullptr);
    EXPECT_FALSE(m->barShown);
    m->playLayer->gewonnen = false;
}

// --- new game and replay ---------------------------------------------------------------------------

TEST_F(FlowTest, NewGameDealsAFreshLayerAfterTheSaveFileIsGone) {
    // The reference keeps the old layer alive. This allows the question about its parent, and it
    // prevents the new layer from being created at the same address, which would spoil the
    // comparison of pointers.
    const engine::RefPtr<game::GameEngine> old(m->playLayer);
    // Needed for the check of dealing below: without a save file there would be nothing to resume,
    // and a fresh deal would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(saveFilePath()));
    m->makeAMove();
    m->addPoints(10);
    m->pushNewGameWithoutChallenge();
    ASSERT_NE(m->playLayer, nullptr);
    EXPECT_NE(m->playLayer, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_TRUE(m->playLayer->dealing);  // dealt, not resumed from the old save
    EXPECT_EQ(gamesStarted(), 1);
    EXPECT_EQ(m->moves, 0);
    EXPECT_EQ(m->points, 0);
    // The clock waits for the cards to be dealt and starts by itself once the deal is over.
    EXPECT_TRUE(m->clockStopped);
    EXPECT_EQ(m->timeLabel->getString(), "0:00");
    EXPECT_EQ(store().getInt("lastMoves"), 0);
    stepSeconds(2.f);
    EXPECT_FALSE(m->clockStopped);  // the deal has ended
}

TEST_F(FlowTest, ReplayRestartsTheSameLayerAndKeepsTheSuffix) {
    game::GameEngine* layer = m->playLayer;
    m->addPoints(10);
    // 10 - 62 gives -52 and with it the suffix. A replay then sets the points to 0 but leaves the
    // suffix, while a new game clears both.
    m->addPoints(-62);
    ASSERT_EQ(m->scoreSuffix, " $");
    m->pushReplayGame(nullptr);
    EXPECT_EQ(m->playLayer, layer);
    EXPECT_EQ(m->points, 0);
    EXPECT_EQ(m->scoreSuffix, " $");
    EXPECT_EQ(gamesStarted(), 1);
    m->pushNewGame(nullptr);
    EXPECT_EQ(m->scoreSuffix, "");
    EXPECT_EQ(gamesStarted(), 2);
}

// Says how a game is left, from which mode and in which state, and what must remain of the mode
// and of the winning streak.
struct ModeCase {
    const char* name;
    int mode;
    bool winPopup;
    bool gameOver;
    std::function<void(MenuController*)> act;
    int modeAfter;
    // Every case begins with a streak of 5, so 5 means kept and 0 means lost.
    int streakAfter;
};

class ModeTest : public FlowTest, public ::testing::WithParamInterface<ModeCase> {};

// The keys are written straight into the store, which makes it possible to reach each mode without
// playing up to it. Whatever the way out, exactly one game must start and the game-over state must
// be gone.
TEST_P(ModeTest, ModeAndStreakAfterLeavingTheGame) {
    const ModeCase& c = GetParam();
    store().setInt("dailyChallengeRunde", c.mode);
    store().setBool("WinableGameActive", c.mode == 3);
    store().setInt("Siegesserie", 5);
    // Declared outside the condition, so the popup lives until the end of the test even after the
    // flow has begun to remove it.
    engine::RefPtr<engine::Node> popup;
    if (c.winPopup) {
        popup = engine::Node::create();
        m->addChild(popup.get());
        m->winPopup = popup.get();
    }
    m->gameOver = c.gameOver;
    c.act(m);
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), c.modeAfter);
    EXPECT_EQ(store().getInt("Siegesserie"), c.streakAfter);
    EXPECT_EQ(gamesStarted(), 1);
    EXPECT_FALSE(m->gameOver);
}

// The flows differ in what they do to the mode: the first goes back to ordinary play, so 1 becomes
// 0, while pushNewGame stays in the daily mode, so 2 remains 2.
const auto kNewGame = [](MenuController* m) { m->pushNewGameWithoutChallenge(); };
const auto kPushNewGame = [](MenuController* m) { m->pushNewGame(nullptr); };
const auto kReplay = [](MenuController* m) { m->pushReplayGame(nullptr); };
const auto kWinnable = [](MenuController* m) { m->pushWinableGame(nullptr); };

// The streak is lost when an ordinary, a past daily or a winnable game is given up through the
// first flow, and on changing to winnable mode from an unfinished game. It survives a finished
// game, a replay, and a daily game renewed through pushNewGame.
INSTANTIATE_TEST_SUITE_P(
    Flows, ModeTest,
    ::testing::Values(ModeCase{"AbandonOrdinary", 0, false, false, kNewGame, 0, 0},
                      ModeCase{"AbandonDailyThroughTheSettings", 2, false, false, kPushNewGame, 2, 5},
                      ModeCase{"AbandonPastDailyForOrdinaryPlay", 1, false, false, kNewGame, 0, 0},
                      ModeCase{"AbandonWinnable", 3, false, false, kNewGame, 0, 0},
                      ModeCase{"LeaveWonGameFromThePopup", 0, true, true, kNewGame, 0, 5},
                      ModeCase{"LeaveWonGameThroughTheSettings", 0, false, true, kPushNewGame, 0, 5},
                      ModeCase{"LeaveWonGameForWinnableMode", 0, false, true, kWinnable, 3, 5},
                      ModeCase{"ReplayOrdinary", 0, false, false, kReplay, 0, 5},
                      ModeCase{"ReplayDaily", 2, false, false, kReplay, 2, 5},
                      ModeCase{"WinnableMode", 0, false, false, kWinnable, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, WinnableModeAndChallengeEntriesSetTheModeKeys) {
    m->pushWinableGame(nullptr);
    EXPECT_TRUE(store().getBool("WinableGameActive"));
    EXPECT_TRUE(m->winableGameActive);
    // Set by hand before the call, which must switch winnable mode off but leave this number
    // alone.
    store().setInt("dailyChallengeRunde", 1);
    m->pushCHallengeGame(nullptr);
    EXPECT_FALSE(store().getBool("WinableGameActive"));
    EXPECT_FALSE(m->winableGameActive);
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 1);
    EXPECT_EQ(gamesStarted(), 2);
}

TEST_F(FlowTest, NewGameRequestedWhileOneIsStartingDealsOnce) {
    settingsScreen->newGameOnClose = true;  // closing after a change of mode starts a new game
    // Taken before the settings open. The new layer takes the place of the old one, so the count
    // must come out the same; a second deal left in the scene would raise it.
    const size_t countBefore = m->getChildrenCount();
    m->pushSettings(nullptr);
    const engine::RefPtr<game::GameEngine> old(m->playLayer);
    back();
    // Closing the screen asks for a new game while the back key is still being handled; two
    // requests carried out would show here as 2.
    EXPECT_EQ(gamesStarted(), 1);
    EXPECT_NE(m->playLayer, old.get());
    EXPECT_EQ(m->getChildrenCount(), countBefore);
    EXPECT_FALSE(settingsScreen->isOpen());
}

TEST_F(FlowTest, NewGameIsRefusedWhileTheFirstStartPanelIsUp) {
    engine::RefPtr<engine::Node> panel(engine::Node::create());
    m->popupPanel = panel.get();
    game::GameEngine* layer = m->playLayer;
    // Leaves a trace that a new game would wipe out: had the request gone through, the moves would
    // be back at 0.
    m->makeAMove();
    m->pushNewGame(nullptr);
    EXPECT_EQ(m->playLayer, layer);
    EXPECT_EQ(m->moves, 1);
    EXPECT_EQ(gamesStarted(), 0);
    // The panel is released when the test ends, so the member must not go on pointing at it.
    m->popupPanel = nullptr;
}

TEST_F(FlowTest, WinPopupFadesOnceThenGoes) {
    engine::Node* popup = engine::Node::create();
    m->addChild(popup, 30);
    m->winPopup = popup;
    m->pushNewGame(nullptr);
    // Already a little below 255 with no frame run, so the fade begins inside the call itself. The
    // second call must find it running and not start it over.
    EXPECT_EQ(popup->getOpacity(), 252);
    m->pushNewGame(nullptr);  // during the fade: a second deal, no second fade
    EXPECT_EQ(gamesStarted(), 2);
    stepSeconds(0.1f);
    // The popup outlives the first tenth of a second and is gone after the second; only then is
    // the member cleared, so until that moment it may still be used.
    EXPECT_EQ(m->winPopup, popup);
    stepSeconds(0.1f);
    EXPECT_EQ(m->winPopup, nullptr);
}

TEST_F(FlowTest, NewGameAndReplayRemoveAWinEffectBeforeItsPopupAppears) {
    const std::function<void(MenuController*)> leaves[] = {kPushNewGame, kReplay};
    for (const auto& leave : leaves) {
        bool popupBuilt = false;
        engine::Node* effect = engine::Node::create();
        m->addChild(effect, 20);
        m->winEffect = effect;
        // Stands in for the real effect, which is followed by its popup. The flow leaves after 1
        // second and 3 more are run, 4 in all and well past 2.9, so a sequence still alive would
        // have set the flag.
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(2.9f),
                                                   engine::CallFunc::create([&] { popupBuilt = true; })));
        // Long enough for the effect to be under way and short enough for the popup not to be due
        // yet.
        stepSeconds(1.f);
        leave(m);
        EXPECT_EQ(m->winEffect, nullptr);
        stepSeconds(3.f);
        EXPECT_FALSE(popupBuilt);
    }
}

// Leaving a game compares its points with the overall best and with the best for the number of
// suits: 2 raises OneVegas and 4 raises ThreeVegas, while the other one stays at 50.
TEST_F(FlowTest, VegasBestsAreKeptWhenLeavingAGame) {
    struct Case {
        int suits;
        const char* raised;
        const char* kept;
    };
    for (const Case& c : {Case{2, "OneVegas", "ThreeVegas"}, Case{4, "ThreeVegas", "OneVegas"}}) {
        store().setBool("SettingDarkenRow", true);
        store().setInt("SettingSuits", c.suits);
        // The bests are reset in each pass, otherwise the 120 from the first would already be
        // there in the second and nothing would need to be raised.
        store().setInt("AllVegas", 100);
        store().setInt("OneVegas", 50);
        store().setInt("ThreeVegas", 50);
        // Set again each time, because starting the next game puts the points back to 0.
        m->points = 120;
        m->pushNewGame(nullptr);
        EXPECT_EQ(store().getInt("AllVegas"), 120);
        EXPECT_EQ(store().getInt(c.raised), 120);
        EXPECT_EQ(store().getInt(c.kept), 50);
    }
    store().setBool("SettingDarkenRow", false);
    // Far above the stored best, so the unchanged 120 can only come from the setting being off.
    m->points = 500;
    m->pushNewGame(nullptr);
    EXPECT_EQ(store().getInt("AllVegas"), 120);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Where each flow that starts in the open play popup leaves the bar and the popup.
TEST_F(FlowTest, FlowsFromThePopupLeaveTheBarShownAndThePopupClosed) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"new game", [&] { m->pushNewGameWithoutChallenge(); }},
        {"replay", [&] { m->pushReplayGame(nullptr); }},
        {"cancel", [&] { m->pushCancel(nullptr); }},
        {"back key", [&] { back(); }},
    };
    for (const Case& c : cases) {
        // A toggle: if an earlier case had left the popup open, this would close it, and the
        // assertion on the bar would stop the test there.
        m->pushPlay(nullptr);
        stepSeconds(0.3f);
        ASSERT_FALSE(m->barShown) << c.name;
        c.act();
        stepSeconds(0.5f);
        EXPECT_TRUE(m->barShown) << c.name;
        EXPECT_FALSE(m->playPopupOpen) << c.name;
        // Looks at the position as well as the flag, since the two can disagree, as they do after
        // the quick settings.
        EXPECT_GT(m->bottomBar->getPositionY(), 0.f) << c.name;
    }
}

}  // namespace
}  // namespace scenetest
