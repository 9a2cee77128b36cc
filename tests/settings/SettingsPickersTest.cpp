// The picker pages, reached with taps where the player sees the openers and tiles: the
// frame marker on the current choice, a choice applied at once, the locked card backs and
// their way to the calendar, slides that never leave a page behind, a relayout closing an
// open page, and the press tint.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/renderer/Texture2D.h"
#include "settings/SettingsFixture.h"
#include "widgets/ScrollMenu.h"

namespace settingstest {
namespace {

using settings::SettingsScrollView;
using widgets::BatchMenuItem;

struct Picker {
    const char* name;
    BatchMenuItem* SettingsScrollView::*opener;
    const char* key;
    int state;   // the frame's state while the page is open
    int shown;   // tiles the player can tap
};

constexpr Picker kPickers[] = {
    {"backgrounds", &SettingsScrollView::backgroundOpener, "SettingBackground", 1, 8},
    {"card backs", &SettingsScrollView::cardBackOpener, "SettingCardBack", 2, 9},
    {"card faces", &SettingsScrollView::cardFaceOpener, "SettingCardFace", 3, 6},
};

class PickerTest : public SettingsTest {
protected:
    // The first case launches; later ones restart the main scene over the given settings.
    void relaunchWith(const std::map<std::string, int>& ints = {}) {
        if (!menu()) return launchWith(ints);
        for (const auto& [key, value] : ints) store().setInt(key, value);
        restartMainScene();
        ASSERT_NE(frame(), nullptr);
        ASSERT_NE(page(), nullptr);
    }
    // Opens the page from its GRAFIK opener and lets the slide end.
    void openPicker(const Picker& p) {
        tapRow(page()->*p.opener);
        stepSeconds(0.3f);
        ASSERT_NE(page()->pickerPage, nullptr) << p.name;
        ASSERT_EQ(frame()->frameState, p.state) << p.name;
    }
    static engine::MenuItemSprite* tileOf(const std::string& value) {
        for (engine::MenuItemSprite* tile : page()->pickerTiles)
            if (tile->itemValue == value && tile->isVisible()) return tile;
        return nullptr;
    }
    static int shownTiles() {
        return static_cast<int>(std::count_if(page()->pickerTiles.begin(), page()->pickerTiles.end(),
                                              [](const engine::MenuItemSprite* t) { return t->isVisible(); }));
    }
    // The frame marker is shown exactly on this tile.
    static bool framed(const engine::Node* tile) {
        const engine::Sprite* marker = page()->pickerFrame;
        return marker && tile && marker->isVisible() && marker->getPosition() == tile->getPosition();
    }
    // Nodes the page layer holds besides its own view, batches and edge cover: open pages.
    static int pageNodes() {
        int count = 0;
        for (const engine::Node* child : page()->getChildren())
            if (child != page()->scrollView && child != page()->edgeCover) ++count;
        return count;
    }
};

TEST_F(PickerTest, EachPickerMarksTheStoredChoiceAndNoTileForThePlayersImage) {
    struct Case {
        const Picker& picker;
        int stored;
        bool marked;
    };
    const Case cases[] = {
        {kPickers[0], 3, true}, {kPickers[0], 20, false}, {kPickers[1], 2, true}, {kPickers[2], 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picker.name) + " " + std::to_string(c.stored));
        relaunchWith({{c.picker.key, c.stored}});
        if (c.stored == 20) store().setString("BackgroundImage", "somewhere.png");
        openFromBar();
        openPicker(c.picker);
        EXPECT_EQ(shownTiles(), c.picker.shown);
        EXPECT_EQ(framed(tileOf(std::to_string(c.stored))), c.marked);
        if (!c.marked) {
            for (const engine::MenuItemSprite* tile : page()->pickerTiles) EXPECT_FALSE(framed(tile));
            const engine::MenuItemSprite* custom = nullptr;
            for (const engine::MenuItemSprite* tile : page()->pickerTiles)
                if (tile->itemValue == "20") custom = tile;
            ASSERT_NE(custom, nullptr);
            EXPECT_FALSE(custom->isVisible());
            EXPECT_FALSE(custom->isEnabled());
        }
    }
}

TEST_F(PickerTest, ATileAppliesItsChoiceAtOnceAndThePageStaysOpen) {
    struct Case {
        const Picker& picker;
        const char* value;
        const char* preview;
    };
    const Case cases[] = {
        {kPickers[0], "6", "BackgroundMini_6.png"},
        {kPickers[1], "3", "cardBackPreview_3.png"},
        {kPickers[2], "2", "cardFacePreview_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker.name);
        relaunchWith();
        openFromBar();
        openPicker(c.picker);
        engine::MenuItemSprite* tile = tileOf(c.value);
        ASSERT_NE(tile, nullptr);
        tapOn(tile);
        const int value = std::stoi(c.value);
        EXPECT_EQ(store().getInt(c.picker.key), value);
        EXPECT_TRUE(framed(tile));
        EXPECT_EQ(frame()->frameState, c.picker.state);
        EXPECT_NE(page()->pickerPage, nullptr);
        const engine::Sprite* preview = c.picker.state == 1   ? page()->backgroundPreview
                                        : c.picker.state == 2 ? page()->cardBackPreview
                                                              : page()->cardFacePreview;
        EXPECT_TRUE(shows(preview, c.preview));
        switch (c.picker.state) {
            case 1:
                EXPECT_NE(menu()->backgroundSprite->getTexture()->filePath().find("Background_6.jpg"), std::string::npos);
                break;
            case 2: EXPECT_EQ(play()->cardBackNumber, value); break;
            default: EXPECT_EQ(play()->cardFaceNumber, value); break;
        }
    }
}

// The crowns are never fewer than 0, and a back whose threshold is 0 or below is never locked.
TEST_F(PickerTest, BacksAboveTheCrownsAreLockedWithTheirProgress) {
    struct Case {
        int crowns;
        int firstLocked;  // backs from here on are locked
        int shownCrowns;
    };
    for (const Case& c : {Case{-5, 4, 0}, Case{0, 4, 0}, Case{25, 6, 25}, Case{60, 10, 60}}) {
        SCOPED_TRACE(c.crowns);
        relaunchWith({{"EwigKronen", c.crowns}});
        openFromBar();
        openPicker(kPickers[1]);
        std::vector<const engine::ProgressTimer*> bars;
        for (const engine::Node* child : page()->pickerPage->getChildren())
            if (const auto* bar = dynamic_cast<const engine::ProgressTimer*>(child)) bars.push_back(bar);
        ASSERT_EQ(bars.size(), static_cast<size_t>(10 - c.firstLocked));
        for (int k = 1; k <= 9; ++k) {
            const engine::MenuItemSprite* tile = page()->pickerTiles[static_cast<size_t>(k - 1)];
            const bool locked = k >= c.firstLocked;
            EXPECT_EQ(tile->itemValue, locked ? "100" : std::to_string(k)) << k;
            EXPECT_EQ(tile->getNormalImage()->getDisplayedColor(), locked ? engine::Color3B(89, 89, 89) : engine::Color3B(255, 255, 255)) << k;
            if (!locked) continue;
            const engine::ProgressTimer* bar = bars[static_cast<size_t>(k - c.firstLocked)];
            EXPECT_FLOAT_EQ(bar->getPercentage(), static_cast<float>(c.shownCrowns) / (10.f * (k - 3)) * 100.f) << k;
        }
    }
}

// The locked back: the calendar opens over the closed settings and the page slides back;
// the page's view takes no touches while the frame is closed.
TEST_F(PickerTest, ALockedBackClosesTheSettingsAndOpensTheCalendar) {
    launchWith();
    const bool barBefore = menu()->barShown;
    openFromBar();
    openPicker(kPickers[1]);
    scenetest::screenCalls().clear();
    const int hideAdBefore = activityCalls["hideAd"];
    engine::MenuItemSprite* locked = page()->pickerTiles[8];
    ASSERT_EQ(locked->itemValue, "100");
    tapOn(locked);
    // The calendar's opener came first and closed the still open settings itself (one more
    // banner hiding than when the silent close has closed them before it).
    EXPECT_EQ(activityCalls["hideAd"] - hideAdBefore, 4);
    EXPECT_EQ(scenetest::screenCalls(), std::vector<std::string>{"openDailyChallenge"});
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_EQ(frame()->frameState, 0);
    EXPECT_EQ(store().getInt("SettingCardBack"), 1);
    stepSeconds(0.3f);
    EXPECT_EQ(page()->pickerPage, nullptr);
    EXPECT_EQ(page()->getPositionX(), 0.f);
    EXPECT_FALSE(page()->scrollView->isTouchEnabled());
    EXPECT_TRUE(barBefore);
    EXPECT_FALSE(menu()->barShown);
}

TEST_F(PickerTest, ARelayoutClosesAnOpenPageAtOnceAlsoMidSlide) {
    for (float after : {0.1f, 0.3f}) {
        SCOPED_TRACE(after);
        relaunchWith();
        openFromBar();
        tapRow(page()->cardFaceOpener);
        stepSeconds(after);
        ASSERT_NE(page()->pickerPage, nullptr);
        menu()->updateRotationNew(1, 1);
        EXPECT_EQ(page()->pickerPage, nullptr);
        EXPECT_EQ(frame()->frameState, 0);
        EXPECT_EQ(page()->getPositionX(), 0.f);
        EXPECT_TRUE(page()->cardFaceOpener->isEnabled());
        EXPECT_TRUE(page()->scrollView->isTouchEnabled());
        stepSeconds(0.5f);
        EXPECT_EQ(page()->getPositionX(), 0.f);
        EXPECT_EQ(pageNodes(), 0);
    }
}

// Back and then an opener within the slide, or an opener and then back: one page at most,
// and none once the player is back on the settings page.
TEST_F(PickerTest, SlidesAreExclusiveAndLeaveNoPageBehind) {
    launchWith();
    openFromBar();
    openPicker(kPickers[2]);
    frame()->pushCloseSettings(nullptr);  // the back button
    stepSeconds(0.05f);
    page()->pushCardBack(nullptr);  // refused: the closing slide runs
    page()->pushAbout(nullptr);
    EXPECT_EQ(frame()->frameState, 0);
    stepSeconds(0.3f);
    EXPECT_EQ(page()->pickerPage, nullptr);
    EXPECT_EQ(pageNodes(), 0);
    EXPECT_EQ(page()->getPositionX(), 0.f);

    page()->pushCardBack(nullptr);
    stepSeconds(0.05f);
    frame()->pushCloseSettings(nullptr);  // the opening slide is finished first, then slides back
    stepSeconds(0.3f);
    EXPECT_EQ(page()->pickerPage, nullptr);
    EXPECT_EQ(pageNodes(), 0);
    EXPECT_EQ(page()->getPositionX(), 0.f);
    EXPECT_TRUE(page()->cardBackOpener->isEnabled());
    openPicker(kPickers[0]);  // and the openers work again
    EXPECT_EQ(pageNodes(), 1);
}

// Long screens: in landscape the page slides 25h less than a page width and a black strip
// covers the seam until the page is gone; in portrait the tiles sit 50h lower.
struct ScreenCase {
    const char* name;
    int width, height;
    bool cover;
    float slideLess, lower;  // in h
};

class LongScreenPickerTest : public PickerTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LongScreenPickerTest, ThePageSlidesLessOrSitsLower) {
    const ScreenCase& c = GetParam();
    launchWith({}, c.width, c.height);
    openFromBar();
    openPicker(kPickers[2]);
    const float h = static_cast<float>(page()->hdFactor);
    const float pw = page()->panelTemplate->getContentSize().width;
    EXPECT_FLOAT_EQ(page()->getPositionX(), -(pw - c.slideLess * h));
    EXPECT_FLOAT_EQ(page()->pickerPage->getPositionY(), -c.lower * h);
    EXPECT_EQ(page()->edgeCover != nullptr, c.cover);
    frame()->pushCloseSettings(nullptr);
    stepSeconds(0.3f);
    EXPECT_EQ(page()->edgeCover, nullptr);
    EXPECT_EQ(page()->getPositionX(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LongScreenPickerTest,
                         ::testing::Values(ScreenCase{"LongLandscape", 1140, 540, true, 25.f, 0.f},
                                           ScreenCase{"LongPortrait", 540, 1140, false, 0.f, 50.f},
                                           ScreenCase{"Landscape", 960, 540, false, 0.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerTest, OpenersAndTilesDarkenWhilePressedButNotTheCardBacks) {
    launchWith();
    openFromBar();
    auto pressed = [this](const engine::MenuItem* item, const engine::Node* image) {
        const engine::Vec2 at = toWindow(drawnCentre(item));
        const int id = 9;
        director().getTouchDispatcher().handleTouchesBegin(&id, &at.x, &at.y, 1);
        step();
        const engine::Color3B tint = image->getColor();
        director().getTouchDispatcher().handleTouchesEnd(&id, &at.x, &at.y, 1);
        step();
        return tint == widgets::ScrollMenu::kPressTint;
    };
    const float middle = page()->scrollView->getViewSize().height * 0.5f;
    page()->scrollView->setContentOffset({0.f, middle - page()->backgroundOpener->getPositionY()}, false);
    step();
    EXPECT_TRUE(pressed(page()->backgroundOpener, page()->backgroundOpener->getNormalImage()));
    for (const Picker& p : {kPickers[0], kPickers[1]}) {
        SCOPED_TRACE(p.name);
        frame()->pushCloseSettings(nullptr);
        stepSeconds(0.3f);
        openPicker(p);
        const engine::MenuItemSprite* tile = page()->pickerTiles[1];
        EXPECT_EQ(pressed(tile, tile->getNormalImage()), p.state != 2);
    }
}

}  // namespace
}  // namespace settingstest
