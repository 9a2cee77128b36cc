/*
 * Draws the scrolling statistics page from the numbers in the settings store. Nothing is updated
 * in place: openStatistik empties the content layer and builds it again from a table of sections,
 * each with a title, icons, rows and a separator at heights worked out from its index. The name
 * labels are collected on the way and merged into one shared label at the end. Between rebuilds a
 * scheduled callback fades and moves the scroll bar, and visit clips the drawing to a rectangle
 * chosen by orientation. init has to create the scroll view before the first build, which fills
 * its container.
 */
#include "screens/StatistikScrollView.h"

#include <algorithm>
#include <cstdio>

#include "app/Edition.h"
#include "app/LocalizedString.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "scene/MenuController.h"
#include "screens/StatistikValues.h"
#include "widgets/GlyphMerge.h"
#include "widgets/ScrollView.h"
#include "widgets/SizedLabel.h"

namespace screens {
namespace {

constexpr const char* kBitmapFont = "arial.fnt";
constexpr const char* kPanelFrame = "StatisticPopUp.png";
constexpr const char* kIconFrame = "suitLogo_1.png";
constexpr const char* kVondrabel = "at.qvl.Vondrabel";

// The content height, in h, before the edition takes its reduction off.
constexpr float kFullContentHeight = 910.8f;
// This edition's content is 50h shorter and its bar travels 1.35 times the content's way.
constexpr float kHeightReduction = 50.f;
constexpr float kScrollBarFactor = 1.35f;

// Set by init to the newest page and cleared by the destructor.
StatistikScrollView* g_instance = nullptr;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
int stored(const char* key) { return store().getInt(key); }

std::string number(int value) {
    // Ample room: a 32-bit int needs at most 11 characters and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Row names and titles: the language table's text followed by a colon.
std::string caption(const char* key) { return app::LocalizedString::create(key) + ":"; }

}  // namespace

// One variant's section; a null time key takes the best of the three free-cell times.
struct StatistikScrollView::Section {
    const char* titleKey;
    // How many suit icons stand beside the title; 0 draws none.
    int icons;
    // With easy set, the wins, score and time keys are not read, as those values come from
    // easyRecord; the played key still is.
    const char* winsKey;
    const char* playedKey;
    const char* scoreKey;
    const char* timeKey;
    bool totals;  // the first section: the lifetime rows follow
    bool easy = false;  // the Easy variant: its two-cell records are added (easyRecord)
};

struct StatistikScrollView::Row {
    const char* nameKey;
    // Already formatted as text, so counts, ratios and times share one row type.
    std::string value;
    float below;  // the row's y is R - below x h
    float nameSize = 14.f;
    float wrapWidth = 0.f;  // in h; 0 keeps the sized label's own
    engine::TextAlignment alignment = engine::TextAlignment::Left;
};

namespace {

// Must match the table in openStatistik. A larger number without a new entry would compile but
// leave a section full of null keys.
constexpr int kSectionCount = 5;

// The first section's time: the best of the three free-cell variants (not the Easy one's).
int bestFreeCellTime() { return statistik::bestTime(stored("OneCardTime"), stored("TwoCardTime"), stored("FourCardTime")); }

// An Easy win with 2 free cells is recorded under keys of its own, every other Easy win
// under the Easy section's: the section shows both.
statistik::Record easyRecord() {
    // Both groups list wins, score and time in that order; a swap would still compile and mix up
    // the figures.
    return statistik::combined({stored("yukonWins"), stored("yukonPunkte"), stored("yukonTime")},
                               {stored("TwoCardWinsModeTwo"), stored("TwoCardScoreModeTwo"), stored("TwoCardTimeModeTwo")});
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

StatistikScrollView* StatistikScrollView::createLayer() { return engine::initAutoreleased(new StatistikScrollView()); }

StatistikScrollView* StatistikScrollView::sharedInstance() { return g_instance; }

StatistikScrollView::~StatistikScrollView() {
    // A page that has been replaced by a newer one leaves the pointer alone.
    if (g_instance == this) g_instance = nullptr;
}

bool StatistikScrollView::init() {
    if (!Layer::init()) return false;
    g_instance = this;
    readScreenSize();
    // Needed first: the height reduction and the content height below are both multiplied by it.
    hdFactor = store().getBool("isHD") ? 2 : 1;
    const float h = static_cast<float>(hdFactor);
    heightReduction = kHeightReduction * h;
    scrollBarFactor = kScrollBarFactor;
    const std::string package = store().getString("GamePKGName");
    klondikeOrFreeCellFree = package == kVondrabel || package == app::kPackageId;

    // Only the width of the panel image is used. It gives the page the same horizontal middle as
    // the panel it is placed on; without the image the width is 0.
    panelTemplate = engine::Sprite::createWithSpriteFrameName(kPanelFrame);
    pw_ = panelTemplate ? panelTemplate->getContentSize().width : 0.f;

    scrollView = widgets::ScrollView::createVerticalPage(engine::Size(pw_, contentHeight()));
    if (!scrollView) return false;
    // The cast is unchecked: it relies on the vertical page's container being a colour layer.
    contentLayer = static_cast<engine::LayerColor*>(scrollView->getContainer());
    addChild(scrollView, 11);

    // Fills the content layer, so the scroll view and its container must be in place by now.
    openStatistik();
    schedule(&StatistikScrollView::updateScrollBar, kScrollBarInterval);
    return true;
}

void StatistikScrollView::readScreenSize() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    screenWidth = win.width;
    screenHeight = win.height;
}

// 860.8 at h = 1 and 1721.6 at h = 2. The scroll view is created with this height, and the
// sections are stacked down from near its top.
float StatistikScrollView::contentHeight() const {
    return kFullContentHeight * static_cast<float>(hdFactor) - heightReduction;
}

// --- build ------------------------------------------------------------------------------

void StatistikScrollView::refreshStatistikValues() {
    // Takes the shared label down ahead of the full rebuild and clears the pointer, so it is not
    // left pointing at a removed node.
    if (sharedLabel) {
        sharedLabel->removeFromParentAndCleanup(true);
        sharedLabel = nullptr;
    }
    openStatistik();
}

void StatistikScrollView::openStatistik() {
    // Removes every node of the previous build, so the pointers to them are dropped at once.
    // updateScrollBar checks for null and thus copes if no new bar can be made.
    contentLayer->removeAllChildrenWithCleanup(true);
    scrollBar = nullptr;
    sharedLabel = nullptr;
    names_.clear();
    addScrollBar();
    // The position in the table matters: addSection derives the height from the index. The first
    // entry has no time key and therefore shows the best free-cell time.
    const Section sections[kSectionCount] = {
        {"suitAll", 0, "AllWins", "playedGames", "AllScore", nullptr, true},
        {"suitOneFre", 1, "OneCardWins", "playedGamesOne", "OneCardScore", "OneCardTime", false},
        {"suitTwoFre", 2, "TwoCardWins", "playedGamesTwo", "TwoCardScore", "TwoCardTime", false},
        {"suitFourFre", 4, "FourCardWins", "playedGamesFour", "FourCardScore", "FourCardTime", false},
        {"suitEasy", 0, "yukonWins", "yukonPlayedGames", "yukonPunkte", "yukonTime", false, true},
    };
    for (int i = 0; i < kSectionCount; ++i) addSection(sections[i], i);
    scrollView->setTouchEnabled(true);
    sharedLabel = engine::LabelBMFont::create("", kBitmapFont);
    // Has to wait until all sections are built, since they collect the names it merges.
    mergeNamesIntoSharedLabel();
    if (sharedLabel) contentLayer->addChild(sharedLabel, 100);
    // Besides the layout this sets the scroll offset, so once the layout is ready a rebuild puts
    // the page back at its top.
    if (scene::MenuController* menu = scene::MenuController::sharedInstance())
        updateRotationNew(menu->orientationCode, menu->previousOrientationCode);
}

void StatistikScrollView::addScrollBar() {
    const float h = static_cast<float>(hdFactor);
    // Starts fully transparent; updateScrollBar brings it up while the page moves.
    scrollBar = engine::LayerColor::create(engine::Color4B{255, 255, 255, 0}, 1.5f * h, 40.f * h);
    if (!scrollBar) return;
    scrollBar->ignoreAnchorPointForPosition(false);
    scrollBar->setAnchorPoint({0.5f, 0.5f});
    scrollBar->setPosition(pw_ - 41.f * h, 801.f * h - heightReduction);
    contentLayer->addChild(scrollBar, 6);
}

// The title's y: R = base + 80h for the first section, base - 40h for the others; this
// edition moves sections 2 to 4 up by 20h per section after the first.
void StatistikScrollView::addSection(const Section& section, int i) {
    // At h = 1 the titles land at 831, 554, 417, 280 and 143. The first section is taller because
    // of its extra rows; from the second on the step is 157 - 20 = 137.
    const float h = static_cast<float>(hdFactor);
    const float base = 801.f * h - 157.f * h * static_cast<float>(i) - heightReduction;
    float r = i == 0 ? base + 80.f * h : base - 40.f * h;
    if (i >= 2) r += 20.f * h * static_cast<float>(i - 1);
    addTitle(section, r);
    addIcons(section.icons, r);

    // Read for the first section too, which shows the Easy score in a row of its own.
    const statistik::Record easy = easyRecord();
    const int wins = section.easy ? easy.wins : stored(section.winsKey);
    const int played = statistik::playedShown(stored(section.playedKey));
    const int score = section.easy ? easy.score : stored(section.scoreKey);
    // Three sources in order: the combined Easy record, the section's own key, or the best
    // free-cell time when there is no key.
    const int time = section.easy ? easy.time : section.timeKey ? stored(section.timeKey) : bestFreeCellTime();
    // Rows are 20h apart, starting 25h below the title. The ratio gets a wrap width so a long name
    // stays clear of its value.
    std::vector<Row> rows = {
        {"Won", number(wins), 25.f},
        {"Played", number(played), 45.f},
        {"Ratio", statistik::formatRatio(wins, played), 65.f, 14.f, 160.f},
        {"Score", number(score), 85.f},
    };
    if (section.totals) {
        // The average is taken from the stored number of games, not from the one prepared for
        // display above.
        const int totalMoves = stored("totalMoves");
        const int allPlayed = stored("playedGames");
        // The Easy score takes the slot at 105h, which is why the time stands at 125h here and at
        // 105h in the other sections.
        rows.push_back({"ScoreEasy", number(easy.score), 105.f});
        rows.push_back({"Time", statistik::formatTime(time), 125.f});
        rows.push_back({"totalTime", statistik::formatTime(stored("totalTime")), 145.f});
        rows.push_back({"totalMoves", number(totalMoves), 165.f});
        rows.push_back({"AvMoves", number(statistik::averageMoves(totalMoves, allPlayed)), 185.f, 12.f, 180.f});
        rows.push_back({"Siegesserie", number(stored("longestSiegesserie")), 205.f});
        rows.push_back({"noHintsWin", number(stored("tenWinsHints")), 225.f, 14.f, 180.f,
                        engine::TextAlignment::Center});
        rows.push_back({"noUndoWin", number(stored("fiveWinsUndo")), 245.f, 12.f, 180.f,
                        engine::TextAlignment::Center});
    } else {
        rows.push_back({"Time", statistik::formatTime(time), 105.f});
    }
    for (const Row& row : rows) addRow(row, r - row.below * h);
    // The last row is taken as the lowest, so rows must be added in order of growing distance. In
    // the first section the line lies 245 + 15 = 260h below the title; in the others it lies 120h
    // below.
    addSeparator(r - rows.back().below * h - 15.f * h);
}

engine::LabelBMFont* StatistikScrollView::addTitle(const Section& section, float r) {
    const float h = static_cast<float>(hdFactor);
    engine::LabelBMFont* title = widgets::SizedLabel::create(caption(section.titleKey), kBitmapFont, 17.f * h);
    // Without a label there is nothing to underline or merge, so the section goes on without a
    // title.
    if (!title) return nullptr;
    title->setAnchorPoint({0.f, 0.5f});
    title->setPosition(pw_ * 0.5f - 105.f * h, r);
    title->setColor(engine::Color3B{255, 255, 255});
    contentLayer->addChild(title, 1);
    names_.push_back(title);

    // The bounding box gives the width as drawn, scaling included, so the line is as long as the
    // visible text. The title is anchored at its left edge, so its x is also where the line
    // begins.
    engine::LayerColor* underline =
        engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, title->getBoundingBox().size.width, 1.25f * h);
    if (underline) {
        underline->setPosition(title->getPositionX(), r - 11.f * h);
        contentLayer->addChild(underline, 1);
    }
    return title;
}

// Icons from the right: pw/2 + 105h, + 90h, + 75h, + 60h. The frame comes with the card
// deck's sheet, so a page built before the first deal shows none.
void StatistikScrollView::addIcons(int count, float r) {
    if (!engine::SpriteFrameCache::shared().hasSpriteFrame(kIconFrame)) return;
    const float h = static_cast<float>(hdFactor);
    for (int k = 0; k < count; ++k) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kIconFrame);
        if (!icon) return;
        icon->setScale(0.25f);
        icon->setPosition(pw_ * 0.5f + (105.f - 15.f * static_cast<float>(k)) * h, r);
        contentLayer->addChild(icon, 0);
    }
}

