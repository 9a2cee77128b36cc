// The values the statistics page derives from the stored counters.

#include <gtest/gtest.h>

#include <climits>

#include "screens/StatistikValues.h"

namespace screenstest {
namespace {

using namespace screens::statistik;

// A played count of zero or less gives "0.0%" even when wins are stored, as in 3 of -5. The ratio
// is formatted from the clamped and from the raw count, so formatRatio must guard itself and not
// rely on playedShown.
TEST(StatistikValues, RatioNeverDividesByZeroOrANegativeCount) {
    struct Case {
        int wins, played;
        const char* shown;
    } cases[] = {
        {0, 0, "0.0%"}, {3, 0, "0.0%"}, {3, 4, "75.0%"}, {1, 3, "33.3%"}, {3, -5, "0.0%"}, {4, 4, "100.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " of " << c.played);
        EXPECT_EQ(formatRatio(c.wins, playedShown(c.played)), c.shown);
        EXPECT_EQ(formatRatio(c.wins, c.played), c.shown);
    }
    EXPECT_EQ(playedShown(-5), 0);
    EXPECT_EQ(playedShown(12), 12);
}

// 4503 seconds are 75 * 60 + 3 and show as "75:03". Seconds have two digits, and a negative time
// shows as zero.
TEST(StatistikValues, TimesShowWholeMinutesThatDoNotWrapAtAnHour) {
    struct Case {
        int seconds;
        const char* shown;
    } cases[] = {{0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {4503, "75:03"}, {-30, "0:00"}};
    for (const Case& c : cases) EXPECT_EQ(formatTime(c.seconds), c.shown) << c.seconds;
}

// Zero stands for no recorded time, so a plain minimum would be wrong: 100, 0 and 50 give 50. Zero
// comes back when all three are zero.
TEST(StatistikValues, BestTimeIsTheSmallestTimeThatIsNotZero) {
    struct Case {
        int one, two, four, best;
    } cases[] = {
        {0, 95, 80, 80}, {0, 0, 0, 0}, {30, 95, 80, 30}, {100, 0, 50, 50}, {0, 70, 0, 70}, {90, 0, 0, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bestTime(c.one, c.two, c.four), c.best) << c.one << ", " << c.two << ", " << c.four;
}

TEST(StatistikValues, CombinedRecordsAddWinsAndKeepTheBests) {
    struct Case {
        // Fields are wins, score and time. In the first row wins add up to 3, the higher score 70
        // stays and so does the shorter time 45. A time of zero never beats a real one, as the
        // last three rows show.
        Record a, b, combined;
    } cases[] = {
        {{1, 40, 100}, {2, 70, 45}, {3, 70, 45}},
        {{0, 0, 0}, {1, 20, 90}, {1, 20, 90}},
        {{1, 20, 90}, {0, 0, 0}, {1, 20, 90}},
        {{INT_MAX, 5, 10}, {3, 1, 0}, {INT_MAX, 5, 10}},  // a tampered count does not wrap
    };
    for (const Case& c : cases) {
        const Record r = combined(c.a, c.b);
        EXPECT_EQ(r.wins, c.combined.wins);
        EXPECT_EQ(r.score, c.combined.score);
        EXPECT_EQ(r.time, c.combined.time);
    }
}

// Integer division drops the fraction: 1000 / 7 gives 142 and 21 / 2 gives 10. A played count of 0
// or -3 yields 0 instead of dividing.
TEST(StatistikValues, AverageMovesAreTruncatedAndZeroWithoutPlayedGames) {
    struct Case {
        int moves, played, average;
    } cases[] = {{1000, 7, 142}, {999, 1000, 0}, {0, 7, 0}, {1000, 0, 0}, {1000, -3, 0}, {21, 2, 10}};
    for (const Case& c : cases) EXPECT_EQ(averageMoves(c.moves, c.played), c.average) << c.moves << " / " << c.played;
}

}  // namespace
}  // namespace screenstest
