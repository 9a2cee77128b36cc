#pragma once
// The daily-challenge records: property-list files "<name>.plist" in the writable directory,
// each a dictionary whose key "Array" holds decimal strings ("%d"), or for
// "challangesComplete" one list of four such strings per completed day. Writes are handed to
// the writer thread, which replaces the file atomically; until then reads answer the handed
// bytes, and the returned PendingWrite tells whether the write succeeded once it is made.
// Reads validate the layout and answer nothing for a file they cannot use, which they never
// overwrite.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Writer.h"

namespace app::records {

inline constexpr const char* kStartDay = "startDay";
inline constexpr const char* kSelectedDate = "selectedDate";
inline constexpr const char* kChallengesComplete = "challangesComplete";

// The writable directory + name + ".plist".
std::string recordPath(const char* name);
// Where the last good content of a record is kept when it is rewritten.
std::string previousGenerationPath(const char* name);
bool recordExists(const char* name);

// "startDay": the first calendar day offered, ["1", month 0-11, years since 1900].
struct StartDay {
    int day = 1;
    int month = 0;           // 0 is January
    int yearsSince1900 = 0;  // 117 for 2017
    bool operator==(const StartDay&) const = default;
};
// The first day of the month of the local date now.
StartDay startDayOfCurrentMonth();
engine::PendingWrite writeStartDay(const StartDay& start);
std::optional<StartDay> readStartDay();
// The start day, or when it cannot be read, day 1 of the earliest completed month (else of
// the current month), written back.
StartDay readOrRebuildStartDay();

// "selectedDate": the calendar day last selected, [day, month 1-12, full year, hour,
// day of the year 1-366].
struct SelectedDate {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int dayOfYear = 0;
    bool operator==(const SelectedDate&) const = default;
};
engine::PendingWrite writeSelectedDate(const SelectedDate& date);
std::optional<SelectedDate> readSelectedDate();

// One entry of "challangesComplete": [day, month 1-12, full year, 12 when won on the day
// itself else 0].
struct CompletedDay {
    int day = 0;
    int month = 0;
    int year = 0;
    int wonOnTheDay = 0;
    bool operator==(const CompletedDay&) const = default;
};
engine::PendingWrite writeChallengesComplete(const std::vector<CompletedDay>& days);
// A missing file, or one that cannot be read and has no good previous generation, reads
// as an empty list.
std::vector<CompletedDay> readChallengesComplete();

}  // namespace app::records