void StatistikScrollView::addRow(const Row& row, float y) {
    const float h = static_cast<float>(hdFactor);
    // Makes and places one label at this row's height. Null is returned when creation fails, and
    // the row then lacks that half.
    auto label = [&](const std::string& text, float size, engine::TextAlignment alignment, engine::Vec2 anchor,
                     float x) {
        engine::LabelBMFont* node = widgets::SizedLabel::create(text, kBitmapFont, size * h, alignment);
        if (!node) return node;
        node->setAnchorPoint(anchor);
        node->setPosition(x, y);
        node->setColor(engine::Color3B{255, 255, 255});
        contentLayer->addChild(node, 1);
        return node;
    };
    engine::LabelBMFont* name =
        label(caption(row.nameKey), row.nameSize, row.alignment, {0.f, 0.5f}, pw_ * 0.5f - 100.f * h);
    // A wrap of 160 at h = 1 on a label scaled by 0.5 is set as 320, which is drawn 160 wide. A
    // scale of 0 is left out to avoid dividing by it.
    if (name) {
        // The wrap width is meant on screen, as the label is drawn scaled.
        if (row.wrapWidth > 0.f && name->getScaleX() > 0.f) name->setWidth(row.wrapWidth * h / name->getScaleX());
        names_.push_back(name);
    }
    // The value is anchored at its right edge, so values line up on the right and longer ones grow
    // towards the name. Values are not collected for the merge and stay labels of their own.
    label(row.value, 14.f, engine::TextAlignment::Left, {1.f, 0.5f}, pw_ * 0.5f + 110.f * h);
}

