#pragma once
// Calendar arithmetic of the daily challenge on the local time zone: the Gregorian month
// lengths, the weekday of a month's first day and the "selectedDate" record of a day.
// "Now" comes from a clock that tests may replace.

#include <ctime>
#include <functional>

#include "app/records/DailyRecords.h"

namespace app::records {

struct LocalDate {
    int day = 0;
    int month = 0;  // 1-12
    int year = 0;   // full year
    bool operator==(const LocalDate&) const = default;
};

class CalendarDate {
public:
    using Clock = std::function<std::time_t()>;

    CalendarDate() = delete;

    // Replaces the clock; null restores the system clock.
    static void setClock(Clock clock);
    static std::time_t now();
    // The local date of now.
    static LocalDate today();

    static bool leapYear(int year);
    // 28 to 31; month 1-12.
    static int daysInMonth(int year, int month);
    static bool realDate(int day, int month, int year);
    // 0 = Sunday to 6 = Saturday, of the 1st of the month (1-12). Taken at noon, so neither
    // the hour of now nor a daylight-saving switch moves it.
    static int firstWeekday(int year, int month);
    // The record of a selected day: the local time of now (with its daylight-saving flag)
    // moved to the day at 1 o'clock and normalised.
    static SelectedDate selectedDateFor(int day, int month, int year);
};

}  // namespace app::records
