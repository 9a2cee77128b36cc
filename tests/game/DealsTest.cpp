/*
 * Checks the tables of fixed and extended deals and the two providers that choose from them. The
 * date and settings doubles feed the providers chosen inputs, and the deal they hand out is
 * compared with the static table accessors. The last test writes each deal as a text board and
 * asks the external fc-solve program whether it can be won.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "MemorySettings.h"
#include "deals/WinAbleGames.h"
#include "deals/WinningGames.h"

using deals::Deal;
using deals::WinAbleGames;
using deals::WinningGames;

namespace {

class FixedDate : public deals::SelectedDateSource {
public:
    // nullopt stands for no selected date; tests set this before calling getGame.
    std::optional<std::vector<std::string>> record;
    std::optional<std::vector<std::string>> selectedDate() override { return record; }
};

// The day of the year is the fifth field, index 4; the other fields stay the same in each case.
std::vector<std::string> dateWithDay(const std::string& day) { return {"3", "2", "2024", "1", day}; }

// The first-game deal sits at index 0, so daily deal i is at index i + 1.
std::vector<Deal> fixedDeals() {
    std::vector<Deal> all = {WinAbleGames::firstGameDeal()};
    for (int i = 0; i < WinAbleGames::kDailyDeals; ++i) all.push_back(WinAbleGames::dailyDeal(i));
    return all;
}

// A deal is a flat list of rank and suit pairs, both counted from 1, dealt in turn across eight
// columns. A deal starting 9, 3, 3, 4 puts 9H in the first column and 3D in the second. Card 8
// goes back to the first column, so the first four columns get seven cards and the rest six.
std::string boardOf(const Deal& d) {
    static const char* ranks = "A23456789TJQK";
    static const char* suits = "CSHD";
    std::string columns[8];
    for (int k = 0; k < 52; ++k) {
        std::string& col = columns[k % 8];
        if (!col.empty()) col += ' ';
        col += ranks[static_cast<int>(d[2 * k]) - 1];
        col += suits[static_cast<int>(d[2 * k + 1]) - 1];
    }
    std::string board;
    for (const std::string& c : columns) board += c + "\n";
    return board;
}

// False means only that no win was shown: a failed temporary file, a failed pipe or a search that
// hits the iteration limit gives the same answer as an unwinnable deal.
bool solverWins(const Deal& d) {
    char path[] = "/tmp/fcboardXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    const std::string board = boardOf(d);
    const bool written = write(fd, board.data(), board.size()) == static_cast<ssize_t>(board.size());
    close(fd);
    std::string out;
    if (written) {
        const std::string cmd = std::string("fc-solve --freecells-num 4 --max-iters 200000 ") + path + " 2>/dev/null";
        // pclose runs at the end of this block and waits for the solver, so the board file is
        // removed only after the solver has ended.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
        char buf[4096];
        while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    }
    std::remove(path);
    return out.find("This game is solveable.") != std::string::npos;
}

}  // namespace

TEST(DealsTest, AllFixedAndExtendedDealsAreDistinctFullPermutations) {
    std::vector<Deal> all = fixedDeals();
    // One first-game deal plus 32 daily deals.
    ASSERT_EQ(all.size(), 33u);
    // Extended deals are numbered from 1, not 0.
    for (int n = 1; n <= WinningGames::kDeals; ++n) all.push_back(WinningGames::deal(n));
    std::set<Deal> distinct;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(deals::isCompleteDeal(all[i])) << "deal " << i;
        distinct.insert(all[i]);
    }
    EXPECT_EQ(distinct.size(), all.size());
}

TEST(DealsTest, FirstGameDealBeginsAsTabulated) {
    FixedDate date;
    WinAbleGames provider(date);
    const Deal* deal = provider.getGame(true);
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(std::vector<float>(deal->begin(), deal->begin() + 6), (std::vector<float>{9, 3, 3, 4, 13, 1}));
    EXPECT_EQ(std::vector<float>(deal->end() - 2, deal->end()), (std::vector<float>{1, 3}));  // Ah last
}

TEST(DealsTest, DayOfYearSelectsTheDailyDeal) {
    struct Case {
        const char* day;
        int deal;
    };
    // The deal is the day modulo 32: 32 gives 0, and 366 = 11 * 32 + 14 gives 14. Leading spaces,
    // a plus sign and trailing letters are accepted, so "  40xyz" reads as 40 and gives 8.
    for (const Case& c : {Case{"1", 1}, Case{"31", 31}, Case{"32", 0}, Case{"33", 1}, Case{"366", 14},
                          Case{"  40xyz", 8}, Case{"+64", 0}}) {
        FixedDate date;
        date.record = dateWithDay(c.day);
        WinAbleGames provider(date);
        const Deal* deal = provider.getGame(false);
        ASSERT_NE(deal, nullptr) << c.day;
        // The contents are compared before the next getGame call, which refills the same buffer.
        EXPECT_EQ(*deal, WinAbleGames::dailyDeal(c.deal)) << c.day;
        // The provider hands out its one buffer each time.
        EXPECT_EQ(provider.getGame(true), deal);
    }
}

TEST(DealsTest, NoDailyDealWithoutAUsableDate) {
    // In turn: no date, a record too short to have a day, days outside 1 to 366, text with no
    // number, and a number too large for an integer.
    std::vector<std::optional<std::vector<std::string>>> records = {
        std::nullopt, std::vector<std::string>{"3", "2", "2024", "1"}, dateWithDay("0"), dateWithDay("-5"),
        dateWithDay("367"), dateWithDay("abc"), dateWithDay("99999999999999999999")};
    for (const auto& record : records) {
        FixedDate date;
        date.record = record;
        WinAbleGames provider(date);
        EXPECT_EQ(provider.getGame(false), nullptr);
    }
}

TEST(DealsTest, WinningGamesDrawsAndRepeatsTheLastDeal) {
    gametest::MemorySettings settings;
    platform::Rand48 rng(5);
    WinningGames provider(settings, rng);
    EXPECT_EQ(*provider.getGame(false), Deal{});  // nothing drawn yet: the zeroed buffer

    // Copied by value, since later calls write into the provider's buffer.
    const Deal drawn = *provider.getGame(true);
    // The draw stores its number under this key, and getGame(false) looks the deal up again from
    // it.
    const int n = settings.getInt("LastWinningGame");
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 300);
    EXPECT_EQ(drawn, WinningGames::deal(n));
    EXPECT_EQ(*provider.getGame(false), drawn);

    settings.setInt("LastWinningGame", 301);
    EXPECT_EQ(*provider.getGame(false), drawn);  // out of range writes nothing
    EXPECT_EQ(WinningGames::deal(1), *deals::parseDeal(WinningGames::kTable[0]));
}

TEST(DealsTest, SolverWinsEveryExtendedDeal) {
    // The shell's exit status tells whether the solver is on the path; without it the test is
    // skipped, not failed.
    if (std::system("command -v fc-solve >/dev/null 2>&1") != 0) GTEST_SKIP() << "fc-solve is not installed";
    for (int n = 1; n <= WinningGames::kDeals; ++n) EXPECT_TRUE(solverWins(WinningGames::deal(n))) << "deal " << n;
    // The first-game deal (0) and the 32 daily deals (1-32) are dealt as fixed games: each one
    // must be winnable.
    const std::vector<Deal> fixed = fixedDeals();
    for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_TRUE(solverWins(fixed[i])) << "fixed deal " << i;
}