void StatistikScrollView::addSeparator(float y) {
    const float h = static_cast<float>(hdFactor);
    // About three quarters of the panel's width. At the smaller resolution it is cut to 0.666 of
    // it.
    float width = pw_ * 0.74f;
    if (hdFactor == 1) width *= 0.9f;
    engine::LayerColor* line = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, width, 0.5f * h);
    if (!line) return;
    line->setPosition(hdFactor == 2 ? 83.f : 50.f, y);
    contentLayer->addChild(line, 1);
}

void StatistikScrollView::mergeNamesIntoSharedLabel() {
    if (sharedLabel) {
        for (engine::LabelBMFont* label : names_) widgets::mergeGlyphs(label, sharedLabel);
    }
    // Cleared even when there is no shared label, so no pointers to labels outlast this build.
    names_.clear();
}

// --- layout -----------------------------------------------------------------------------

void StatistikScrollView::updateRotationNew(int, int) {
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu || !menu->layoutReady) return;
    readScreenSize();
    const float h = static_cast<float>(hdFactor);
    // The view is a window 240h high over the much taller content, starting 50h above the page's
    // origin.
    scrollView->setPosition(0.f, 50.f * h);
    scrollView->setViewSize({screenWidth, 240.f * h});
    // Scrolls to the top without animation. At h = 1 the offset is -(860.8 - 200) = -660.8, so the
    // content's upper edge sits 200 up in the 240 high window and the first title, at 831, appears
    // at about 170.
    scrollView->setContentOffset({0.f, -(contentLayer->getContentSize().height - 200.f * h)}, false);
}

