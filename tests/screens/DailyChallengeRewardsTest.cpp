// The card-back reward grid: which backs the crowns unlock, what a locked tile shows, the
// choice of a back, and a backdrop that lets nothing beneath it be pressed.

#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "screens/DailyChallengeFixture.h"

namespace screenstest {
namespace {

// A number of crowns and the backs it opens: 3 to begin with and one more per full 10 crowns, up
// to 9. So 25 gives 3 + 2 = 5, and a negative count gives 3.
struct CrownCase {
    int crowns;
    int unlocked;  // backs 1..unlocked can be chosen
};

void PrintTo(const CrownCase& c, std::ostream* os) { *os << c.crowns << " crowns"; }

class CrownTable : public DailyChallengeTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(CrownTable, LockedBacksShowTheCrownsStillMissing) {
    const CrownCase& c = GetParam();
    launchWith(2026, 3, {}, c.crowns);
    openFromPopup();
    press(screen()->rewardItem);
    ASSERT_NE(screen()->rewardLayer, nullptr);
    // The calendar is hidden, not torn down, since closing the grid shows it again.
    EXPECT_FALSE(screen()->calendarPanel->isVisible());
    // A negative total reads as none, so -4 crowns must show "0 / 10" on back 4.
    const int crowns = std::max(0, c.crowns);
    for (int k = 1; k <= 9; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const engine::MenuItemSprite* tile = screen()->cardBackTiles[i];
        ASSERT_NE(tile, nullptr) << k;
        const bool locked = k > c.unlocked;
        EXPECT_EQ(tile->isEnabled(), !locked) << k;
        EXPECT_EQ(tile->getColor(), locked ? engine::Color3B(89, 89, 89) : engine::Color3B(255, 255, 255)) << k;
        if (!locked) {
            EXPECT_EQ(screen()->cardBackCounts[i], nullptr) << k;
            continue;
        }
        // Back 4 needs 10 crowns and back 9 needs 60. Backs 1 to 3 are unlocked in each case and
        // never get here, so the division below has no zero threshold.
        const int threshold = 10 * (k - 3);
        ASSERT_NE(screen()->cardBackCounts[i], nullptr) << k;
        EXPECT_EQ(screen()->cardBackCounts[i]->getString(), std::to_string(crowns) + " / " + std::to_string(threshold));
        // With 25 crowns, back 6 shows 25 / 30, about 83.33 percent; the tolerance absorbs float
        // rounding.
        EXPECT_NEAR(screen()->cardBackPercentages[i], 100.f * static_cast<float>(crowns) / static_cast<float>(threshold),
                    1e-3f)
            << k;
    }
}

// 9 and 10, then 59 and 60, sit on either side of a threshold, so an off-by-one in the unlocking
// fails here.
INSTANTIATE_TEST_SUITE_P(Crowns, CrownTable,
                         ::testing::Values(CrownCase{0, 3}, CrownCase{9, 3}, CrownCase{10, 4}, CrownCase{25, 5},
                                           CrownCase{59, 8}, CrownCase{60, 9}, CrownCase{-4, 3}));

TEST_F(DailyChallengeTest, ChoosingABackWritesItAndReFramesTheFaceDownCards) {
    // 12 crowns unlock backs 1 to 4, which leaves back 5 as the first locked one.
    launchWith(2026, 3, {}, 12);
    openFromPopup();
    press(screen()->rewardItem);
    // A card lying face down, as during the deal.
    auto* back = static_cast<engine::Sprite*>(play()->cardSprite(5)->getChildByName("Back"));
    ASSERT_NE(back, nullptr);
    back->setVisible(true);

    press(screen()->cardBackTiles[3]);  // back 4, unlocked at 10
    EXPECT_EQ(store().getInt("SettingCardBack"), 4);
    // The choice has to reach three places: the stored setting, the running game, and the sprites
    // already on the table.
    EXPECT_EQ(play()->cardBackNumber, 4);
    EXPECT_TRUE(shows(back, "cardBack_4.png"));
    EXPECT_NE(screen()->rewardLayer, nullptr);  // the grid stays open

    press(screen()->cardBackTiles[4]);  // back 5 is locked
    EXPECT_EQ(store().getInt("SettingCardBack"), 4);
}

TEST_F(DailyChallengeTest, TheBackdropSwallowsTapsAndClosingReturnsToTheCalendar) {
    launchWith(2026, 3);
    openFromPopup();
    // Measured while the calendar is still visible, because the grid hides it and the tap below
    // needs the point where the button was.
    const engine::Vec2 closeAt = drawnCentre(screen()->calendarCloseItem);
    press(screen()->rewardItem);
    ASSERT_NE(screen()->rewardLayer, nullptr);
    EXPECT_FALSE(play()->isTouchEnabled());

    tap(closeAt);  // the hidden calendar's close button lies beneath
    // The table's own button also lies under the backdrop; had the tap reached it, the bar would
    // be shown.
    tap(drawnCentre(menu()->hideButton));
    stepSeconds(0.5f);
    EXPECT_TRUE(screen()->isOpen());
    EXPECT_NE(screen()->rewardLayer, nullptr);
    EXPECT_FALSE(menu()->barShown);

    press(screen()->rewardCloseItem);
    EXPECT_EQ(screen()->rewardLayer, nullptr);
    // The tiles go with the layer, so their pointers must be cleared along with it.
    EXPECT_EQ(screen()->cardBackTiles[0], nullptr);
    EXPECT_EQ(screen()->rewardCloseItem, nullptr);
    EXPECT_TRUE(screen()->calendarPanel->isVisible());
    EXPECT_FALSE(play()->isTouchEnabled());  // the calendar is still open
    press(screen()->calendarCloseItem);
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_TRUE(play()->isTouchEnabled());
}

TEST_F(DailyChallengeTest, ANewGameClosesCalendarAndGrid) {
    launchWith(2026, 3);
    openFromPopup();
    press(screen()->rewardItem);
    // Called directly, since an open grid swallows taps meant for the table's buttons.
    menu()->pushNewGame(nullptr);
    stepSeconds(0.5f);
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_EQ(screen()->rewardLayer, nullptr);
    EXPECT_TRUE(screen()->getChildren().empty());
    EXPECT_TRUE(play()->isTouchEnabled());
}

// Every button darkens while the finger is on it and brightens when it lifts elsewhere.
TEST_F(DailyChallengeTest, EveryButtonDarkensWhilePressed) {
    setToday(2026, 3, 18);
    launchWith(2026, 1, {}, 0);
    openFromPopup();
    press(screen()->monthBackItem);  // February: both arrows enabled
    // Presses the item, looks at the colour of its image, then slides off before lifting so the
    // button is not triggered and the screen stays as it is for the next check. An ASSERT in here
    // ends only this call.
    auto darkens = [&](engine::MenuItemSprite* item, const char* what) {
        ASSERT_NE(item, nullptr) << what;
        const engine::Vec2 at = toWindow(drawnCentre(item));
        // A point in the corner of the scene, away from the buttons checked.
        const engine::Vec2 away = toWindow({1.f, 1.f});
        const int finger = 4;
        auto& touches = director().getTouchDispatcher();
        touches.handleTouchesBegin(&finger, &at.x, &at.y, 1);
        step();
        EXPECT_EQ(item->getNormalImage()->getColor(), engine::Color3B(200, 200, 200)) << what;
        touches.handleTouchesMove(&finger, &away.x, &away.y, 1);
        touches.handleTouchesEnd(&finger, &away.x, &away.y, 1);
        step();
        EXPECT_EQ(item->getNormalImage()->getColor(), engine::Color3B(255, 255, 255)) << what;
    };
    darkens(screen()->monthBackItem, "back");
    darkens(screen()->monthForwardItem, "forward");
    darkens(screen()->challengePlayItem, "play");
    darkens(screen()->calendarCloseItem, "close");
    // February lies between the start month and today, so the 9th is enabled and can react.
    darkens(cell(9), "day");
    darkens(screen()->rewardItem, "reward");
    // The grid opens only now because it hides the calendar, whose buttons had to be checked
    // first.
    press(screen()->rewardItem);
    // Back 1 is unlocked even at 0 crowns; a locked tile is disabled and would not react.
    darkens(screen()->cardBackTiles[0], "tile");
    darkens(screen()->rewardCloseItem, "reward close");
}

}  // namespace
}  // namespace screenstest
