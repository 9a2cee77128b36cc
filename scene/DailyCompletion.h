#pragma once
// The end of a won daily challenge: the day in "selectedDate" joins the completion list
// "challangesComplete" once, earns one crown ("EwigKronen") and the completed calendar
// months are recounted into "totalTrophies".

#include <vector>

#include "app/records/DailyRecords.h"

namespace scene {

struct CalendarMonth {
    int year = 0;
    int month = 0;  // 1-12
};

class DailyCompletion {
public:
    enum class Outcome {
        Recorded,         // new entry written, crown added, trophies recounted
        AlreadyRecorded,  // no entry, no crown; trophies recounted
        NoSelectedDate,   // "selectedDate" missing, short or not a real date: nothing done
        WriteFailed,      // the list could not be written: no crown, nothing else changed
    };

    // The first month that can earn a trophy (February 2015).
    static constexpr CalendarMonth kFirstTrophyMonth{2015, 2};
    // The last month of the old trophy window; months up to it always count.
    static constexpr CalendarMonth kOldLastTrophyMonth{2017, 12};

    DailyCompletion() = delete;

    // Records the won challenge of the selected day. dailyChallengeRunde 2 means it was
    // played on its own calendar day (flag "12"), else "0"; thisMonth is the current month.
    static Outcome calculateTotalTrophies(int dailyChallengeRunde, CalendarMonth thisMonth);

    // The months from kFirstTrophyMonth up to the later of thisMonth and kOldLastTrophyMonth
    // for each of whose days the list holds an entry.
    static int countCompleteMonths(const std::vector<app::records::CompletedDay>& days, CalendarMonth thisMonth);

    // The current month of the local calendar.
    static CalendarMonth currentMonth();
};

}  // namespace scene
