#pragma once
// The real daily-challenge calendar in the main scene (540 x 960), with the other side
// screens as the scene tests' stand-ins, on a clock the test sets; the records are
// written as fixtures before the calendar opens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/records/CalendarDate.h"
#include "app/records/DailyRecords.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "scene/SceneFixture.h"
#include "screens/DailyChallenge.h"

namespace screenstest {

// The local time of a date and hour in the time zone in force.
inline std::time_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Sets TZ for the test's lifetime and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

class DailyChallengeTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        screens::DailyChallenge::Factory::install(nullptr);  // the real calendar
        setToday(2026, 3, 18);
    }
    void TearDown() override {
        app::records::CalendarDate::setClock(nullptr);
        SceneTest::TearDown();
    }

    void setNow(std::time_t now) {
        app::records::CalendarDate::setClock([now] { return now; });
    }
    void setToday(int year, int month, int day, int hour = 12, int minute = 0) {
        setNow(localTime(year, month, day, hour, minute));
    }

    // Launches with the crowns given; startDay is day 1 of the start month (1-12).
    void launchWith(int startYear, int startMonth, const std::vector<app::records::CompletedDay>& days = {},
                    int crowns = 0, int startDayOfMonth = 1) {
        launchLoaded(540, 960, {{"EwigKronen", crowns}});
        ASSERT_NE(screen(), nullptr);
        ASSERT_TRUE(app::records::writeStartDay({startDayOfMonth, startMonth - 1, startYear - 1900}).succeeded());
        ASSERT_TRUE(app::records::writeChallengesComplete(days).succeeded());
    }

    static screens::DailyChallenge* screen() { return screens::DailyChallenge::sharedInstance(); }

    // Opens the calendar the player's way, from the play popup's challenge button (closing
    // the calendar opens the popup again).
    void openFromPopup() {
        if (!menu()->playPopupOpen) menu()->pushPlay(nullptr);
        stepSeconds(0.6f);
        tapOn(menu()->challengeItem);
        stepSeconds(0.3f);
        ASSERT_TRUE(screen()->isOpen());
    }

    // Taps the button and lets its pop-in effect end.
    void press(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapOn(node);
        stepSeconds(0.3f);
    }

    static engine::MenuItemSprite* cell(int day) { return screen()->dayCells.at(static_cast<size_t>(day - 1)); }

    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(frame));
    }

    // The whole "selectedDate" record, or nothing.
    static std::optional<app::records::SelectedDate> selectedDate() { return app::records::readSelectedDate(); }
};

}  // namespace screenstest
