/*
 * Shows a month calendar of daily challenges and starts the daily game for the chosen date.
 * Opening it fixes today's date, the first playable date and the shown month, then builds one
 * panel whose nodes hang below calendarPanel; a non-null calendarPanel means the calendar is open.
 * Turning a month discards that panel and builds a new one, so whatever must outlast it (shown
 * month, selected date, selected text) is kept in members and not in nodes. Tapping a day only
 * records the selection. Playing stores the date first, closes the calendar, and then asks the
 * MenuController for the game. The main scene's input is switched off on opening and on again on
 * closing.
 */
#include "screens/DailyChallenge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/records/CalendarDate.h"
#include "app/records/DailyRecords.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "settings/Settings.h"
#include "widgets/ScrollMenu.h"
#include "widgets/SizedLabel.h"

namespace screens {
namespace {

using app::records::CalendarDate;

constexpr const char* kFont = "arial.fnt";
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first because a firstWeekday of 0 puts day 1 in column 1; reordering these names
// without changing the day formula in buildDayCells() would label the columns wrongly.
constexpr const char* kWeekdays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
// Text keys, spelled as the lookup expects them. init() indexes this array by the size of
// challengeTexts, so it needs at least that many entries.
constexpr const char* kChallengeKeys[] = {"challangeOne",  "challangeTwo", "challangeThree",
                                          "challangeFour", "challangeFive", "challangeSix"};
constexpr int kPastDay = 1;   // "dailyChallengeRunde" of a past day's challenge
constexpr int kToday = 2;     // ... of today's
// The wonOnTheDay value of a completed day that earns the big crown; any other value gives the
// small one.
constexpr int kOnTheDayFlag = 12;

// Not an owner: it is set when a layer is created and cleared by that layer's destructor.
DailyChallenge* g_instance = nullptr;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }
std::string text(const char* key) { return app::LocalizedString::create(key); }

// (year, month) as one ordered number.
int monthIndex(int year, int month) { return year * 12 + (month - 1); }

// Accepts null, because a button whose image cannot be made is left null by the builders. Opacity
// is set in both directions, so enabling an item also undoes an earlier dimming.
void enableItem(engine::MenuItem* item, bool enabled, std::uint8_t disabledOpacity) {
    if (!item) return;
    item->setEnabled(enabled);
    item->setOpacity(enabled ? 255 : disabledOpacity);
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

DailyChallenge* DailyChallenge::createLayer() {
    // A layer supplied by the factory is registered here; on the other path init() does the
    // registering.
    if (DailyChallenge* made = Factory::make()) return g_instance = made;
    return engine::initAutoreleased(new DailyChallenge());
}

// Null until a layer exists and again after the registered one is destroyed, so callers have to
// check.
DailyChallenge* DailyChallenge::sharedInstance() { return g_instance; }

DailyChallenge::~DailyChallenge() {
    // The comparison matters when a newer layer has already registered itself: destroying the
    // older one must not clear the newer one's entry.
    if (g_instance == this) g_instance = nullptr;
}

bool DailyChallenge::init() {
    if (!Layer::init()) return false;
    g_instance = this;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    layoutHeight = design.height;
    layoutWidth = design.width;
    // Offsets in the builders are written for the non-HD size and multiplied by this factor, so
    // 153 becomes 306 in HD.
    hdFactor = store().getBool("isHD") ? 2 : 1;
    for (size_t i = 0; i < challengeTexts.size(); ++i) challengeTexts[i] = text(kChallengeKeys[i]);
    return true;
}

// --- opening ------------------------------------------------------------------------------

void DailyChallenge::openDailyChallenge() {
    // A second call while the calendar is open does nothing; otherwise a second panel would be
    // stacked on the first and the pointers to the first would be lost.
    if (calendarPanel) return;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    const int code = menu ? menu->orientationCode : 1;
    // For orientation codes 2 and 4 the window's width and height change places. Without a
    // MenuController the code counts as 1, so nothing is swapped.
    const bool swapped = code == 2 || code == 4;
    layoutHeight = swapped ? design.width : design.height;
    layoutWidth = swapped ? design.height : design.width;
    // Has to be set before the panel is built: the day cell for today consumes it and selects
    // itself.
    autoSelectToday = 1;
    // Must precede createDailyChallenge(), which reads the shown month, the date limits and the
    // selected text set here.
    setDatum();
    createDailyChallenge();
    if (scene::MenuController* m = scene::MenuController::sharedInstance()) {
        if (m->getHideForGameEngine()) m->pushHide(this);
    }
    switchMainSceneInput(false);
}

// A "startDay" that cannot be read is rebuilt (see DailyRecords); the calendar then starts
// with what it answers.
void DailyChallenge::setDatum() {
    const app::records::StartDay start = app::records::readOrRebuildStartDay();
    startDayOfMonth = start.day;
    // The stored start counts months from 0 and years from 1900, while the calendar uses 1 to 12
    // and full years: month 0 and year 125 become January 2025.
    startMonth = start.month + 1;
    startYear = start.yearsSince1900 + 1900;
    const app::records::LocalDate today = CalendarDate::today();
    shownMonth = todayMonth = selectedMonth = today.month;
    shownYear = todayYear = selectedYear = today.year;
    selectedDay = todayDay = today.day;
    // Comes after the shown month is set and before the next line, which needs the monthName it
    // produces.
    deriveMonthData();
    selectedDateText = std::to_string(todayDay) + ". " + monthName;
}

// Everything here follows from shownYear and shownMonth and must be recomputed when either
// changes. shownMonth has to lie in 1 to 12 already, since it indexes kMonthNames.
void DailyChallenge::deriveMonthData() {
    firstWeekday = CalendarDate::firstWeekday(shownYear, shownMonth);
    monthName = kMonthNames[shownMonth - 1];
    monthTitleText = monthName + " " + std::to_string(shownYear);
    daysInShownMonth = CalendarDate::daysInMonth(shownYear, shownMonth);
}

// --- month navigation -----------------------------------------------------------------------

void DailyChallenge::pushMonthBack(engine::Ref*) {
    // May leave 0 here, just as the forward step may leave 13; calculateDayThings() wraps the
    // value before it is used. The arrows are disabled at the first and the current month, which
    // keeps the steps within that range.
    --shownMonth;
    calculateDayThings();
}

void DailyChallenge::pushMonthForward(engine::Ref*) {
    ++shownMonth;
    calculateDayThings();
}

// Carries a single step over the year's end: back from January 2025 gives month 0, which becomes
// December 2024. Then the panel is rebuilt for the new month. The selected date is left alone, so
// paging through months does not change what would be played.
void DailyChallenge::calculateDayThings() {
    if (shownMonth < 1) {
        shownMonth = 12;
        --shownYear;
    } else if (shownMonth > 12) {
        shownMonth = 1;
        ++shownYear;
    }
    deriveMonthData();
    removePanel();
    createDailyChallenge();
    sound("Button");
}

// --- selecting and playing ------------------------------------------------------------------

void DailyChallenge::pushDayFeld(engine::Ref* sender) {
    // The cell carries its data itself: itemValue holds the day number as text and itemFlag
    // whether it is completed, both filled in by buildDayCell().
    auto* cell = dynamic_cast<engine::MenuItem*>(sender);
    if (!cell) return;
    if (!silentSelect) sound("Button");
    // One-shot flag: it mutes only the automatic selection during building, and the next real tap
    // sounds again.
    silentSelect = 0;
    selectedDay = std::atoi(cell->itemValue.c_str());
    // Copied from the shown month, because the user may page on to another month before pressing
    // play.
    selectedMonth = shownMonth;
    selectedYear = shownYear;
    selectedDateText = cell->itemValue + ". " + monthName;
    if (selectedDateLabel) selectedDateLabel->setString(selectedDateText);
    if (challengePlayLabel) challengePlayLabel->setString(text(cell->itemFlag == 1 ? "complete" : "play"));
}

void DailyChallenge::pushPlay(engine::Ref* sender) {
    sound("Button");
    // Taken from the selection members, not from the label or a cell, so it holds even when the
    // selected day's month is no longer shown.
    const app::records::SelectedDate date = CalendarDate::selectedDateFor(selectedDay, selectedMonth, selectedYear);
    // The daily game's crown is given for this date: it starts only once the date is stored.
    if (!app::records::writeSelectedDate(date).succeeded()) {
        engine::log("DailyChallenge: \"selectedDate\" could not be written; the daily game does not start");
        return;
    }
    // Closing removes the panel and gives input back to the main scene before the new game is
    // requested. The selection members survive this.
    pushCloseDailyChallenge(sender);
    const app::records::LocalDate today = CalendarDate::today();
    // Today is read afresh instead of using todayDay, so a calendar left open past midnight
    // compares with the real date: yesterday's selection then counts as a past day.
    const int kind = app::records::LocalDate{date.day, date.month, date.year} == today ? kToday : kPastDay;
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    // Written before the game is requested, and again after pushCHallengeGame() and after
    // pushCancel(), so that the key ends up holding this kind whatever those calls do to it.
    store().setInt("dailyChallengeRunde", kind);
    if (!menu) return;
    menu->pushCHallengeGame(sender);
    // A layer that found no daily deal plays an ordinary game and stays one.
    const game::GameEngine* play = game::GameEngine::sharedInstance();
    if (!play || !play->dailyRound) return;
    store().setInt("dailyChallengeRunde", kind);
    menu->pushCancel(sender);
    store().setInt("dailyChallengeRunde", kind);
}

// --- closing --------------------------------------------------------------------------------

void DailyChallenge::pushCloseDailyChallenge(engine::Ref* sender) {
    // Makes a repeated close harmless: without an open panel the menu calls below would run a
    // second time and act on the main scene.
    if (!calendarPanel) return;
    sound("Button");
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
        menu->setbackblackButtonOpacity(0.5f);
        menu->pushPlay(sender);
        menu->pushHide(sender);
    }
    removePanel();
    // The counterpart of the switch-off in openDailyChallenge(); leaving it out would keep the
    // main scene unresponsive after closing.
    switchMainSceneInput(true);
    if (settings::Settings* frame = settings::Settings::sharedInstance()) frame->showSettings(false);
}

void DailyChallenge::removePanel() {
    if (calendarPanel) calendarPanel->removeFromParentAndCleanup(true);
    // Must follow the removal at once, since the members still point at nodes that went with the
    // panel.
    forgetPanelNodes();
}

void DailyChallenge::forgetPanelNodes() {
    // A null here is what lets the calendar be opened again. The other members are cleared with it
    // because the builders and pushDayFeld() treat non-null as usable; a new node member that
    // belongs to the panel has to be added to this list.
    calendarPanel = nullptr;
    selectedDateLabel = challengeTextLabel = challengePlayLabel = nullptr;
    monthBackItem = monthForwardItem = nullptr;
    calendarMenu = nullptr;
    challengePlayItem = rewardItem = calendarCloseItem = nullptr;
    dayCells.fill(nullptr);
    dayCrowns.fill(nullptr);
    dayLabels.fill(nullptr);
    trophySprite = nullptr;
    monthCounterLabel = crownCounterLabel = nullptr;
}

// Off while the calendar is open: the main scene's own touches, its hide button and the
// play layer's touches.
void DailyChallenge::switchMainSceneInput(bool on) {
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
        menu->setTouchEnabled(on);
        if (menu->hideButton) menu->hideButton->setEnabled(on);
    }
    if (game::GameEngine* play = game::GameEngine::sharedInstance()) play->setTouchEnabled(on);
}

