// The calendar across daylight-saving changes in a time zone that has them.

#include "screens/DailyChallengeFixture.h"

namespace screenstest {
namespace {

using app::records::SelectedDate;

// At 00:30 in summer a winter month's 1st, and at 23:30 in winter a summer month's 1st,
// keep their weekday.
TEST_F(DailyChallengeTest, TheFirstWeekdayIgnoresTheHourAndTheSeasonOfNow) {
    const TimeZone berlin("Europe/Berlin");
    setToday(2026, 7, 15, 0, 30);
    launchWith(2026, 1);
    openFromPopup();
    EXPECT_EQ(screen()->firstWeekday, 3);  // 1 July 2026: Wednesday
    for (int i = 0; i < 6; ++i) press(screen()->monthBackItem);
    EXPECT_EQ(screen()->monthTitleText, "January 2026");
    EXPECT_EQ(screen()->firstWeekday, 4);  // Thursday
    press(screen()->calendarCloseItem);

    setToday(2026, 11, 10, 23, 30);
    openFromPopup();
    EXPECT_EQ(screen()->firstWeekday, 0);  // 1 November 2026: Sunday
    for (int i = 0; i < 4; ++i) press(screen()->monthBackItem);
    EXPECT_EQ(screen()->monthTitleText, "July 2026");
    EXPECT_EQ(screen()->firstWeekday, 3);
}

struct AcrossCase {
    int nowMonth, nowDay, nowHour;
    int shownBack;  // months back from today's
    int day;
    SelectedDate written;
};

TEST_F(DailyChallengeTest, ADaySelectedAcrossADaylightSavingChangeKeepsItsDay) {
    const TimeZone berlin("Europe/Berlin");
    const AcrossCase cases[] = {
        {11, 10, 23, 4, 1, {1, 7, 2026, 2, 182}},   // winter now, a summer day
        {7, 15, 0, 4, 29, {29, 3, 2026, 0, 88}},    // the spring switch day itself
        {7, 15, 0, 4, 1, {1, 3, 2026, 0, 60}},      // summer now, a winter day
        {10, 25, 12, 0, 25, {25, 10, 2026, 2, 298}},  // the autumn switch day, now after it
    };
    launchWith(2026, 1);
    for (const AcrossCase& c : cases) {
        setToday(2026, c.nowMonth, c.nowDay, c.nowHour, 30);
        openFromPopup();
        for (int i = 0; i < c.shownBack; ++i) press(screen()->monthBackItem);
        press(cell(c.day));
        press(screen()->challengePlayItem);
        EXPECT_EQ(selectedDate(), c.written) << c.day << "." << c.nowMonth;
        stepSeconds(1.f);
    }
}

}  // namespace
}  // namespace screenstest
