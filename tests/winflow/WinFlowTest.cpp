// The win flow on stepped frames through the real main scene and play layer: from the move
// that finishes the game to the win effect, the popup 2.9 s later, the streak, the
// submissions and increments in order, and what the popup's buttons and the next game do.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/records/DailyRecords.h"
#include "engine/nodes/LabelBMFont.h"
#include "screens/WinAnimation.h"
#include "winflow/WinFlowFixture.h"

namespace winflowtest {
namespace {

constexpr int kPopupDelayFrames = 174;  // 2.9 s of 1/60 s frames

const std::vector<std::string> kFreeCellBoards = [] {
    std::vector<std::string> ids;
    for (const char* name : {"AllWins", "AllScore", "OneCardScore", "TwoCardScore", "FourCardScore", "OneCardWins",
                             "TwoCardWins", "FourCardWins", "FourCardScoreModeTwo", "FourCardWinsModeTwo",
                             "longestSiegesserie", "EwigKronen", "totalTrophies"})
        ids.push_back(std::string(kFreeCell) + ".leaderboard." + name);
    return ids;
}();

// Three kings left, each free to go home: the king of clubs is tapped home and the automatic
// finish flies the other two.
const std::vector<Placed> kThreeKingsLeft = {{13, C, 1}, {13, H, 2}, {13, D, 3}};

TEST_F(WinFlowTest, TheLastMoveLeadsToTheEffectAndThePopupTwoPointNineSecondsLater) {
    signIn();
    ASSERT_NE(resumeNearTheEnd(kThreeKingsLeft), nullptr);
    store().setInt("Siegesserie", 4);
    store().setInt("longestSiegesserie", 4);
    MenuController* m = menu();
    ASSERT_EQ(m->bundleId, kFreeCell);

    tapCard(13, C);
    // The finish records the win before the cards fly; without a win animation the won game
    // closes as the last card lands and the effect starts.
    ASSERT_GT(framesUntil([&] { return m->winEffect != nullptr; }), 0);
    EXPECT_EQ(store().getInt("AllWins"), 1);
    EXPECT_EQ(store().getInt("FourCardWins"), 1);
    EXPECT_FALSE(std::filesystem::exists(saveFilePath())) << "the won game's save file is gone";
    EXPECT_EQ(m->winEffect->getLocalZOrder(), 20);
    EXPECT_EQ(m->winEffect->getParent(), m);
    EXPECT_EQ(m->winPopup, nullptr);
    EXPECT_EQ(store().getInt("Siegesserie"), 5) << "the streak counts with the record";
    EXPECT_EQ(store().getInt("longestSiegesserie"), 5);
    EXPECT_EQ(submittedBoards(), kFreeCellBoards) << "the record's own submissions, no achievement";
    EXPECT_TRUE(increments().empty());
    Control::Reset();

    // The popup comes exactly 2.9 s later, in the frame the effect goes.
    const int frames = framesUntil([&] { return m->winPopup != nullptr; });
    EXPECT_EQ(frames, kPopupDelayFrames);
    EXPECT_EQ(m->winEffect, nullptr);
    EXPECT_EQ(m->winPopup->getLocalZOrder(), 10);
    EXPECT_TRUE(m->gameOver);
    EXPECT_EQ(store().getInt("Siegesserie"), 5);
    EXPECT_EQ(store().getInt("longestSiegesserie"), 5);
    for (const char* key : {"lastTime", "lastMoves", "lastPoints"}) EXPECT_EQ(store().getInt(key), 0) << key;
    EXPECT_EQ(submittedBoards(), kFreeCellBoards);
    const std::vector<std::pair<std::string, std::uint32_t>> firstWin = {
        {achievement("firstWinOneSuit"), 100}, {achievement("wins10"), 10}, {achievement("wins2"), 2},
        {achievement("wins1"), 1}};
    EXPECT_EQ(increments(), firstWin);

    EXPECT_EQ(labelOf("WinPopupStreak"), "Winning streak: 5");
    EXPECT_EQ(labelOf("MovesValue"), m->movesLabel->getString());
    EXPECT_EQ(labelOf("ScoreValue"), m->scoreLabel->getString());
    EXPECT_EQ(labelOf("TimeWonValue"), m->timeLabel->getString());
    EXPECT_EQ(labelOf("ModeWonValue"), "FreeCell");

    // The popup slides up to the centre in 0.15 s.
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(m->winPopup->getPositionY(), m->designLong * 0.5f);
}

// A win animation that records the cards it was handed and ends when the test says.
class RecordingWinAnimation : public screens::WinAnimation {
public:
    static RecordingWinAnimation* create() { return engine::initAutoreleased(new RecordingWinAnimation()); }
    void getCards(const std::vector<game::CardSprite*>& deck) override {
        handed = deck.size();
        parentWhenHanded = getParent();
    }
    std::size_t handed = 0;
    engine::Node* parentWhenHanded = nullptr;
};

// The main scene's host starts the win animation on the play layer's behalf: over the won
// layer at z-order 2, handed the 52 cards; while it runs undo is refused, and its end closes
// the won game into the win effect.
TEST_F(WinFlowTest, TheHostStartsTheWinAnimationOverThePlayLayer) {
    screens::WinAnimation::Factory::install([] { return RecordingWinAnimation::create(); });
    struct Uninstall {
        ~Uninstall() { screens::WinAnimation::Factory::install(nullptr); }
    } uninstall;
    ASSERT_NE(resumeNearTheEnd(kThreeKingsLeft), nullptr);
    MenuController* m = menu();
    tapCard(13, C);
    ASSERT_GT(framesUntil([&] { return screens::WinAnimation::sharedInstance() != nullptr; }), 0);
    auto* animation = dynamic_cast<RecordingWinAnimation*>(screens::WinAnimation::sharedInstance());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getParent(), play());
    EXPECT_EQ(animation->parentWhenHanded, play()) << "the cards are handed once it lies on the layer";
    EXPECT_EQ(animation->getLocalZOrder(), game::GameEngine::kWinAnimationZ);
    EXPECT_EQ(animation->handed, 52u);
    EXPECT_TRUE(play()->getGewonnen());
    stepSeconds(1.f);
    EXPECT_EQ(m->winEffect, nullptr) << "the won game stays open while the animation runs";
    EXPECT_TRUE(std::filesystem::exists(saveFilePath()));