// --- building the panel ---------------------------------------------------------------------

float DailyChallenge::panelScale() const {
    // HD uses one scale for both orientations. Otherwise a landscape layout gets 0.51 and a
    // portrait or square one 0.59, so layoutHeight and layoutWidth must be current before this is
    // called.
    if (hdFactor == 2) return 0.923f;
    return layoutHeight < layoutWidth ? 0.51f : 0.59f;
}

engine::LabelBMFont* DailyChallenge::addLabel(engine::Node* parent, const std::string& content, float size, int z,
                                              const engine::Vec2& at) {
    engine::LabelBMFont* label = widgets::SizedLabel::create(content, kFont, size, engine::TextAlignment::Center);
    // Callers have to expect null; a label that was made is already attached to its parent on
    // return.
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

engine::MenuItemSprite* DailyChallenge::addCaptionedButton(const char* frame,
                                                           void (DailyChallenge::*handler)(engine::Ref*),
                                                           const std::string& caption, float size,
                                                           engine::LabelBMFont** label) {
    // The button comes back without a parent, and the caller has to put it in a menu. The caption
    // is a child of the button, so it moves and scales along. When the button cannot be made, the
    // label output is not touched.
    engine::MenuItemSprite* button = engine::MenuItemImage::createWithFrameNames(frame, frame, this, handler);
    if (!button) return nullptr;
    const float h = static_cast<float>(hdFactor);
    const engine::Size s = button->getContentSize();
    engine::LabelBMFont* made = addLabel(button, caption, size * h, 1, {s.width * 0.5f, s.height * 0.5f + 2.f * h});
    if (made) made->setColor(engine::Color3B(255, 255, 255));
    if (label) *label = made;
    return button;
}

void DailyChallenge::createDailyChallenge() {
    // The order below matters. The frame comes first, as the other parts attach to it. The fixed
    // elements precede the day cells, because selecting today writes to their date and play
    // labels. The cells precede the counters and the trophy, which use the month's count and the
    // returned completion. The button effect comes last, when its items exist.
    buildPanelFrame();
    if (!calendarPanel) return;
    buildFixedElements();
    buildArrows();
    // A negative stored total is shown as 0.
    crownCount = std::max(0, store().getInt("EwigKronen"));
    buildWeekdayHeader();
    const bool allDone = buildDayCells();
    buildCounters();
    buildTrophy(allDone);
    buildBottomButtons();
    popInButtons();
}

void DailyChallenge::buildPanelFrame() {
    calendarPanel = engine::Sprite::createWithSpriteFrameName("StatisticPopUp.png");
    if (!calendarPanel) {
        engine::log("DailyChallenge: the panel image is missing; the calendar does not open");
        return;
    }
    // The panel image itself is fully transparent; its content size is still the base for placing
    // everything on it.
    calendarPanel->setOpacity(0);
    calendarPanel->setScale(panelScale());
    calendarPanel->setPosition(layoutWidth * 0.5f, layoutHeight * 0.5f + 5.f * static_cast<float>(hdFactor));
    addChild(calendarPanel, 10);
}

void DailyChallenge::buildFixedElements() {
    const float h = static_cast<float>(hdFactor);
    const float scale = panelScale();
    const engine::Size p = calendarPanel->getContentSize();
    const float cx = p.width * 0.5f, cy = p.height * 0.5f;

    // The backdrop swallows taps beside the panel; it is no button, so it never darkens.
    if (auto* backdrop = engine::MenuItemImage::createWithFrameNames("BackBlackButton.png", "BackBlackButton.png", this,
                                                                     &DailyChallenge::pushCloseDailyChallengeBack)) {
        backdrop->setCascadeOpacityEnabled(true);
        // 153 of 255 is 60 percent opacity. The menu is added at z -1, below the panel's other
        // children.
        backdrop->setOpacity(153);
        backdrop->setScale(5.21f);
        backdrop->setPosition(cx, cy);
        engine::Menu* menu = engine::Menu::create(backdrop);
        menu->setPosition(0.f, 0.f);
        calendarPanel->addChild(menu, -1);
    }
    if (auto* header = engine::Sprite::createWithSpriteFrameName("HeaderBackgroundStat.png")) {
        header->setScaleX(0.79f);
        header->setScaleY(0.72f);
        header->setPosition(cx, cy + 153.f * h);
        calendarPanel->addChild(header, 1);
    }
    if (engine::LabelBMFont* title = addLabel(calendarPanel, text("challengeB"), 20.f * h, 1, {cx, cy + 160.f * h})) {
        title->setWidth(p.width * scale * 0.8f / title->getScale());
        title->setVisible(false);
    }
    for (float dy : {157.f, -33.f, -136.f}) {
        auto* separator = engine::Sprite::createWithSpriteFrameName("trennlinie.png");
        if (!separator) continue;
        separator->setOpacity(127);
        separator->setScaleX(0.77f);
        separator->setScaleY(0.5f);
        separator->setPosition(cx, cy + dy * h);
        separator->setVisible(false);
        calendarPanel->addChild(separator, 6);
    }
    // Shows the text kept from the last selection, so the chosen date stays readable after the
    // month is turned.
    selectedDateLabel = addLabel(calendarPanel, selectedDateText, 22.f * h, 7, {cx, cy - 61.f * h});
    challengeTextLabel = addLabel(calendarPanel, challengeTexts[0], 11.f * h, 7, {cx, cy - 75.f * h});
    if (challengeTextLabel) challengeTextLabel->setVisible(false);
    // Only created and placed here; buildArrows() adds it to the menu it shares with the two
    // arrows.
    challengePlayItem =
        addCaptionedButton("ButtonBackgroundBlue.png", &DailyChallenge::pushPlay, text("play"), 25.f, &challengePlayLabel);
    if (challengePlayItem) {
        challengePlayItem->setScale(1.04f);
        challengePlayItem->setPosition(cx, cy - 102.f * h);
    }
    if (auto* monthBackground = engine::Sprite::createWithSpriteFrameName("ChallengeBG.png")) {
        const float base = hdFactor == 2 ? 1.f : (layoutHeight > layoutWidth ? 0.66f : 0.56f);
        // Dividing by the panel's scale cancels what the child inherits from it: in HD 1 / 0.923
        // on a panel scaled by 0.923 appears at scale 1, in portrait 0.66 / 0.59 appears at 0.66.
        // The arrows, weekday names and day cells use the same trick.
        monthBackground->setScale(base / scale);
        monthBackground->setPosition(cx, cy + 35.f * h);
        calendarPanel->addChild(monthBackground, 1);
    }
    // One line: the longest title ("September 2026") fits between the trophy and the arrows.
    addLabel(calendarPanel, monthTitleText, 16.f * h, 7, {cx - 15.f * h, cy + 153.f * h});
}

void DailyChallenge::buildArrows() {
    const float h = static_cast<float>(hdFactor);
    const float scale = panelScale();
    const engine::Size p = calendarPanel->getContentSize();
    const float cx = p.width * 0.5f, cy = p.height * 0.5f;
    monthBackItem = engine::MenuItemImage::createWithFrameNames("nextMonth.png", "nextMonth.png", this,
                                                                &DailyChallenge::pushMonthBack);
    monthForwardItem = engine::MenuItemImage::createWithFrameNames("nextMonth.png", "nextMonth.png", this,
                                                                   &DailyChallenge::pushMonthForward);
    if (monthBackItem) {
        monthBackItem->setCascadeOpacityEnabled(true);
        monthBackItem->setScale(1.f / scale);
        monthBackItem->setPosition(cx + 66.f * h, cy + 153.f * h);
        // Back is possible only while the shown month lies after the start month. With a start in
        // December 2024 (index 24299), January 2025 (24300) can go back and December cannot. The
        // forward arrow is limited by today's month in the same way.
        enableItem(monthBackItem, monthIndex(startYear, startMonth) < monthIndex(shownYear, shownMonth), 127);
    }
    if (monthForwardItem) {
        monthForwardItem->setCascadeOpacityEnabled(true);
        monthForwardItem->setScale(1.f / scale);
        // Both arrows use one image, and the negative x scale mirrors this one. It must come after
        // setScale(), which would overwrite it.
        monthForwardItem->setScaleX(-1.f / scale);
        monthForwardItem->setPosition(cx + 96.f * h, cy + 153.f * h);
        enableItem(monthForwardItem, monthIndex(shownYear, shownMonth) < monthIndex(todayYear, todayMonth), 127);
    }
    std::vector<engine::MenuItem*> items;
    // Buttons that could not be created are left out of the menu.
    for (engine::MenuItemSprite* item : {challengePlayItem, monthBackItem, monthForwardItem})
        if (item) items.push_back(item);
    calendarMenu = widgets::ScrollMenu::createWithArray(items);
    calendarMenu->setPosition(0.f, 0.f);
    calendarPanel->addChild(calendarMenu, 6);
}

engine::Vec2 DailyChallenge::cellPosition(int column, int row) const {
    const float h = static_cast<float>(hdFactor);
    const engine::Size p = calendarPanel->getContentSize();
    // Columns run from 1 to 7 and rows downward from 1, where row 1 stands for the header and rows
    // 2 to 7 for the weeks. Column 1 lies 85 units left of the centre, and row 2 lies 133 - 39 =
    // 94 units above it, each times the HD factor.
    return {p.width * 0.5f - 114.f * h + 29.f * h * static_cast<float>(column),
            p.height * 0.5f + 133.f * h - 19.5f * h * static_cast<float>(row)};
}

void DailyChallenge::buildWeekdayHeader() {
    const float h = static_cast<float>(hdFactor);
    const float y = calendarPanel->getContentSize().height * 0.5f + 109.f * h + (store().getBool("isHD") ? 0.f : 10.f * h);
    for (int column = 1; column <= 7; ++column) {
        engine::LabelBMFont* label =
            addLabel(calendarPanel, kWeekdays[column - 1], 7.5f * h, 7, {cellPosition(column, 1).x, y});
        if (label) label->setScale(label->getScale() / panelScale());
    }
}

// Returns whether every day of the shown month is completed.
bool DailyChallenge::buildDayCells() {
    const std::vector<app::records::CompletedDay> days = app::records::readChallengesComplete();
    // Counted anew for each build, so it covers the shown month only.
    monthCrownCount = 0;
    bool allDone = true;
    // Six week rows are enough for any month: at most 6 leading blanks plus 31 days make 37 of the
    // 42 cells.
    for (int row = 2; row <= 7; ++row) {
        for (int column = 1; column <= 7; ++column) {
            // Values of 0 or less are the blanks before the 1st. With firstWeekday 3, the first
            // row runs from -2 to 4, so day 1 falls in column 4, and day 31 lands in row 6, column
            // 6.
            const int day = column + 7 * (row - 2) - firstWeekday;
            bool completed = false, big = false;
            if (day > 0 && day <= daysInShownMonth) {
                for (const app::records::CompletedDay& entry : days) {
                    if (entry.day != day || entry.month != shownMonth || entry.year != shownYear) continue;
                    completed = true;
                    // One entry won on the day itself is enough for the big crown, wherever it
                    // stands in the list.
                    big = big || entry.wonOnTheDay == kOnTheDayFlag;
                    ++monthCrownCount;
                }
                // Days still to come count as not completed too, so the current month cannot be
                // reported as done early.
                if (!completed) allDone = false;
            }
            buildDayCell(day, column, row, completed, big);
            // Ends the grid at the last day, so no cells are built behind it.
            if (day == daysInShownMonth) return allDone;
        }
    }
    return allDone;
}

void DailyChallenge::buildDayCell(int day, int column, int row, bool completed, bool big) {
    const float scale = panelScale();
    const engine::Vec2 at = cellPosition(column, row);
    const char* frame = completed ? "SelectedChallenge.png" : "NotSelectedChallenge.png";
    engine::MenuItemSprite* cell =
        engine::MenuItemImage::createWithFrameNames(frame, frame, this, &DailyChallenge::pushDayFeld);
    if (!cell) return;
    // pushDayFeld() reads these two values, so they have to be set before the automatic selection
    // at the end of this method calls it.
    cell->itemFlag = completed ? 1 : 0;
    cell->itemValue = std::to_string(day);
    cell->setCascadeOpacityEnabled(true);
    cell->setScale(1.f / scale * (hdFactor == 1 ? 0.65f : 1.f));
    cell->setPosition(at);
    engine::Menu* menu = widgets::ScrollMenu::createAtOrigin(cell);
    calendarPanel->addChild(menu, 1);

    engine::LabelBMFont* label =
        addLabel(calendarPanel, std::to_string(day), hdFactor == 2 ? 20.f : 9.f, 7, at);
    if (label) {
        label->setScale(label->getScale() / scale);
        // On a completed day the crown drawn at the same place takes over from the number.
        label->setVisible(!completed);
    }
    if (day <= 0) {
        cell->setVisible(false);
        if (label) label->setVisible(false);
        // Leaves before the index is computed: day 0 or below would give an index outside the
        // arrays.
        return;
    }
    const size_t index = static_cast<size_t>(day - 1);
    dayCells[index] = cell;
    dayLabels[index] = label;
    if (completed) {
        dayCrowns[index] = engine::Sprite::createWithSpriteFrameName(big ? "BigChallengeCrown.png" : "ChallengeCrown.png");
        if (dayCrowns[index]) {
            dayCrowns[index]->setPosition(at);
            calendarPanel->addChild(dayCrowns[index], 6);
        }
    }
    // Only the start month and the current month need a day check, as the arrows do not lead
    // beyond them. With a start on the 10th, days 1 to 9 of that month are dimmed and cannot be
    // tapped.
    const bool beforeStart = shownYear == startYear && shownMonth == startMonth && day < startDayOfMonth;
    const bool afterToday = shownYear == todayYear && shownMonth == todayMonth && day > todayDay;
    if (beforeStart || afterToday) {
        enableItem(cell, false, 12);
        if (label) label->setColor(engine::Color3B(55, 55, 55));
    }
    // Comparing the day number alone is enough, because the flag is set only on opening, when the
    // shown month is today's. It is cleared here, so later month changes do not move the selection
    // back to today.
    if (autoSelectToday && day == todayDay) {
        silentSelect = 1;
        autoSelectToday = 0;
        pushDayFeld(cell);
    }
}

void DailyChallenge::buildCounters() {
    const float h = static_cast<float>(hdFactor);
    const engine::Size p = calendarPanel->getContentSize();
    const float y = p.height * 0.5f - (hdFactor == 2 ? 24.f : 26.f) * h;
    monthCounterLabel = addLabel(calendarPanel, text("Monat") + "   " + std::to_string(monthCrownCount), 10.f * h, 7,
                                 {p.width * 0.5f - 74.f * h, y});
    // Anchored at its left edge, while the total on the other side is anchored at its right edge,
    // so longer numbers grow toward the middle and not out of the panel.
    if (monthCounterLabel) monthCounterLabel->setAnchorPoint({0.f, 0.5f});
    crownCounterLabel = addLabel(calendarPanel, std::to_string(crownCount) + "   " + text("Ewig"), 10.f * h, 7,
                                 {p.width * 0.5f + 74.f * h, y});
    if (crownCounterLabel) crownCounterLabel->setAnchorPoint({1.f, 0.5f});
}

void DailyChallenge::buildTrophy(bool allDone) {
    const float h = static_cast<float>(hdFactor);
    trophySprite = engine::Sprite::createWithSpriteFrameName(allDone ? "Trophy.png" : "noTrophy.png");
    if (!trophySprite) return;
    if (!allDone) trophySprite->setOpacity(89);
    trophySprite->setScale(1.15f);
    const engine::Size p = calendarPanel->getContentSize();
    trophySprite->setPosition(p.width * 0.5f - 99.f * h, p.height * 0.5f + 154.5f * h);
    calendarPanel->addChild(trophySprite, 6);
}

void DailyChallenge::buildBottomButtons() {
    const float h = static_cast<float>(hdFactor);
    const engine::Size p = calendarPanel->getContentSize();
    const float cx = p.width * 0.5f, y = p.height * 0.5f - 160.f * h;
    // No label is requested for either button, as these captions do not change while the panel
    // exists.
    rewardItem = addCaptionedButton("ButtonBackgroundGreenSmall.png", &DailyChallenge::pushReward, text("reward"), 19.f,
                                    nullptr);
    calendarCloseItem = addCaptionedButton("ButtonBackgroundRedSmall.png", &DailyChallenge::pushCloseDailyChallenge,
                                           text("close"), 19.f, nullptr);
    std::vector<engine::MenuItem*> items;
    // Each button has its own offset from the centre, so if one is missing the other keeps its
    // place.
    for (auto [item, dx] : {std::pair{rewardItem, -58.f}, std::pair{calendarCloseItem, 58.f}}) {
        if (!item) continue;
        item->setScale(0.89f);
        item->setPosition(cx + dx * h, y);
        items.push_back(item);
    }
    engine::Menu* menu = widgets::ScrollMenu::createWithArray(items);
    menu->setPosition(0.f, 0.f);
    calendarPanel->addChild(menu, 6);
}

void DailyChallenge::popInButtons() {
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu) return;
    for (engine::Node* item : {static_cast<engine::Node*>(monthBackItem), static_cast<engine::Node*>(monthForwardItem),
                               static_cast<engine::Node*>(challengePlayItem), static_cast<engine::Node*>(rewardItem),
                               static_cast<engine::Node*>(calendarCloseItem)})
        menu->startButtonEffect(item, 0.05f);
}

// --- layout -----------------------------------------------------------------------------

void DailyChallenge::updateRotationNew(int, int) {
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    // Before the main scene's layout is ready nothing is changed. The two arguments are ignored,
    // and the size is taken from the director as it stands.
    if (!menu || !menu->layoutReady) return;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    layoutHeight = design.height;
    layoutWidth = design.width;
    if (calendarPanel) {
        // The same formula as in buildPanelFrame(); change both together, or the panel will jump
        // on the first rotation. The children are placed relative to the panel and move with it.
        calendarPanel->setPosition(layoutWidth * 0.5f, layoutHeight * 0.5f + 5.f * static_cast<float>(hdFactor));
        calendarPanel->setScale(panelScale());
    }
    // Handled apart from the panel, since either of the two may exist without the other.
    if (rewardLayer) {
        rewardLayer->setPosition(layoutWidth * 0.5f, layoutHeight * 0.5f);
        rewardLayer->setScale(rewardScale());
    }
}

}  // namespace screens
