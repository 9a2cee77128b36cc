/*
 * Derives local calendar dates from one replaceable clock, and works out month lengths and
 * weekdays. Whatever depends on the present goes through now, so setClock changes today and
 * selectedDateFor as well, while the leap-year and validity checks use only their arguments.
 */
#include "app/records/CalendarDate.h"

#include <utility>

namespace app::records {
namespace {

// Holds an empty function until setClock installs one; now takes empty to mean the system clock.
CalendarDate::Clock& clock() {
    static CalendarDate::Clock installed;
    return installed;
}

std::tm localNow() {
    const std::time_t moment = CalendarDate::now();
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

}  // namespace

void CalendarDate::setClock(Clock replacement) { clock() = std::move(replacement); }

std::time_t CalendarDate::now() { return clock() ? clock()() : std::time(nullptr); }

LocalDate CalendarDate::today() {
    const std::tm local = localNow();
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

// 1900 divides by 100 but not by 400, so it is no leap year; 2000 is.
bool CalendarDate::leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CalendarDate::daysInMonth(int year, int month) {
    constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && leapYear(year) ? 29 : kLengths[month - 1];
}

bool CalendarDate::realDate(int day, int month, int year) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    return day >= 1 && day <= daysInMonth(year, month);
}

int CalendarDate::firstWeekday(int year, int month) {
    std::tm noon{};
    noon.tm_mday = 1;
    noon.tm_mon = month - 1;
    noon.tm_year = year - 1900;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    // mktime fills in tm_wday from the date fields: March 2017 gives 3, a Wednesday.
    std::mktime(&noon);
    return noon.tm_wday;
}

SelectedDate CalendarDate::selectedDateFor(int day, int month, int year) {
    std::tm local = localNow();
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 1;
    // Normalising with the daylight-saving flag of now can shift the hour for a day across a clock
    // switch.
    std::mktime(&local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_yday + 1};
}

}  // namespace app::records
