// The option rows of the settings page, tapped where the player sees them: each toggle
// flips its key and both batch sprites of its item; the free-cell and variant rows; the
// orientation buttons; the inert rows; the press tint.

#include <string>
#include <vector>

#include "engine/nodes/LabelBMFont.h"
#include "settings/SettingsFixture.h"
#include "widgets/ScrollMenu.h"

namespace settingstest {
namespace {

using settings::SettingsScrollView;
using widgets::BatchMenuItem;

// The item is held as a pointer to a member of the page, so the table can be a constant; the item
// itself is looked up with page()->*c.item once a launched scene has built the page.
struct ToggleCase {
    const char* key;
    BatchMenuItem* SettingsScrollView::*item;
};

// GRAFIK's and GENERAL's toggles, as the player taps them.
constexpr ToggleCase kToggles[] = {
    {"SettingLeft", &SettingsScrollView::leftyToggle},
    {"SettingPointsEnabled", &SettingsScrollView::pointsToggle},
    {"SettingAnimation", &SettingsScrollView::animationToggle},
    {"SettingSound", &SettingsScrollView::soundToggle},
    {"SettingAutoComplete", &SettingsScrollView::autoCompleteToggle},
    {"SettingAutoHint", &SettingsScrollView::autoHintToggle},
    {"SettingTapToMove", &SettingsScrollView::tapToMoveToggle},
    {"SettingLocalNoti", &SettingsScrollView::localNotToggle},
    {"SettingExpandetHint", &SettingsScrollView::expandedHintToggle},
    {"SettingDarkenRow", &SettingsScrollView::darkenRowToggle},
    {"SettingShowMoves", &SettingsScrollView::showMovesToggle},
};

// Two taps per row check both directions whatever value the key starts with, and leave the key as
// it was: a key that starts true goes true, false, true.
TEST_F(SettingsTest, EachToggleFlipsItsKeyAndBothBatchSprites) {
    launchWith();
    openFromBar();
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.key);
        BatchMenuItem* item = page()->*c.item;
        ASSERT_NE(item, nullptr);
        const bool before = store().getBool(c.key);
        // Checked before the first tap as well, so a page built with an image that disagrees with
        // the stored key fails here and not as a broken tap.
        EXPECT_TRUE(itemShows(item, before ? "ButtonEnabled.png" : "ButtonDisabled.png"));
        tapRow(item);
        EXPECT_EQ(store().getBool(c.key), !before);
        EXPECT_TRUE(itemShows(item, before ? "ButtonDisabled.png" : "ButtonEnabled.png"));
        tapRow(item);
        EXPECT_EQ(store().getBool(c.key), before);
    }
}

TEST_F(SettingsTest, TogglesTellTheirHooks) {
    launchWith();
    openFromBar();
    // Starting from true makes the tap below the one that switches points off, which is when the
    // clock has to disappear.
    store().setBool("SettingPointsEnabled", true);
    menu()->pushPoints(true);
    tapRow(page()->pointsToggle);
    EXPECT_FALSE(menu()->timeLabel->isVisible()) << "the points row hides the clock";
    // From false, the first tap switches notifications on and must clear the mark. The mark is
    // then set again, and the second tap, which switches them off, must leave it alone.
    store().setBool("SettingLocalNoti", false);
    store().setBool("doNotAgain", true);
    tapRow(page()->localNotToggle);
    EXPECT_FALSE(store().getBool("doNotAgain")) << "switching notifications on clears the tip's mark";
    store().setBool("doNotAgain", true);
    tapRow(page()->localNotToggle);
    EXPECT_TRUE(store().getBool("doNotAgain"));
}

// Rows that refuse: the greyed bar toggle, parallax, and automatic finish under Easy.
TEST_F(SettingsTest, InertRowsAndAutomaticFinishUnderEasyChangeNothing) {
    // GameMode 2 is Easy. The automatic finish row refuses only because of it: the same row flips
    // its key in the toggle test, which is launched without this mode.
    launchWith({{"GameMode", 2}});
    openFromBar();
    struct Inert {
        const char* key;
        BatchMenuItem* item;
    };
    for (const Inert& c : {Inert{"SettingBar", page()->barToggle}, Inert{"SettingParallax", page()->parallaxToggle},
                           Inert{"SettingAutoComplete", page()->autoCompleteToggle}}) {
        SCOPED_TRACE(c.key);
        // Compared with the value read just before the tap, so the test depends on no default of
        // these keys.
        const bool before = store().getBool(c.key);
        tapRow(c.item);
        EXPECT_EQ(store().getBool(c.key), before);
    }
    EXPECT_EQ(page()->normalSprite(page()->barToggle)->getColor(), (engine::Color3B{100, 100, 100}));
    EXPECT_FALSE(page()->barToggle->isEnabled());
}

TEST_F(SettingsTest, FreeCellButtonsStoreTheirCountAndShowTheChoice) {
    launchWith({{"SettingSuits", 4}, {"GameMode", 1}});
    openFromBar();
    struct Cells {
        int count;
        BatchMenuItem* item;
    };
    // The order makes each tap a real change: the count goes from the launched 4 to 1, then 2,
    // then 4. With 4 first, a button that does nothing would pass.
    const std::vector<Cells> buttons = {{1, page()->cardsOneItem}, {2, page()->cardsTwoItem}, {4, page()->cardsFourItem}};
    EXPECT_TRUE(itemShows(page()->cardsFourItem, "SuitButtonSel.png"));
    for (const Cells& chosen : buttons) {
        SCOPED_TRACE(chosen.count);
        tapRow(chosen.item);
        EXPECT_EQ(store().getInt("SettingSuits"), chosen.count);
        // All three buttons are looked at after each tap because the previous choice must also
        // lose its mark: after 2 is tapped, 1 and 4 must show the deselected image.
        for (const Cells& b : buttons)
            EXPECT_TRUE(itemShows(b.item, b.count == chosen.count ? "SuitButtonSel.png" : "SuitButtonDeSel.png"));
    }
}

