#pragma once
// The daily-challenge calendar: a month grid in which every day from the start day up to
// today can be selected and played as its own fixed deal. Completed days carry a crown
// (a big one when won on the day itself), a month whose every day is complete shows the
// trophy, and the reward button shows the grid of card backs that crowns unlock.
//
// Created once at load stage two as a child of the main scene; the panel is built each
// time the calendar opens or changes month and removed, with every node it made, when it
// closes. The calendar's own fields hold the selection; "selectedDate" is written only
// when the selected day is played.
//
// In the comments h is the HD factor; pw and ph are the panel image's width and height,
// in whose (unscaled) coordinates the panel's children are placed.
//
// Tests may install another maker through Factory; createLayer then makes that instead.

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace engine {
class LabelBMFont;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace engine

namespace screens {

class DailyChallenge : public engine::Layer {
public:
    using Factory = ScreenFactory<DailyChallenge>;
    // A new layer (autoreleased), or null when its init fails.
    static DailyChallenge* createLayer();
    // The layer made last, while it lives.
    static DailyChallenge* sharedInstance();

    // Card back k (1-9) is locked while the crowns are below this.
    static constexpr int crownThreshold(int k) { return 10 * (k - 3); }

    bool init() override;

    virtual bool isOpen() const { return calendarPanel != nullptr; }
    virtual void openDailyChallenge();
    virtual void pushCloseDailyChallenge(engine::Ref* sender);
    virtual void pushCloseRewards(engine::Ref* sender);
    // Relayout for the design size now; nothing until the main scene's layout is ready.
    virtual void updateRotationNew(int orientationCode, int previousOrientationCode);

    void pushDayFeld(engine::Ref* sender);
    void pushPlay(engine::Ref* sender);
    void pushMonthBack(engine::Ref* sender);
    void pushMonthForward(engine::Ref* sender);
    void pushCloseDailyChallengeBack(engine::Ref*) {}
    void pushReward(engine::Ref* sender);
    void pushSelectCardBack(engine::Ref* sender);

    engine::Sprite* calendarPanel = nullptr;
    engine::LabelBMFont* selectedDateLabel = nullptr;
    engine::LabelBMFont* challengeTextLabel = nullptr;
    engine::LabelBMFont* challengePlayLabel = nullptr;
    engine::MenuItemSprite* monthBackItem = nullptr;
    engine::MenuItemSprite* monthForwardItem = nullptr;
    engine::Menu* calendarMenu = nullptr;
    engine::LayerColor* rewardLayer = nullptr;
    std::string monthName;
    std::string selectedDateText;
    std::string monthTitleText;
    std::array<std::string, 6> challengeTexts;
    engine::MenuItemSprite* challengePlayItem = nullptr;
    engine::MenuItemSprite* rewardItem = nullptr;
    engine::MenuItemSprite* calendarCloseItem = nullptr;
    int shownMonth = 0, shownYear = 0;
    int selectedDay = 0;
    int firstWeekday = 0;
    int monthCrownCount = 0;
    int crownCount = 0;
    float layoutHeight = 0.f, layoutWidth = 0.f;
    int hdFactor = 1;
    int daysInShownMonth = 0;
    int startMonth = 0, startYear = 0;
    int todayMonth = 0, todayYear = 0;
    int startDayOfMonth = 1;
    int todayDay = 0;
    std::uint8_t autoSelectToday = 0;
    std::uint8_t silentSelect = 0;
    // The month and year of the selected day (the shown month may have changed since).
    int selectedMonth = 0, selectedYear = 0;

    // What the panel was built with, for tests and the host: the day cells (day > 0) in
    // grid order, the trophy, both counters; the reward grid's tiles 1-9.
    std::array<engine::MenuItemSprite*, 31> dayCells{};
    std::array<engine::Sprite*, 31> dayCrowns{};
    std::array<engine::LabelBMFont*, 31> dayLabels{};
    engine::Sprite* trophySprite = nullptr;
    engine::LabelBMFont* monthCounterLabel = nullptr;
    engine::LabelBMFont* crownCounterLabel = nullptr;
    std::array<engine::MenuItemSprite*, 9> cardBackTiles{};
    std::array<engine::LabelBMFont*, 9> cardBackCounts{};
    std::array<float, 9> cardBackPercentages{};
    engine::MenuItemSprite* rewardCloseItem = nullptr;
    engine::MenuItemSprite* rewardBackdropItem = nullptr;

protected:
    DailyChallenge() = default;
    ~DailyChallenge() override;

private:
    void setDatum();
    void calculateDayThings();
    void deriveMonthData();
    void createDailyChallenge();
    void removePanel();
    void forgetPanelNodes();
    void switchMainSceneInput(bool on);
    float panelScale() const;
    engine::Vec2 cellPosition(int column, int row) const;
    engine::LabelBMFont* addLabel(engine::Node* parent, const std::string& content, float size, int z,
                                  const engine::Vec2& at);
    engine::MenuItemSprite* addCaptionedButton(const char* frame, void (DailyChallenge::*handler)(engine::Ref*),
                                               const std::string& caption, float size, engine::LabelBMFont** label);
    void buildPanelFrame();
    void buildFixedElements();
    void buildArrows();
    void buildWeekdayHeader();
    bool buildDayCells();
    void buildDayCell(int day, int column, int row, bool completed, bool big);
    void buildCounters();
    void buildTrophy(bool allDone);
    void buildBottomButtons();
    void popInButtons();

    float rewardScale() const;
    void buildRewardChrome();
    void buildRewardTile(int column, int row);
    void buildRewardClose();
    void forgetRewardNodes();
};

}  // namespace screens
