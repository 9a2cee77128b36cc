/*
 * Records a won daily challenge and derives the trophy count from the stored list of completed
 * days. calculateTotalTrophies reads the selected day, adds it to the list if it is new, writes
 * the list, and only then adds the crown and recounts. The trophy total is computed afresh from
 * the whole list each time, while the crowns are a running counter, so the check for an existing
 * entry is what keeps a day from earning two.
 */
#include "scene/DailyCompletion.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "app/records/CalendarDate.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"

namespace scene {
namespace {

using app::records::CompletedDay;

constexpr int kOnTheDayFlag = 12;
constexpr int kPlayedOnTheDay = 2;  // "dailyChallengeRunde" of a challenge played on its day

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

using app::records::CalendarDate;

bool realDate(int day, int month, int year) { return CalendarDate::realDate(day, month, year); }
int daysInMonth(int year, int month) { return CalendarDate::daysInMonth(year, month); }

// Months as one ordered number.
int monthIndex(CalendarMonth m) { return m.year * 12 + (m.month - 1); }

bool sameDay(const CompletedDay& entry, int day, int month, int year) {
    return entry.day == day && entry.month == month && entry.year == year;
}

std::optional<app::records::SelectedDate> selectedDay() {
    const std::optional<app::records::SelectedDate> date = app::records::readSelectedDate();
    if (!date) {
        engine::log("DailyCompletion: \"selectedDate\" is missing or unreadable; the win is not recorded");
        return std::nullopt;
    }
    // An unreal date would take up a place in the list and earn a crown, yet countCompleteMonths
    // would never count it.
    if (!realDate(date->day, date->month, date->year)) {
        engine::log("DailyCompletion: \"selectedDate\" holds no real date (%d.%d.%d); the win is not recorded",
                    date->day, date->month, date->year);
        return std::nullopt;
    }
    return date;
}

void recountTrophies(const std::vector<CompletedDay>& days, CalendarMonth thisMonth) {
    store().setInt("totalTrophies", DailyCompletion::countCompleteMonths(days, thisMonth));
}

void addCrown() {
    const int crowns = store().getInt("EwigKronen");
    // Stops at INT_MAX, where adding one would overflow.
    store().setInt("EwigKronen", crowns == INT_MAX ? crowns : crowns + 1);
}

}  // namespace

DailyCompletion::Outcome DailyCompletion::calculateTotalTrophies(int dailyChallengeRunde, CalendarMonth thisMonth) {
    const auto date = selectedDay();
    if (!date) return Outcome::NoSelectedDate;

    // An unreadable list falls back to its previous generation or starts afresh.
    std::vector<CompletedDay> days = app::records::readChallengesComplete();

    // Compares the date alone and ignores the flag, so replaying a day does not change how its
    // first win was stored.
    const bool recorded = std::any_of(days.begin(), days.end(), [&](const CompletedDay& entry) {
        return sameDay(entry, date->day, date->month, date->year);
    });
    if (!recorded) {
        const int flag = dailyChallengeRunde == kPlayedOnTheDay ? kOnTheDayFlag : 0;
        days.push_back({date->day, date->month, date->year, flag});
        // The crown follows the stored list: wait for the writer once per won daily challenge.
        if (!app::records::writeChallengesComplete(days).succeeded()) {
            engine::log("DailyCompletion: \"challangesComplete\" could not be written; no crown");
            return Outcome::WriteFailed;
        }
        addCrown();
    }
    // Runs for a day already recorded too, which brings "totalTrophies" back in line with the
    // list.
    recountTrophies(days, thisMonth);
    return recorded ? Outcome::AlreadyRecorded : Outcome::Recorded;
}

int DailyCompletion::countCompleteMonths(const std::vector<CompletedDay>& days, CalendarMonth thisMonth) {
    // Both ends are inclusive: February 2015 is 2015 * 12 + 1 = 24181 and December 2017 is 24215.
    const int first = monthIndex(kFirstTrophyMonth);
    // With thisMonth at May 2016 the window still reaches December 2017; with March 2020 it
    // reaches March 2020.
    const int last = std::max(monthIndex(thisMonth), monthIndex(kOldLastTrophyMonth));

    std::set<std::tuple<int, int, int>> seen;  // each day counts once, however often listed
    std::map<std::pair<int, int>, int> daysPerMonth;
    for (const CompletedDay& entry : days) {
        // The month lookup and the count below rely on real dates; an entry for 31 April would
        // otherwise help to fill April.
        if (!realDate(entry.day, entry.month, entry.year)) continue;
        const int index = monthIndex({entry.year, entry.month});
        if (index < first || index > last) continue;
        if (!seen.emplace(entry.year, entry.month, entry.day).second) continue;
        ++daysPerMonth[{entry.year, entry.month}];
    }

    int complete = 0;
    for (const auto& [month, count] : daysPerMonth) {
        // Equality is enough because the days are real and distinct, so count cannot exceed the
        // month's length. April needs 30 different days; with 29 it earns nothing.
        if (count == daysInMonth(month.first, month.second)) ++complete;
    }
    return complete;
}

CalendarMonth DailyCompletion::currentMonth() {
    const app::records::LocalDate today = CalendarDate::today();
    return {today.year, today.month};
}

}  // namespace scene