// --- scroll bar -------------------------------------------------------------------------

void StatistikScrollView::updateScrollBar(float) {
    if (!scrollBar) return;
    // Held as a float so that a step below zero can be seen and clamped; in the byte the opacity
    // is stored in, it would wrap round to a bright bar.
    float o = scrollBar->getOpacity();
    // The bar brightens while the page is dragged or still gliding, stops at 229, and fades back
    // to 0 once the page rests.
    if (scrollView->dragging || scrollView->decelerating) {
        if (o < kScrollBarTop) o = static_cast<float>(static_cast<int>(o + kScrollBarStep));
        if (o > kScrollBarTop) o = 229.f;
    } else if (o > 0.f) {
        o = std::max(static_cast<float>(static_cast<int>(o - kScrollBarStep)), 0.f);
    }
    scrollBar->setOpacity(static_cast<std::uint8_t>(o));
    // The bar is a child of the content and moves with it, so it needs more than the content's own
    // way to travel in the window. At h = 1 and an offset of -660.8 it stands at 892.1 in the
    // content, which is 231.3 in the window; at offset 0 both are 0.
    scrollBar->setPositionY(-contentLayer->getPositionY() * scrollBarFactor);
}

// --- clip -------------------------------------------------------------------------------

engine::Rect StatistikScrollView::pageFrame() const {
    // The smallest upright rectangle around the view in world coordinates. All four corners are
    // needed because under a rotation any of them can become the leftmost or lowest.
    const engine::AffineTransform world = scrollView->nodeToWorldTransform();
    const engine::Size size = scrollView->getViewSize();
    const engine::Vec2 corners[] = {world.apply({0.f, 0.f}), world.apply({size.width, 0.f}),
                                    world.apply({0.f, size.height}), world.apply({size.width, size.height})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const engine::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// Codes 1 and 3 give a band across the full width, 2 and 4 one over the full height; any other
// code falls back to the view's real frame. At the smaller resolution and a height of 480, code 1
// shows y from 180 to 317 and code 3 from 160 to 297.
engine::Rect StatistikScrollView::clipRect(int orientationCode) const {
    const float w = screenWidth, hh = screenHeight;
    const bool hd = hdFactor == 2;
    switch (orientationCode) {
        case 1: return hd ? engine::Rect(0.f, hh / 2 - 180.f, w, 420.f) : engine::Rect(0.f, hh / 2 - 60.f, w, 137.f);
        case 2: return hd ? engine::Rect(w / 2 - 180.f, 0.f, 420.f, hh) : engine::Rect(w / 2 - 50.f, 0.f, 116.f, hh);
        case 3: return hd ? engine::Rect(0.f, hh / 2 - 240.f, w, 420.f) : engine::Rect(0.f, hh / 2 - 80.f, w, 137.f);
        case 4: return hd ? engine::Rect(w / 2 - 240.f, 0.f, 420.f, hh) : engine::Rect(w / 2 - 65.f, 0.f, 116.f, hh);
        default: return pageFrame();
    }
}

void StatistikScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) {
    // Leaving before the clip begins keeps begin and end paired.
    if (!isVisible()) return;
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    // Worked out at each drawing, so a new orientation takes effect without being stored here.
    // With no menu controller the code is 0, which selects the real frame.
    clip_.begin(clipRect(menu ? menu->orientationCode : 0));
    Layer::visit(renderer, parentWorld);
    // Ends the clip right after the children are drawn, so it does not reach nodes drawn later.
    clip_.end();
}

}  // namespace screens
