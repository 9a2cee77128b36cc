// Daily-challenge completion: the entry and crown of a won day, the trophy recount over the
// completion list, and what a bad record file or date leaves alone.

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/records/DailyRecords.h"
#include "scene/DailyCompletion.h"
#include "tests/wins/WinsFixture.h"

namespace {

using app::records::CompletedDay;
using scene::CalendarMonth;
using scene::DailyCompletion;
using Outcome = DailyCompletion::Outcome;
using winstest::WinsTest;

// Every day 1..last of a month, won on the day itself.
std::vector<CompletedDay> monthDays(int year, int month, int last) {
    // Dates are not checked here: `last` is taken as given, so a caller can build a full month or
    // one that stops short, as 28 days of a leap February do.
    std::vector<CompletedDay> days;
    for (int d = 1; d <= last; ++d) days.push_back({d, month, year, 12});
    return days;
}

// Keeps the order of the parts and any repeated day, which the duplicate-day case relies on.
std::vector<CompletedDay> joined(std::initializer_list<std::vector<CompletedDay>> parts) {
    std::vector<CompletedDay> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One row of the trophy count: the completed days, the month taken as the current one, and the
// number of complete months expected. Passing the month in keeps the result independent of the
// clock on the test machine.
struct MonthCase {
    const char* name;
    std::vector<CompletedDay> days;
    CalendarMonth thisMonth;
    int trophies;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of a dump of the struct's bytes.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

// The count has to go by distinct valid days, not by list length. Days 1 to 28 of February 2016
// plus a second 28 make 29 entries, as many as the month has days, yet give 0 trophies. In the
// last row February 2016 (29 of 29) and April 2018 (30 of 30) count, while December 2025 has 30 of
// 31 days, which leaves 2.
const MonthCase kMonthCases[] = {
    {"LeapFebruaryWithAll29Days", monthDays(2016, 2, 29), {2016, 3}, 1},
    {"LeapFebruaryWith28Days", monthDays(2016, 2, 28), {2016, 3}, 0},
    {"CommonFebruaryWith28Days", monthDays(2015, 2, 28), {2015, 3}, 1},
    {"DuplicateDayIsNoMissingDay", joined({monthDays(2016, 2, 28), {{28, 2, 2016, 0}}}), {2016, 3}, 0},
    {"DayThirtyOfFebruaryIsIgnored", joined({monthDays(2016, 2, 29), {{30, 2, 2016, 0}}}), {2016, 3}, 1},
    {"JanuaryBeforeTheFirstMonthNeverCounts", monthDays(2015, 1, 31), {2026, 5}, 0},
    {"OldWindowCountsWhateverTheClockSays", monthDays(2017, 12, 31), {2016, 6}, 1},
    {"MonthIn2026CountsOnceItHasCome", monthDays(2026, 2, 28), {2026, 3}, 1},
    {"MonthAfterTheCurrentOneDoesNotCount", monthDays(2026, 2, 28), {2026, 1}, 0},
    {"LeapFebruary2024NeedsDay29", monthDays(2024, 2, 28), {2026, 1}, 0},
    {"SeveralMonths", joined({monthDays(2016, 2, 29), monthDays(2018, 4, 30), monthDays(2025, 12, 30)}),
     {2026, 1}, 2},
};

// Needs no store or record files, since the function under test gets both its inputs as arguments;
// hence the plain GoogleTest base instead of the wins fixture.
class MonthTable : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthTable, CountsCompleteMonths) {
    EXPECT_EQ(DailyCompletion::countCompleteMonths(GetParam().days, GetParam().thisMonth), GetParam().trophies);
}

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Trophies, MonthTable, ::testing::ValuesIn(kMonthCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DailyCompletionTest : public WinsTest {
protected:
    // A failed ASSERT in a helper returns from the helper only: the test is marked as failed, but
    // its remaining lines still run.
    void select(int day, int month, int year) {
        ASSERT_TRUE(app::records::writeSelectedDate({day, month, year, 1, 1}).succeeded());
    }
    std::vector<CompletedDay> list() const {
        return app::records::readChallengesComplete();
    }
    // Raw bytes of the record, read past the record parser, so tests can compare a file before and
    // after a call. A file that cannot be opened gives an empty string.
    std::string fileText(const char* name) const {
        std::ifstream in(writable(std::string(name) + ".plist"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the file directly, without the record writer, which is how damaged content gets in.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    void writeText(const char* name, const std::string& text) const {
        std::ofstream(writable(std::string(name) + ".plist"), std::ios::binary) << text;
    }
    int crowns() const { return store().getInt("EwigKronen"); }
    int trophies() const { return store().getInt("totalTrophies"); }

    static constexpr CalendarMonth kMarch2016{2016, 3};
};

TEST_F(DailyCompletionTest, FirstWinOfTheDayCreatesTheListWithItsEntryAndACrown) {
    select(5, 3, 2016);
    EXPECT_FALSE(app::records::recordExists(app::records::kChallengesComplete));

    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(2, kMarch2016), Outcome::Recorded);
    EXPECT_EQ(list(), (std::vector<CompletedDay>{{5, 3, 2016, 12}}));
    EXPECT_EQ(crowns(), 1);
    // The flag is stored as a string element, so the raw text is checked as well as the parsed
    // list.
    EXPECT_NE(fileText(app::records::kChallengesComplete).find("<string>12</string>"), std::string::npos);
}

TEST_F(DailyCompletionTest, SameDayAgainAddsNoEntryAndNoCrown) {
    select(5, 3, 2016);
    ASSERT_EQ(DailyCompletion::calculateTotalTrophies(2, kMarch2016), Outcome::Recorded);
    // The second call passes 1 instead of 2 and still finds the entry: a day is matched by its
    // date, and the flag 12 from the first win stays.
    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(1, kMarch2016), Outcome::AlreadyRecorded);
    EXPECT_EQ(list(), (std::vector<CompletedDay>{{5, 3, 2016, 12}}));
    EXPECT_EQ(crowns(), 1);
}

TEST_F(DailyCompletionTest, PastDayIsAppendedWithFlagZero) {
    ASSERT_TRUE(app::records::writeChallengesComplete({{5, 3, 2016, 12}}).succeeded());
    select(1, 3, 2016);
    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(1, kMarch2016), Outcome::Recorded);
    // The new day goes to the end although its date is earlier; the list keeps the order of
    // recording, not of the calendar.
    EXPECT_EQ(list(), (std::vector<CompletedDay>{{5, 3, 2016, 12}, {1, 3, 2016, 0}}));
}

TEST_F(DailyCompletionTest, LastMissingDayOfFebruary2026EarnsATrophy) {
    std::vector<CompletedDay> days = monthDays(2026, 2, 28);
    // Index 13 is day 14, as the list starts at day 1. It is copied before the erase, which would
    // otherwise move day 15 into its place. The 27 days left match the 27 crowns set below, and
    // the win completes all 28.
    const CompletedDay last = days[13];
    days.erase(days.begin() + 13);
    ASSERT_TRUE(app::records::writeChallengesComplete(days).succeeded());
    store().setInt("EwigKronen", 27);
    select(last.day, 2, 2026);

    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(1, {2026, 3}), Outcome::Recorded);
    EXPECT_EQ(crowns(), 28);
    EXPECT_EQ(trophies(), 1);

    // An already recorded day still recounts.
    store().setInt("totalTrophies", 9);
    // The wrong total of 9 is replaced by 1, so the recount sets the total from the list rather
    // than adding to it.
    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(1, {2026, 3}), Outcome::AlreadyRecorded);
    EXPECT_EQ(trophies(), 1);
}

struct BadFile {
    const char* name;
    std::string text;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class CorruptList : public DailyCompletionTest, public ::testing::WithParamInterface<BadFile> {};

// With no previous generation the damaged file is set aside and a fresh list starts, so
// one damaged file never stops every later crown.
TEST_P(CorruptList, IsSetAsideAndAFreshListRecordsTheWin) {
    writeText(app::records::kChallengesComplete, GetParam().text);
    select(5, 3, 2016);
    store().setInt("EwigKronen", 4);

    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(2, kMarch2016), Outcome::Recorded);
    EXPECT_EQ(list(), (std::vector<CompletedDay>{{5, 3, 2016, 12}}));
    // The fresh list holds one day, yet the crowns go from 4 to 5: the counter is raised by one
    // and not derived from the list.
    EXPECT_EQ(crowns(), 5);
    const std::string aside = app::records::recordPath(app::records::kChallengesComplete) + ".corrupt-1";
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text);
    EXPECT_TRUE(log_.contains("has no good previous generation"));
}

