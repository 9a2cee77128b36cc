// The statistics screen: opening and closing with the main scene's input, the reset through
// the delete confirmation, the press tint of its buttons.

#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "screens/StatistikFixture.h"

namespace screenstest {
namespace {

// The two asserts before the opening give the later checks their meaning: input that was already
// off at launch would pass them without the screen having switched anything.
TEST_F(StatistikTest, OpeningSwitchesTheMainScenesInputOffAndClosingSwitchesItOn) {
    launchWith();
    ASSERT_TRUE(play()->isTouchEnabled());
    ASSERT_TRUE(menu()->hideButton->isEnabled());
    openFromPopup();
    ASSERT_TRUE(screen()->isOpen());
    EXPECT_TRUE(screen()->isVisible());
    EXPECT_TRUE(screen()->panel->isVisible());
    const engine::Size win = director().getWinSize();
    EXPECT_EQ(screen()->panel->getPosition(), engine::Vec2(win.width / 2, win.height / 2));
    EXPECT_FALSE(menu()->isTouchEnabled());
    EXPECT_FALSE(menu()->hideButton->isEnabled());
    EXPECT_FALSE(play()->isTouchEnabled());

    // The checks after this tap run without further frames, so closing has to hide the screen and
    // give the input back at once. The bar needs time to slide, which is why barShown is read half
    // a second later.
    tapOn(screen()->closeItem);
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_FALSE(screen()->isVisible());
    EXPECT_FALSE(screen()->panel->isVisible());
    EXPECT_TRUE(menu()->isTouchEnabled());
    EXPECT_TRUE(menu()->hideButton->isEnabled());
    EXPECT_TRUE(play()->isTouchEnabled());
    stepSeconds(0.5f);
    EXPECT_TRUE(menu()->barShown);  // the close slid the bar back
}

TEST_F(StatistikTest, WhileOpenATapOnTheTableMovesNoCard) {
    launchWith();
    openFromPopup();
    // Positions are copied as values once the screen is open, so the comparison below measures
    // what the tap did and not what the opening did.
    const std::vector<engine::Vec2> before = [] {
        std::vector<engine::Vec2> at;
        for (const auto* card : play()->deckSprites()) at.push_back(card->getPosition());
        return at;
    }();
    // The bottom card of the first column, below the panel.
    const auto* card = play()->cardSprite(0);
    ASSERT_NE(card, nullptr);
    tapOn(card);
    // The wait gives a card animation started by the tap time to show up as a changed position.
    stepSeconds(0.5f);
    EXPECT_TRUE(play()->selectionIndices().empty());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(play()->deckSprites()[i]->getPosition(), before[i]) << i;
}

// The handler is called directly because a closed screen shows no close button to tap. The bar's
// state is remembered first and compared afterwards, so the test holds whether the bar was up or
// down at launch.
TEST_F(StatistikTest, ClosingAClosedScreenDoesNothing) {
    launchWith();
    const bool barShown = menu()->barShown;
    screen()->pushCloseStatistics(nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(menu()->barShown, barShown);  // no pushHide
    EXPECT_TRUE(play()->isTouchEnabled());
    EXPECT_FALSE(screen()->isOpen());
}

TEST_F(StatistikTest, ClosingLeavesTheSettingsScreensOpenFlagAlone) {
    launchWith();
    openFromPopup();
    // Set after the opening, so the 1 read at the end is this test's own value, which closing the
    // statistics must not clear.
    settingsScreen->openFlag = 1;
    tapOn(screen()->closeItem);
    ASSERT_FALSE(screen()->isOpen());
    EXPECT_EQ(settingsScreen->openFlag, 1);
}

// Every statistics key of the reset, and keys the reset must keep.
const std::vector<std::string> kErased = {
    "playedGames", "AllWins", "AllScore", "AllWinsCheck", "totalTime", "totalMoves", "allWinsAchievements",
    "tenWinsHints", "fiveWinsUndo", "playedGamesOne", "playedGamesTwo", "playedGamesFour", "OneCardWins",
    "TwoCardWins", "FourCardWins", "OneCardScore", "TwoCardScore", "FourCardScore", "OneCardTime", "TwoCardTime",
    "FourCardTime", "OneVegas", "ThreeVegas", "gesamtVegas", "Siegesserie", "longestSiegesserie", "yukonPunkte",
    "yukonWins", "yukonPlayedGames", "yukonTime", "playedGamesOneModeTwo", "playedGamesTwoModeTwo",
    "playedGamesFourModeTwo", "OneCardWinsModeTwo", "TwoCardWinsModeTwo", "FourCardWinsModeTwo",
    "OneCardScoreModeTwo", "TwoCardScoreModeTwo", "FourCardScoreModeTwo", "OneCardTimeModeTwo",
    "TwoCardTimeModeTwo", "FourCardTimeModeTwo"};
// "PlayedGames" differs from the erased "playedGames" in its first letter alone, so a reset that
// confuses the two spellings fails here.
const std::vector<std::string> kKept = {"PlayedGames", "EwigKronen", "totalTrophies", "lastTime", "lastMoves",
                                        "lastPoints", "dailyChallengeRunde", "firstWinOneSuit", "firstWinTwoSuit",
                                        "firstWinFourSuit", "SettingBackground", "AllVegas"};

TEST_F(StatistikTest, YesErasesExactlyTheStatisticsAndThePageShowsTheZeros) {
    launchWith();
    for (const auto& key : kErased) store().setInt(key, 7);
    for (const auto& key : kKept) store().setInt(key, 7);
    // The menu holds a total of its own beside the stored "totalTime". The value 700 keeps it
    // apart from the stored 7, and the reset has to clear both.
    menu()->totalTime = 700;
    openFromPopup();
    // The first value is the number of games won, read from "AllWins". Seeing 7 here proves that
    // the zeros checked later come from the reset and not from a page that never read the store.
    ASSERT_EQ(shownValues().front(), "7");

    tapOn(screen()->deleteItem);
    stepSeconds(0.3f);
    EXPECT_FALSE(screen()->deleteItem->isVisible());
    EXPECT_TRUE(screen()->yesItem->isVisible() && screen()->yesItem->isEnabled());
    EXPECT_TRUE(screen()->noItem->isVisible() && screen()->noItem->isEnabled());
    // Tapping delete may do no more than ask. If it erased anything itself, the checks after Yes
    // would prove nothing, so the test stops here in that case.
    for (const auto& key : kErased) ASSERT_EQ(store().getInt(key), 7) << key << " before the confirmation";
    tapOn(screen()->yesItem);

    for (const auto& key : kErased) EXPECT_EQ(store().getInt(key), 0) << key;
    for (const auto& key : kKept) EXPECT_EQ(store().getInt(key), 7) << key;
    EXPECT_EQ(menu()->totalTime, 0);
    // The labels are read without reopening the screen, so Yes must also bring the page up to
    // date. A zero has three forms: "0" for counts, "0.0%" for ratios and "0:00" for times.
    for (const std::string& value : shownValues()) EXPECT_TRUE(value == "0" || value == "0.0%" || value == "0:00") << value;
    EXPECT_TRUE(screen()->deleteItem->isVisible());
    EXPECT_FALSE(screen()->yesItem->isVisible() || screen()->yesItem->isEnabled());
    EXPECT_TRUE(screen()->isOpen());
}

TEST_F(StatistikTest, NoKeepsTheStatistics) {
    launchWith();
    // Written before the opening, which builds the page's values from the store.
    store().setInt("AllWins", 9);
    openFromPopup();
    tapOn(screen()->deleteItem);
    stepSeconds(0.3f);
    tapOn(screen()->noItem);
    EXPECT_EQ(store().getInt("AllWins"), 9);
    EXPECT_EQ(shownValues().front(), "9");
    EXPECT_TRUE(screen()->deleteItem->isVisible() && screen()->deleteItem->isEnabled());
    EXPECT_FALSE(screen()->noItem->isVisible() || screen()->noItem->isEnabled());
}

// The buttons are read after a second opening: a screen closed in the middle of a confirmation has
// to come back with delete ready to tap and no yes or no waiting.
TEST_F(StatistikTest, AConfirmationLeftShowingIsHiddenWhenTheScreenCloses) {
    launchWith();
    openFromPopup();
    tapOn(screen()->deleteItem);
    stepSeconds(0.3f);
    tapOn(screen()->closeItem);
    ASSERT_FALSE(screen()->isOpen());
    openFromPopup();
    ASSERT_TRUE(screen()->isOpen());
    EXPECT_TRUE(screen()->deleteItem->isVisible() && screen()->deleteItem->isEnabled());
    EXPECT_FALSE(screen()->noItem->isVisible() || screen()->noItem->isEnabled());
    EXPECT_FALSE(screen()->yesItem->isVisible() || screen()->yesItem->isEnabled());
}

// Each button is pressed, slid off and released elsewhere, so none fires and one open screen
// serves the whole loop. A button that did fire would spoil the cases after it.
TEST_F(StatistikTest, EveryButtonDarkensWhilePressed) {
    launchWith();
    store().setInt("AllWins", 5);
    openFromPopup();
    struct Case {
        const char* name;
        // A pointer to member lets the table name a button without holding the object; it is
        // resolved against the running screen inside the loop.
        engine::MenuItemSprite* screens::Statistik::*item;
        bool confirming;  // shown only while the confirmation is up
    } cases[] = {
        {"close", &screens::Statistik::closeItem, false},
        {"delete", &screens::Statistik::deleteItem, false},
        {"no", &screens::Statistik::noItem, true},
        {"yes", &screens::Statistik::yesItem, true},
    };
    auto colour = [](const engine::MenuItemSprite* item) { return item->getNormalImage()->getColor(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Delete is tapped for the "no" case alone. As "no" does not fire, the confirmation is
        // still up when "yes" has its turn.
        if (c.confirming && !screen()->noItem->isVisible()) {
            tapOn(screen()->deleteItem);
            stepSeconds(0.3f);
        }
        engine::MenuItemSprite* item = screen()->*c.item;
        ASSERT_TRUE(item->isVisible());
        EXPECT_EQ(colour(item), (engine::Color3B{255, 255, 255}));
        // The finger stays down after this call. The move and the release below use the same touch
        // id, so the dispatcher sees one continuous touch.
        press(drawnCentre(item));
        EXPECT_EQ(colour(item), (engine::Color3B{200, 200, 200}));
        EXPECT_EQ(item->getSelectedImage()->getColor(), (engine::Color3B{200, 200, 200}));
        // Sliding off restores it, and a release away from it fires nothing.
        const engine::Vec2 away(director().getWinSize().width / 2, 20.f);
        moveTo(away);
        EXPECT_EQ(colour(item), (engine::Color3B{255, 255, 255}));
        release(away);
        // In the "close" case this shows that the release did not fire the button.
        EXPECT_TRUE(screen()->isOpen());
    }
    EXPECT_EQ(store().getInt("AllWins"), 5);  // yes did not fire
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// The key handler is called directly and no frame is stepped, so the screen must be closed by the
// time it returns.
TEST_F(StatistikTest, TheBackKeyClosesTheScreen) {
    launchWith();
    openFromPopup();
    ASSERT_TRUE(screen()->isOpen());
    menu()->keyBackClicked();
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_FALSE(screen()->panel->isVisible());
    EXPECT_TRUE(play()->isTouchEnabled());
}

// Launches without launchWith, which fixes the window at 540 x 960, and therefore checks the
// screen and its panel itself. The hdFactor of 1 is asserted first because the scale and the
// offset below depend on it.
TEST_F(StatistikTest, OnTheSmallSetThePanelShowsAtScale058) {
    launchLoaded(480, 800);
    ASSERT_TRUE(screen() && screen()->panel);
    ASSERT_EQ(screen()->hdFactor, 1);
    store().setInt("AllWins", 2);
    store().setInt("playedGames", 8);
    openFromPopup();
    ASSERT_TRUE(screen()->isOpen());
    EXPECT_FLOAT_EQ(screen()->panel->getScale(), 0.58f);
    const std::vector<std::string> values = shownValues();
    ASSERT_GE(values.size(), 3u);
    // Index 2 is the ratio of the first section, after won and played: 2 of 8 games give 25.0%.
    EXPECT_EQ(values[2], "25.0%");
    // With a factor of 1 the top of the page lies at 240 - 860.8 = -620.8; the larger set doubles
    // both terms.
    EXPECT_FLOAT_EQ(page()->scrollView->getContentOffset().y, 240.f - 860.8f);
}

}  // namespace
}  // namespace screenstest