TEST_F(SettingsTest, EasyFromOneFreeCellGivesFourAndLocksTheRowUntilFreeCellIsChosen) {
    launchWith({{"SettingSuits", 1}, {"GameMode", 1}});
    openFromBar();
    tapRow(page()->variantTileTwo);
    EXPECT_EQ(store().getInt("GameMode"), 2);
    EXPECT_TRUE(store().getBool("isSpiderette"));
    EXPECT_EQ(store().getInt("SettingSuits"), 4);
    EXPECT_TRUE(itemShows(page()->cardsFourItem, "SuitButtonSel.png"));
    // The frame marks the chosen variant by standing exactly on its tile, so equal positions prove
    // that it moved.
    EXPECT_EQ(page()->variantFrame->getPosition(), page()->variantTileTwo->getPosition());
    for (const BatchMenuItem* item : {page()->cardsOneItem, page()->cardsTwoItem, page()->cardsFourItem}) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(page()->normalSprite(item)->getColor(), (engine::Color3B{99, 99, 99}));
    }
    // Calling the handler directly bypasses the item's disabled state, so the handler itself has
    // to refuse under Easy and keep the 4.
    page()->pushcardsOne(nullptr);  // a tap the locked row would refuse anyway
    EXPECT_EQ(store().getInt("SettingSuits"), 4);

    // Leaving Easy unlocks the row but does not bring back the 1 from before; the count returns to
    // 1 only when its button is tapped.
    tapRow(page()->variantTileOne);
    EXPECT_EQ(store().getInt("GameMode"), 1);
    EXPECT_FALSE(store().getBool("isSpiderette"));
    EXPECT_EQ(store().getInt("SettingSuits"), 4) << "the count chosen under Easy stays";
    EXPECT_TRUE(page()->cardsOneItem->isEnabled());
    tapRow(page()->cardsOneItem);
    EXPECT_EQ(store().getInt("SettingSuits"), 1);
}

// No tile is tapped here, so the frame's place and the lock must come from building the page with
// the stored mode.
TEST_F(SettingsTest, APageBuiltUnderEasyFramesItsTileAndLocksTheRow) {
    launchWith({{"GameMode", 2}});
    EXPECT_EQ(page()->variantFrame->getPosition(), page()->variantTileTwo->getPosition());
    EXPECT_FALSE(page()->cardsTwoItem->isEnabled());
}

TEST_F(SettingsTest, OrientationButtonsStoreTellTheActivityAndRelayout) {
    struct Case {
        BatchMenuItem* SettingsScrollView::*button;
        int stored;
        const char* allowed;
        bool relayout;
    };
    // The stored number and the one sent to the activity are swapped for the fixed orientations:
    // portrait stores 2 and sends "1", landscape stores 1 and sends "2". Only automatic uses 0 for
    // both.
    const Case cases[] = {
        {&SettingsScrollView::orientationPortraitButton, 2, "1", true},
        {&SettingsScrollView::orientationLandscapeButton, 1, "2", true},
        {&SettingsScrollView::orientationAutoButton, 0, "0", false},
    };
    launchWith();
    openFromBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The whole list is compared below, so calls left from the launch or the previous case
        // would fail it; exactly one call per tap is allowed.
        calls.clear();
        tapRow(page()->*c.button);
        EXPECT_EQ(store().getInt("SettingOrientation"), c.stored);
        EXPECT_EQ(calls, (std::vector<ActivityCall>{{"setOrientationsAllowed", {c.allowed}}}));
        // The relayout 0.1 s later re-places the page's view.
        page()->scrollView->setPosition(0.f, -500.f);
        // The -500 serves as a marker. After 0.05 s it must still stand, as the relayout is
        // delayed; after 0.15 s in all it must be gone for portrait and landscape, and still there
        // for automatic.
        stepSeconds(0.05f);
        EXPECT_EQ(page()->scrollView->getPositionY(), -500.f);
        stepSeconds(0.1f);
        EXPECT_EQ(page()->scrollView->getPositionY() != -500.f, c.relayout);
        page()->updateRotationNew(1, 1);
    }
}

TEST_F(SettingsTest, RowButtonsDarkenWhilePressedButNotTheFreeCellButtons) {
    launchWith();
    openFromBar();
    struct Press {
        const BatchMenuItem* item;
        bool darkens;
    };
    for (const Press& p : {Press{page()->soundToggle, true}, Press{page()->cardsTwoItem, false}}) {
        const float middle = page()->scrollView->getViewSize().height * 0.5f;
        // Scrolls the row to the middle of the view, where a touch can reach it: with a view 800
        // high and a row at 1500, the offset is 400 - 1500 = -1100.
        page()->scrollView->setContentOffset({0.f, middle - p.item->getPositionY()}, false);
        step();
        const engine::Vec2 at = toWindow(drawnCentre(p.item));
        const int id = 9;
        director().getTouchDispatcher().handleTouchesBegin(&id, &at.x, &at.y, 1);
        step();
        // The colour is copied while the finger is down, since the tint belongs to the press; the
        // touch is then ended before the comparison, so none stays open for the next row.
        const engine::Color3B pressed = p.item->getNormalImage()->getColor();
        director().getTouchDispatcher().handleTouchesEnd(&id, &at.x, &at.y, 1);
        step();
        EXPECT_EQ(pressed == widgets::ScrollMenu::kPressTint, p.darkens);
    }
}

}  // namespace
}  // namespace settingstest