// A good list rewritten and then damaged: the next win builds on the previous generation.
TEST_P(CorruptList, FallsBackToThePreviousGeneration) {
    ASSERT_TRUE(app::records::writeChallengesComplete({{1, 3, 2016, 12}}).succeeded());
    // The second write turns the first list into the previous generation. Day 2 exists only in the
    // file damaged next, so it is missing from the expected result, which holds days 1 and 5.
    ASSERT_TRUE(app::records::writeChallengesComplete({{1, 3, 2016, 12}, {2, 3, 2016, 0}}).succeeded());
    writeText(app::records::kChallengesComplete, GetParam().text);
    select(5, 3, 2016);

    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(2, kMarch2016), Outcome::Recorded);
    EXPECT_EQ(list(), (std::vector<CompletedDay>{{1, 3, 2016, 12}, {5, 3, 2016, 12}}));
    EXPECT_TRUE(log_.contains("using its previous generation"));
}

// Leaves the dict and plist elements open on purpose; whoever appends to it adds the value and the
// closing tags, or omits them to get a truncated file.
const std::string kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Array</key>";

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptList,
    ::testing::Values(BadFile{"Garbage", "\x01\x02not a property list"},
                      BadFile{"Truncated", kPlistHead + "<array><array><string>5</string>"},
                      BadFile{"EntryOfThreeStrings",
                              kPlistHead + "<array><array><string>5</string><string>3</string><string>2016</string>"
                                           "</array></array></dict></plist>"},
                      BadFile{"NoArrayKey", "<plist version=\"1.0\"><dict><key>Other</key><array/></dict></plist>"},
                      BadFile{"EmptyFile", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadDate {
    const char* name;
    std::optional<std::string> text;  // none: no file
};

void PrintTo(const BadDate& c, std::ostream* os) { *os << c.name; }

class BadSelectedDate : public DailyCompletionTest, public ::testing::WithParamInterface<BadDate> {};

// Takes text rather than numbers so that a file can hold what a number field could not, such as
// "x" or a year too large for a 32-bit int.
std::string selectedDateFile(std::initializer_list<const char*> values) {
    std::string text = kPlistHead + "<array>";
    for (const char* v : values) text += std::string("<string>") + v + "</string>";
    return text + "</array></dict></plist>";
}

TEST_P(BadSelectedDate, RecordsNothing) {
    ASSERT_TRUE(app::records::writeChallengesComplete({{1, 3, 2016, 0}}).succeeded());
    const std::string before = fileText(app::records::kChallengesComplete);
    if (GetParam().text) writeText(app::records::kSelectedDate, *GetParam().text);
    // One completed day makes no full month, so a recount would set this to 0. Finding 3
    // afterwards shows that no recount ran.
    store().setInt("totalTrophies", 3);

    EXPECT_EQ(DailyCompletion::calculateTotalTrophies(2, kMarch2016), Outcome::NoSelectedDate);
    EXPECT_EQ(fileText(app::records::kChallengesComplete), before);
    EXPECT_EQ(crowns(), 0);
    EXPECT_EQ(trophies(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, BadSelectedDate,
    ::testing::Values(BadDate{"Missing", std::nullopt}, BadDate{"Short", selectedDateFile({"5", "3", "2016"})},
                      BadDate{"February30", selectedDateFile({"30", "2", "2016", "1", "61"})},
                      BadDate{"February29OfACommonYear", selectedDateFile({"29", "2", "2026", "1", "60"})},
                      BadDate{"Month13", selectedDateFile({"5", "13", "2016", "1", "1"})},
                      BadDate{"DayZero", selectedDateFile({"x", "3", "2016", "1", "1"})},
                      BadDate{"HugeYear", selectedDateFile({"5", "3", "99999999999", "1", "1"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Files may grow to at most `bytes` while it lives; a larger write fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process, so it is ignored before the limit drops; only then
        // does an oversized write return an error. Just the soft limit is lowered, because an
        // unprivileged process can raise that again up to the hard limit.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the old handler returns, so the signal is never deadly while
        // the small limit holds.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(DailyCompletionTest, FailedWriteKeepsTheOldListAndGivesNoCrown) {
    ASSERT_TRUE(app::records::writeChallengesComplete({{1, 3, 2016, 0}}).succeeded());
    const std::string before = fileText(app::records::kChallengesComplete);
    select(5, 3, 2016);

    // Declared outside the block so that the checks run after the limit is gone. The limit covers
    // the whole process, including test output that is redirected to a file.
    Outcome outcome;
    {
        FileSizeLimit limit(before.size());  // the longer list no longer fits
        outcome = DailyCompletion::calculateTotalTrophies(2, kMarch2016);
    }
    EXPECT_EQ(outcome, Outcome::WriteFailed);
    EXPECT_EQ(fileText(app::records::kChallengesComplete), before);
    // A crown must not be left behind for a day that never reached the list.
    EXPECT_EQ(crowns(), 0);
}

}  // namespace