    animation->randomAnimationWonCallFunc();
    EXPECT_NE(m->winEffect, nullptr);
    EXPECT_FALSE(std::filesystem::exists(saveFilePath()));
}

// A process end during the automatic finish or the win effect loses nothing of the win: its
// bookkeeping, streak included, is complete in the frame it is recorded, and the restarted
// main scene shows the next deal as a new game.
struct EndCase {
    const char* name;
    bool duringEffect;  // else while the cards still fly home
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ProcessEndAfterTheWin : public WinFlowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProcessEndAfterTheWin, TheRestartCountsTheWinAndDealsANewGame) {
    ASSERT_NE(resumeNearTheEnd(kThreeKingsLeft), nullptr);
    store().setInt("Siegesserie", 4);
    store().setInt("longestSiegesserie", 4);
    MenuController* m = menu();
    tapCard(13, C);
    ASSERT_GT(framesUntil([&] { return store().getInt("AllWins") == 1; }), 0);
    EXPECT_EQ(store().getInt("Siegesserie"), 5) << "in the frame the win is recorded";
    EXPECT_EQ(store().getInt("longestSiegesserie"), 5);
    EXPECT_EQ(store().getInt("FourCardWins"), 1);
    if (GetParam().duringEffect) {
        ASSERT_GT(framesUntil([&] { return m->winEffect != nullptr; }), 0);
    } else {
        ASSERT_TRUE(play()->finishing);
        ASSERT_FALSE(play()->getGewonnen()) << "the cards are still on their way";
    }
    const std::vector<game::Card> wonDeck = play()->table().deck;

    m = restartMainScene();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(store().getInt("AllWins"), 1);
    EXPECT_EQ(store().getInt("FourCardWins"), 1);
    EXPECT_EQ(store().getInt("Siegesserie"), 5);
    EXPECT_EQ(store().getInt("longestSiegesserie"), 5);
    EXPECT_EQ(m->winPopup, nullptr);
    EXPECT_FALSE(m->gameOver);
    EXPECT_NE(play()->table().deck, wonDeck) << "a new deal, not the won position";
    EXPECT_EQ(play()->getUndoState(), 0);
    EXPECT_EQ(m->moves, 0) << "the won game's counters do not come back";
    EXPECT_EQ(m->points, 0);

    // Leaving that new deal unplayed breaks the streak as any abandoned game does.
    m->pushNewGame(nullptr);
    EXPECT_EQ(store().getInt("Siegesserie"), 0);
    EXPECT_EQ(store().getInt("longestSiegesserie"), 5);
}

INSTANTIATE_TEST_SUITE_P(Moments, ProcessEndAfterTheWin,
                         ::testing::Values(EndCase{"DuringTheFinish", false}, EndCase{"DuringTheWinEffect", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new game asked for while the cards fly home keeps the streak the win has just counted.
TEST_F(WinFlowTest, ANewGameDuringTheFinishKeepsTheStreak) {
    ASSERT_NE(resumeNearTheEnd(kThreeKingsLeft), nullptr);
    store().setInt("Siegesserie", 4);
    MenuController* m = menu();
    tapCard(13, C);
    ASSERT_GT(framesUntil([&] { return store().getInt("AllWins") == 1; }), 0);
    ASSERT_TRUE(play()->finishing);
    m->pushNewGame(nullptr);
    EXPECT_EQ(store().getInt("Siegesserie"), 5);
}

// A won daily challenge: the day is recorded with its crown when the won game closes, and
// the round is over before the popup is built, so the popup offers the ordinary new game.
TEST_F(WinFlowTest, ADailyChallengeWinRecordsTheDayAndThePopupOffersANewGame) {
    ASSERT_TRUE(app::records::writeSelectedDate({5, 3, 2016, 9, 65}).succeeded());
    ASSERT_NE(resumeNearTheEnd(kThreeKingsLeft), nullptr);
    store().setInt("dailyChallengeRunde", 2);
    store().setInt("EwigKronen", 2);
    MenuController* m = menu();

    tapCard(13, C);
    ASSERT_GT(framesUntil([&] { return m->winEffect != nullptr; }), 0);
    EXPECT_EQ(app::records::readChallengesComplete(), (std::vector<app::records::CompletedDay>{{5, 3, 2016, 12}}));
    EXPECT_EQ(store().getInt("EwigKronen"), 3);
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 0);

    step(kPopupDelayFrames);
    ASSERT_NE(m->winPopup, nullptr);
    stepSeconds(0.5f);
    engine::Node* newGame = popupChild("WinPopupNewGame");
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(labelOf("Label"), "New game");
    tapOn(newGame);
    EXPECT_TRUE(std::find(screenCalls().begin(), screenCalls().end(), "openDailyChallenge") == screenCalls().end())
        << "no calendar after the game";
}

// The mode chosen in the settings applies to the next game: the popup names the mode of the
// game that was won, as the statistics record it.
TEST_F(WinFlowTest, ThePopupNamesTheModeOfTheWonGameNotTheOneChosenForTheNext) {
    struct Case {
        int wonMode, chosenMode;
        const char* shown;
        const char* winsKey;
    } cases[] = {{1, 2, "FreeCell", "FourCardWins"}, {2, 1, "Easy FC", "yukonWins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NE(resumeNearTheEnd(kThreeKingsLeft, {{"TmpGameMode", c.wonMode}}), nullptr);
        MenuController* m = menu();
        store().setInt("GameMode", c.chosenMode);  // chosen in the settings during the game
        tapCard(13, C);
        ASSERT_GT(framesUntil([&] { return m->winPopup != nullptr; }), 0);
        EXPECT_EQ(store().getInt(c.winsKey), 1);
        EXPECT_EQ(labelOf("ModeWonValue"), c.shown);
    }
}

struct PopupCase {
    const char* name;
    int streak, longest;  // before the win
    int winsSoFar;        // "allWinsAchievements", the current win included
    int gameMode;
    std::string suffix;
    int streakAfter, longestAfter;
    std::vector<std::string> milestones;
    const char* title;
    const char* mode;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class PopupTable : public WinFlowTest, public ::testing::WithParamInterface<PopupCase> {};

// The win recorded, then the effect started directly: the streak, the popup's texts and the
// achievements due by the win count.
TEST_P(PopupTable, StreakTextsAndAchievementsByWinCount) {
    const PopupCase& c = GetParam();
    signIn();
    MenuController* m = launchLoaded();
    store().setInt("Siegesserie", c.streak);
    store().setInt("longestSiegesserie", c.longest);
    store().setInt("allWinsAchievements", c.winsSoFar - 1);
    store().setInt("GameMode", c.gameMode);
    store().setInt("TmpGameMode", c.gameMode);  // the game won was dealt in that mode
    m->scoreSuffix = c.suffix;

    m->saveToLeaderboard(4, c.gameMode != 1);  // the win as the play layer records it
    EXPECT_EQ(store().getInt("Siegesserie"), c.streakAfter);
    EXPECT_EQ(store().getInt("longestSiegesserie"), c.longestAfter);
    Control::Reset();
    m->gewonnen();
    step(kPopupDelayFrames);
    ASSERT_NE(m->winPopup, nullptr);
    EXPECT_EQ(store().getInt("Siegesserie"), c.streakAfter) << "the popup counts nothing again";
    EXPECT_EQ(labelOf("WinPopupStreak"), "Winning streak: " + std::to_string(c.streakAfter));
    EXPECT_EQ(labelOf("WinPopupTitle"), c.title);
    EXPECT_EQ(labelOf("ModeWonValue"), c.mode);

    // The record of the win set the variant's first-win flag.
    std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {achievement(c.gameMode == 1 ? "firstWinOneSuit" : "firstWinTwoSuit"), 100},
        {achievement("wins10"), 10}, {achievement("wins2"), 2}, {achievement("wins1"), 1}};
    for (const auto& milestone : c.milestones) expected.emplace_back(achievement(milestone), 1);
    EXPECT_EQ(increments(), expected);
    EXPECT_EQ(submittedBoards(), kFreeCellBoards);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, PopupTable,
    ::testing::Values(
        PopupCase{"StreakPassesTheLongest", 4, 4, 41, 1, "", 5, 5, {}, "You won!", "FreeCell"},
        PopupCase{"StreakBelowTheLongest", 4, 9, 40, 1, "", 5, 9, {"everySecondWin", "everyFifthWin", "everyEighthWin"},
                  "You won!", "FreeCell"},
        PopupCase{"EasyWithMoneyScore", 0, 0, 10, 2, " $", 1, 1, {"everySecondWin", "everyFifthWin"}, "Vegas", "Easy FC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinFlowTest, TheEffectTakesNoTapsAndItsCardsRise) {
    MenuController* m = launchLoaded();
    m->gewonnen();
    ASSERT_NE(m->winEffect, nullptr);
    std::vector<float> startY;
    for (engine::Node* card : m->winEffect->getChildren())
        if (card->getLocalZOrder() == -1) startY.push_back(card->getPositionY());
    ASSERT_EQ(startY.size(), 4u);
    stepSeconds(1.f);
    EXPECT_FLOAT_EQ(m->winEffect->getScale(), m->hdFactor == 2.f ? 1.f : 0.6f);
    std::size_t i = 0;
    for (engine::Node* card : m->winEffect->getChildren()) {
        if (card->getLocalZOrder() != -1) continue;
        const float rise = (i == 0 || i == 3) ? 55.f : 60.f;
        EXPECT_FLOAT_EQ(card->getPositionY() - startY[i], rise * m->hdFactor) << "card " << i;
        ++i;
    }
    tap(drawnCentre(m->winEffect));  // nothing in the effect reacts; the popup still comes on time
    EXPECT_NE(m->winEffect, nullptr);
    step(kPopupDelayFrames - 60 - 2);
    EXPECT_NE(m->winPopup, nullptr);
}

// A new deal while the effect is up takes the effect with its pending popup.
struct LeaveCase {
    const char* name;
    void (*leave)(MenuController*);
};

class LeaveDuringEffect : public WinFlowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringEffect, ThePopupNeverAppearsOverTheNewDeal) {
    MenuController* m = launchLoaded();
    store().setInt("Siegesserie", 3);
    m->gewonnen();
    stepSeconds(1.f);
    GetParam().leave(m);
    EXPECT_EQ(m->winEffect, nullptr);
    stepSeconds(3.f);
    EXPECT_EQ(m->winPopup, nullptr);
    EXPECT_FALSE(m->gameOver);
    EXPECT_EQ(m->getChildByName("WinEffect"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Requests, LeaveDuringEffect,
                         ::testing::Values(LeaveCase{"NewGame", [](MenuController* m) { m->pushNewGame(nullptr); }},
                                           LeaveCase{"Replay", [](MenuController* m) { m->pushReplayGame(nullptr); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinFlowTest, VariantButtonOpensTheSettingsOnceAndFadesThePopup) {
    MenuController* m = launchWithWinPopup();
    engine::Node* button = popupChild("WinPopupVariantButton");
    ASSERT_NE(button, nullptr);
    tapOn(button);
    EXPECT_TRUE(store().getBool("startAnewGameAfterSetting"));
    EXPECT_EQ(std::count(screenCalls().begin(), screenCalls().end(), "showSettings"), 1);
    m->pushChangeGameMode(nullptr);  // a second press before the next popup does nothing
    EXPECT_EQ(std::count(screenCalls().begin(), screenCalls().end(), "showSettings"), 1);
    stepSeconds(0.2f);
    EXPECT_EQ(m->winPopup, nullptr) << "faded out and removed";

    // The next popup takes the button again.
    m->gewonnen();
    step(kPopupDelayFrames);
    EXPECT_FALSE(store().getBool("startAnewGameAfterSetting"));
    m->pushChangeGameMode(nullptr);
    EXPECT_EQ(std::count(screenCalls().begin(), screenCalls().end(), "showSettings"), 2);
}

TEST_F(WinFlowTest, NewGameButtonDealsAndRemovesThePopup) {
    MenuController* m = launchWithWinPopup();
    const int played = store().getInt("PlayedGames");
    engine::Node* button = popupChild("WinPopupNewGame");
    ASSERT_NE(button, nullptr);
    tapOn(button);
    stepSeconds(0.2f);
    EXPECT_EQ(m->winPopup, nullptr);
    EXPECT_FALSE(m->gameOver);
    EXPECT_EQ(store().getInt("PlayedGames"), played + 1);
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 0);
}

struct PromptCase {
    int allWins;
    bool prompted;
};

class SharePrompt : public WinFlowTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SharePrompt, OpensThreeQuartersOfASecondAfterThePopupAtMilestones) {
    MenuController* m = launchLoaded();
    store().setInt("AllWins", GetParam().allWins);
    store().setInt("AllWinsCheck", GetParam().allWins);  // a consistent record
    m->gewonnen();
    step(kPopupDelayFrames);
    ASSERT_NE(m->winPopup, nullptr);
    step(44);
    EXPECT_EQ(std::count(activityLog.begin(), activityLog.end(), "sharePopUpFriends"), 0);
    step(1);
    EXPECT_EQ(std::count(activityLog.begin(), activityLog.end(), "sharePopUpFriends"), GetParam().prompted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(WinCounts, SharePrompt,
                         ::testing::Values(PromptCase{8, true}, PromptCase{9, false}, PromptCase{252, true},
                                           PromptCase{0, false}),
                         [](const auto& info) { return "Wins" + std::to_string(info.param.allWins); });

TEST_F(WinFlowTest, SiblingMarksShowWhichAppsAreInstalled) {
    MenuController* m = launchLoaded();
    installed = {"at.qvl.Ostrivane"};
    m->gewonnen();
    step(kPopupDelayFrames);
    struct Expected {
        engine::MenuItemSprite* icon;
        std::uint8_t markOpacity;
    };
    // Klondike and Spider marks all but invisible, FreeCell fully grey, the installed
    // Pyramid app's mark green at full opacity.
    for (const Expected& e : {Expected{m->iconKlondike, 1}, Expected{m->iconFreeCell, 255}, Expected{m->iconSpider, 1},
                              Expected{m->iconSpiderette, 255}}) {
        ASSERT_NE(e.icon, nullptr);
        engine::Node* mark = e.icon->getChildByName("Mark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getOpacity(), e.markOpacity);
    }
    // Portrait: a row above the popup's centre, Klondike first.
    EXPECT_LT(m->iconKlondike->getPositionX(), m->iconFreeCell->getPositionX());
    EXPECT_FLOAT_EQ(m->iconKlondike->getPositionY(), m->iconSpiderette->getPositionY());
}

TEST_F(WinFlowTest, InALandscapeWindowTheIconsStandInAColumnAndThePopupIsCentred) {
    MenuController* m = launchLoaded(960, 540);
    m->gewonnen();
    step(kPopupDelayFrames);
    stepSeconds(0.3f);
    ASSERT_NE(m->winPopup, nullptr);
    const engine::Size design = director().getWinSize();
    EXPECT_FLOAT_EQ(m->winPopup->getPositionX(), design.width / 2.f);
    EXPECT_FLOAT_EQ(m->winPopup->getPositionY(), design.height / 2.f);
    EXPECT_FLOAT_EQ(m->iconKlondike->getPositionX(), m->iconSpiderette->getPositionX());
    EXPECT_GT(m->iconKlondike->getPositionY(), m->iconSpiderette->getPositionY());
}

// The games button's handler: the bar slides out, the stored scores go out, and only then
// does the activity open the dashboard.
TEST_F(WinFlowTest, GamesButtonSendsTheScoresThenOpensTheDashboard) {
    signIn();
    MenuController* m = launchLoaded();
    store().setInt("AllWins", 7);
    store().setInt("AllWinsCheck", 7);
    Control::Reset();
    std::vector<std::size_t> submissionsAtDashboard;
    platform::jni::setHostHandler("openDashboard", [&](std::span<const platform::jni::HostArg>) {
        submissionsAtDashboard.push_back(Control::Submissions().size());
        return false;
    });
    m->pushGameCenter(nullptr);
    platform::jni::setHostHandler("openDashboard", nullptr);

    EXPECT_EQ(submissionsAtDashboard, std::vector<std::size_t>{kFreeCellBoards.size()});
    EXPECT_EQ(submittedBoards(), kFreeCellBoards);
    ASSERT_FALSE(Control::Submissions().empty());
    EXPECT_EQ(Control::Submissions().front().score, 7u);
    EXPECT_TRUE(increments().empty()) << "no win, no achievement";
    EXPECT_FALSE(m->barShown);
}

TEST_F(WinFlowTest, SparklesStayInsideThePopup) {
    MenuController* m = launchLoaded();
    m->gewonnen();
    step(kPopupDelayFrames);
    ASSERT_NE(m->winPopup, nullptr);
    const engine::Size size = m->winPopup->getContentSize();
    int sparkles = 0;
    for (engine::Node* child : m->winPopup->getChildren()) {
        if (child->getNamed() != "Sparkle") continue;
        ++sparkles;
        EXPECT_GE(child->getPositionX(), 0.f);
        EXPECT_LT(child->getPositionX(), size.width);
        EXPECT_GE(child->getPositionY(), 0.f);
        EXPECT_LT(child->getPositionY(), size.height);
    }
    EXPECT_EQ(sparkles, 20);
}

}  // namespace
}  // namespace winflowtest
