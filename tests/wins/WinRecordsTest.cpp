// Win statistics: the keys a sequence of wins leaves, the check value and its reset, and
// what reaches the games services in which order.

#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "scene/WinRecords.h"
#include "tests/wins/WinsFixture.h"

namespace {

using gpgtest::Control;
using scene::WinRecords;
using scene::WonGame;
using winstest::WinsTest;

using Keys = std::map<std::string, int>;

// Every int key the bookkeeping may touch; a key not expected must read 0.
const std::vector<std::string> kAllKeys = {
    "OneCardWins", "OneCardScore", "OneCardTime", "TwoCardWins", "TwoCardScore", "TwoCardTime",
    "FourCardWins", "FourCardScore", "FourCardTime", "OneCardWinsModeTwo", "OneCardScoreModeTwo",
    "OneCardTimeModeTwo", "TwoCardWinsModeTwo", "TwoCardScoreModeTwo", "TwoCardTimeModeTwo",
    "FourCardWinsModeTwo", "FourCardScoreModeTwo", "yukonWins", "yukonPunkte", "yukonTime", "AllWins",
    "AllScore", "AllWinsCheck", "firstWinOneSuit", "firstWinTwoSuit", "firstWinFourSuit",
    "allWinsAchievements", "Siegesserie", "longestSiegesserie", "EwigKronen", "totalTrophies"};

// One win to record. The suffix travels with the points: "$" and " $" mark money scoring, and a
// row that leaves it out gets the empty default. Points may be negative.
struct Win {
    int freeCells;
    bool easy;
    int points;
    int seconds;
    std::string suffix = "";
};

// A row of the table: the wins are recorded one after the other into the same store, and the keys
// are compared once at the end. The package goes into the stored "GamePKGName", the bundle into
// each recorded game; every row gives the same value for both. "expected" lists only keys that
// must not read 0.
struct WinCase {
    const char* name;
    std::string package;
    std::string bundle;
    std::vector<Win> wins;
    Keys expected;
};

// GoogleTest finds this overload through the namespace of WinCase, so it has to stay beside the
// struct. A failing row then prints its name instead of the raw bytes of the parameter.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

// The package name selects the rules under test: the same Easy win with one cell goes to the yukon
// keys under kFreeCell but to the "OneCard...ModeTwo" keys under kSpider.
constexpr const char* kKlondike = "at.qvl.Vondrabel";
constexpr const char* kSpider = "at.qvl.Kelmarrow";
constexpr const char* kFreeCell = winstest::kFreeCellPackage;

// The check value in each row is AllWins + AllScore + the wins, times and scores of the three
// plain cell counts. For the first row that is 1 + 80 + 1 + 205 + 80 = 367. The ModeTwo, yukon,
// first-win and "allWinsAchievements" keys stay out of the sum, which is why an Easy win raises it
// by 1 only, through AllWins. Best scores keep the maximum and best times the minimum: yukon wins
// of 30 points in 50 s and 20 points in 40 s leave 30 and 40.
const WinCase kWinCases[] = {
    {"FirstWinFourCells", kFreeCell, kFreeCell, {{4, false, 80, 205}},
     {{"FourCardWins", 1}, {"FourCardScore", 80}, {"FourCardTime", 205}, {"AllWins", 1}, {"AllScore", 80},
      {"AllWinsCheck", 367}, {"firstWinOneSuit", 1}, {"allWinsAchievements", 1}}},
    {"WorseAndTiedResultsKeepTheBests", kFreeCell, kFreeCell,
     {{4, false, 80, 205}, {4, false, 60, 300}, {4, false, 80, 205}},
     {{"FourCardWins", 3}, {"FourCardScore", 80}, {"FourCardTime", 205}, {"AllWins", 3}, {"AllScore", 80},
      {"AllWinsCheck", 3 + 3 + 205 + 80 + 80}, {"firstWinOneSuit", 1}, {"allWinsAchievements", 3}}},
    {"BetterResultsReplaceTheBests", kFreeCell, kFreeCell, {{1, false, 50, 100}, {1, false, 70, 90}},
     {{"OneCardWins", 2}, {"OneCardScore", 70}, {"OneCardTime", 90}, {"AllWins", 2}, {"AllScore", 70},
      {"AllWinsCheck", 2 + 2 + 90 + 70 + 70}, {"firstWinOneSuit", 1}, {"allWinsAchievements", 2}}},
    // A stored 0 means "no best time yet": a 0 s win stores 0, which the next win replaces.
    {"StoredBestTimeZeroIsAlwaysReplaced", kFreeCell, kFreeCell, {{2, false, 10, 0}, {2, false, 20, 30}},
     {{"TwoCardWins", 2}, {"TwoCardScore", 20}, {"TwoCardTime", 30}, {"AllWins", 2}, {"AllScore", 20},
      {"AllWinsCheck", 2 + 2 + 30 + 20 + 20}, {"firstWinOneSuit", 1}, {"allWinsAchievements", 2}}},
    {"OtherCountsAreFourCells", kFreeCell, kFreeCell, {{3, false, 10, 10}},
     {{"FourCardWins", 1}, {"FourCardScore", 10}, {"FourCardTime", 10}, {"AllWins", 1}, {"AllScore", 10},
      {"AllWinsCheck", 1 + 1 + 10 + 10 + 10}, {"firstWinOneSuit", 1}, {"allWinsAchievements", 1}}},
    {"EasyTwoCellsLeavesAllScore", kFreeCell, kFreeCell, {{2, true, 40, 100}},
     {{"TwoCardWinsModeTwo", 1}, {"TwoCardScoreModeTwo", 40}, {"TwoCardTimeModeTwo", 100}, {"AllWins", 1},
      {"AllWinsCheck", 1}, {"firstWinTwoSuit", 1}, {"allWinsAchievements", 1}}},
    {"EasyOneAndFourCellsAreYukon", kFreeCell, kFreeCell, {{1, true, 30, 50}, {4, true, 20, 40}},
     {{"yukonWins", 2}, {"yukonPunkte", 30}, {"yukonTime", 40}, {"AllWins", 2}, {"AllWinsCheck", 2},
      {"firstWinTwoSuit", 1}, {"allWinsAchievements", 2}}},
    // Money scoring: no time with 2 or 4 free cells in a FreeCell edition, but with 1.
    {"MoneyScoreRecordsTimeOnlyWithOneCell", kFreeCell, kFreeCell,
     {{2, false, 15, 99, "$"}, {4, false, 5, 50, " $"}, {1, false, 7, 60, "$"}},
     {{"TwoCardWins", 1}, {"TwoCardScore", 15}, {"FourCardWins", 1}, {"FourCardScore", 5}, {"OneCardWins", 1},
      {"OneCardScore", 7}, {"OneCardTime", 60}, {"AllWins", 3}, {"AllScore", 15},
      {"AllWinsCheck", 3 + 1 + 1 + 1 + 60 + 7 + 15 + 5 + 15}, {"firstWinOneSuit", 1}, {"allWinsAchievements", 3}}},
    {"NegativeScoreIsNoBest", kFreeCell, kFreeCell, {{4, false, -52, 100, " $"}},
     {{"FourCardWins", 1}, {"AllWins", 1}, {"AllWinsCheck", 2}, {"firstWinOneSuit", 1},
      {"allWinsAchievements", 1}}},
    {"KlondikeMoneyScoreSkipsOneCellTime", kKlondike, kKlondike, {{1, false, 9, 70, "$"}},
     {{"OneCardWins", 1}, {"OneCardScore", 9}, {"AllWins", 1}, {"AllScore", 9}, {"AllWinsCheck", 1 + 1 + 9 + 9},
      {"firstWinOneSuit", 1}, {"allWinsAchievements", 1}}},
    // Outside the FreeCell and Klondike editions: Easy with one cell has its own keys, money
    // scoring keeps every time, and the first-win flag follows the cell count.
    {"SpiderKeysAndFlags", kSpider, kSpider, {{1, true, 12, 80, "$"}, {2, false, 30, 60, "$"}, {4, false, 1, 2}},
     {{"OneCardWinsModeTwo", 1}, {"OneCardScoreModeTwo", 12}, {"OneCardTimeModeTwo", 80}, {"TwoCardWins", 1},
      {"TwoCardScore", 30}, {"TwoCardTime", 60}, {"FourCardWins", 1}, {"FourCardScore", 1}, {"FourCardTime", 2},
      {"AllWins", 3}, {"AllScore", 30}, {"AllWinsCheck", 3 + 1 + 1 + 60 + 2 + 30 + 1 + 30},
      {"firstWinOneSuit", 1}, {"firstWinTwoSuit", 1}, {"firstWinFourSuit", 1}, {"allWinsAchievements", 3}}},
};

// WinsTest already brings the GoogleTest base class, so only the parameter interface is added.
// Each row gets its own fixture, and SetUp resets the store, so no row sees the keys of another.
class WinTable : public WinsTest, public ::testing::WithParamInterface<WinCase> {};

// Walks kAllKeys rather than the expected map, so a win that also writes a key of another mode
// fails the row.
TEST_P(WinTable, LeavesExactlyTheExpectedKeys) {
    const WinCase& c = GetParam();
    // Replaces the kFreeCell name that SetUp stored; it must be in place before the first win is
    // recorded.
    store().setString("GamePKGName", c.package);
    int allWins = 0;
    // Each call returns the new AllWins total. Only the last one is kept, and it must equal the
    // number of wins because the store started empty.
    for (const Win& win : c.wins) allWins = WinRecords::saveToLeaderboard(win.freeCells, win.easy, {win.points, win.seconds, win.suffix, c.bundle});
    EXPECT_EQ(allWins, static_cast<int>(c.wins.size()));
    for (const std::string& key : kAllKeys) {
        const auto expected = c.expected.find(key);
        // An absent key and a key stored as 0 both read 0 here, so rows need not say which of the
        // two they mean. The key is streamed because the values alone would not tell which one
        // differs.
        EXPECT_EQ(store().getInt(key), expected == c.expected.end() ? 0 : expected->second) << key;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// the name of a new row must follow that rule.
INSTANTIATE_TEST_SUITE_P(Wins, WinTable, ::testing::ValuesIn(kWinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Check value ----

void setAll(const Keys& keys) {
    // Writes straight to the store and leaves "AllWinsCheck" as it is. A test that sets a guarded
    // key this way must also set a matching check value, unless it wants the mismatch.
    for (const auto& [key, value] : keys) engine::SettingsStore::shared().setInt(key, value);
}

// Keys outside the check sum, each with a value other than 0, so that a reset that reaches too far
// shows up as a 0.
const Keys kUnguarded = {{"yukonWins", 3}, {"TwoCardWinsModeTwo", 2}, {"FourCardScoreModeTwo", 90},
                         {"firstWinOneSuit", 1}, {"Siegesserie", 4}, {"longestSiegesserie", 5},
                         {"allWinsAchievements", 6}, {"EwigKronen", 7}};

// Two wins with different cell counts fill several guarded keys, so the test sees the whole group
// cleared and not just the key that was changed.
TEST_F(WinsTest, TamperedTotalClearsExactlyTheGuardedKeys) {
    WinRecords::saveToLeaderboard(4, false, {80, 205, "", kFreeCell});
    WinRecords::saveToLeaderboard(2, false, {70, 100, "", kFreeCell});
    setAll(kUnguarded);
    // The stored check value is 2 + 80 for the totals, 1 + 205 + 80 for four cells and 1 + 100 +
    // 70 for two, together 539. With 81 in place of 80 the keys add up to 540, and this difference
    // of 1 is enough.
    store().setInt("FourCardScore", 81);  // changed outside the bookkeeping

    WinRecords::checkScores();

    // "AllWinsCheck" is among the keys that must read 0, so the cleared group is consistent again:
    // a sum of 0 against a check value of 0.
    for (const std::string& key : kAllKeys) {
        const auto kept = kUnguarded.find(key);
        EXPECT_EQ(store().getInt(key), kept == kUnguarded.end() ? 0 : kept->second) << key;
    }
}

// Here checkScores() is not called by the test: saveToLeaderboard() has to notice the mismatch
// itself, before it counts the new win.
TEST_F(WinsTest, AfterATamperedTotalTheNextWinStartsTheTotalsAfresh) {
    WinRecords::saveToLeaderboard(4, false, {80, 205, "", kFreeCell});
    WinRecords::saveToLeaderboard(4, true, {10, 20, "", kFreeCell});
    // The check value still stands for 2 + 80 + 1 + 205 + 80 = 368, while the keys now add up to
    // 416.
    store().setInt("AllWins", 50);

    // Returns 1 and not 51 or 3, since the totals are cleared first and this win is then counted
    // from 0.
    EXPECT_EQ(WinRecords::saveToLeaderboard(4, true, {30, 40, "", kFreeCell}), 1);
    EXPECT_EQ(store().getInt("yukonWins"), 2);  // not guarded: counts on
    EXPECT_EQ(store().getInt("FourCardWins"), 0);
    // An Easy win adds nothing but AllWins to the sum, so a check value of 1 also shows that no
    // old score or time is left in it.
    EXPECT_EQ(store().getInt("AllWinsCheck"), 1);

    // The win after the reset finds matching values and counts on from 1 to 2.
    EXPECT_EQ(WinRecords::saveToLeaderboard(4, false, {60, 300, "", kFreeCell}), 2);
    EXPECT_EQ(store().getInt("FourCardWins"), 1);
    // 60 is below the 80 recorded at the start; it becomes the best only because the reset removed
    // that 80.
    EXPECT_EQ(store().getInt("FourCardScore"), 60);
}

// The sum has to be formed in unsigned arithmetic, where wrapping is defined; signed int overflow
// would be undefined behaviour.
TEST_F(WinsTest, CheckSumWrapsInsteadOfOverflowing) {
    // 2 + 2 x INT_MAX is 2^32: the unsigned sum wraps to 0.
    const Keys huge = {{"AllWins", 2}, {"AllScore", INT_MAX}, {"FourCardScore", INT_MAX}, {"AllWinsCheck", 0}};
    // The wrapped sum equals the stored 0, so the check must accept these values and leave all
    // four untouched.
    setAll(huge);
    WinRecords::checkScores();
    for (const auto& [key, value] : huge) EXPECT_EQ(store().getInt(key), value) << key;

    // Equal scores leave both bests at INT_MAX, and the time becomes INT_MAX too. The new sum is 3
    // + 1 + 3 x INT_MAX, which wraps to 2147483649, or -2147483647 as an int.
    WinRecords::saveToLeaderboard(4, false, {INT_MAX, INT_MAX, "", kFreeCell});
    EXPECT_EQ(store().getInt("AllWins"), 3);
    EXPECT_EQ(store().getInt("FourCardTime"), INT_MAX);
    WinRecords::checkScores();  // the rewritten check value matches again
    EXPECT_EQ(store().getInt("AllWins"), 3);
}

// Covers the way through the file: the keys and their check value must come back together, or the
// check after reopening would clear the win.
TEST_F(WinsTest, OneWinCommittedAndReopenedPassesTheCheck) {
    const std::string file = writable("settings.plist");
    store().open(file);
    // Set again after open(), so the package name is there in the opened store whatever the file
    // held.
    store().setString("GamePKGName", kFreeCell);
    WinRecords::saveToLeaderboard(4, false, {80, 205, "", kFreeCell});
    store().commitIfDirty();  // the end of the frame

    store().open(file);
    WinRecords::checkScores();
    // A failed check would leave 0 here, so the 1 shows that the reloaded keys still add up to 1 +
    // 80 + 1 + 205 + 80 = 367.
    EXPECT_EQ(store().getInt("AllWins"), 1);
    EXPECT_EQ(store().getInt("AllWinsCheck"), 367);
}

// ---- Streak ----

TEST_F(WinsTest, StreakRaisesTheLongestOnlyWhenPassed) {
    // Starts with both values equal: the streak goes from 4 to 5, passes the longest of 4 and
    // takes it along.
    setAll({{"Siegesserie", 4}, {"longestSiegesserie", 4}});
    WinRecords::countWinStreak();
    EXPECT_EQ(store().getInt("Siegesserie"), 5);
    EXPECT_EQ(store().getInt("longestSiegesserie"), 5);

    // The streak again reaches 5, but stays below 9, so the longest must not be lowered to it.
    setAll({{"Siegesserie", 4}, {"longestSiegesserie", 9}});
    WinRecords::countWinStreak();
    EXPECT_EQ(store().getInt("Siegesserie"), 5);
    EXPECT_EQ(store().getInt("longestSiegesserie"), 9);
}

// ---- Games services ----

std::string board(const std::string& package, const std::string& name) { return package + ".leaderboard." + name; }
// Bound to the kFreeCell package; a test for another package has to build its identifiers itself.
std::string achievement(const std::string& name) { return std::string(kFreeCell) + ".achievement." + name; }

// Keeps the order and the repeats, which the comparisons with whole board lists rely on.
std::vector<std::string> submittedBoards() {
    std::vector<std::string> ids;
    for (const auto& s : Control::Submissions()) ids.push_back(s.leaderboardId);
    return ids;
}

// Indexed by board for looking up single scores. The order is lost, and of several submissions to
// one board the last remains, so this does not suit a package with a shared board.
std::map<std::string, uint64_t> submittedScores() {
    std::map<std::string, uint64_t> scores;
    for (const auto& s : Control::Submissions()) scores[s.leaderboardId] = s.score;
    return scores;
}

// Pairs each achievement with its step count in the order sent, so one vector comparison covers
// identifiers, steps and order.
std::vector<std::pair<std::string, uint32_t>> increments() {
    std::vector<std::pair<std::string, uint32_t>> list;
    for (const auto& i : Control::Increments()) list.emplace_back(i.achievementId, i.steps);
    return list;
}

std::vector<std::string> boards(const std::string& package, const std::vector<std::string>& names) {
    std::vector<std::string> ids;
    for (const auto& name : names) ids.push_back(board(package, name));
    return ids;
}

// The exact submission order of a kFreeCell package. Tests compare the whole vector, so a board
// added, dropped, repeated or moved fails them.
const std::vector<std::string> kFreeCellBoards = boards(
    kFreeCell, {"AllWins", "AllScore", "OneCardScore", "TwoCardScore", "FourCardScore", "OneCardWins", "TwoCardWins",
                "FourCardWins", "FourCardScoreModeTwo", "FourCardWinsModeTwo", "longestSiegesserie", "EwigKronen",
                "totalTrophies"});

// SetUp releases the services and signIn() is left out. Both paths are tried: recording a win,
// which submits scores, and sendScores(true), which also increments achievements.
TEST_F(WinsTest, WithoutSignInNothingIsSent) {
    WinRecords::saveToLeaderboard(4, false, {80, 205, "", kFreeCell});
    WinRecords::sendScores(true);
    EXPECT_TRUE(Control::Submissions().empty());
    EXPECT_TRUE(Control::Increments().empty());
}

// Boards without a stored value are not skipped but sent as 0, and the argument false keeps
// achievements out.
TEST_F(WinsTest, BeforeAnyWinTheThirteenBoardsGetZeroInOrder) {
    signIn();
    WinRecords::sendScores(false);
    EXPECT_EQ(submittedBoards(), kFreeCellBoards);
    for (const auto& s : Control::Submissions()) EXPECT_EQ(s.score, 0u) << s.leaderboardId;
    EXPECT_TRUE(Control::Increments().empty());
}

// saveToLeaderboard() submits by itself, without a call to sendScores(). The list must match
// exactly once, so a second round of submissions would fail.
TEST_F(WinsTest, RecordingAWinSubmitsTheNewValuesButNoAchievement) {
    signIn();
    // These three are not changed by recording a win; they are set beforehand to show that their
    // stored values are sent along.
    setAll({{"longestSiegesserie", 6}, {"EwigKronen", 3}, {"totalTrophies", 1}});
    WinRecords::saveToLeaderboard(4, false, {80, 205, "", kFreeCell});
    EXPECT_EQ(submittedBoards(), kFreeCellBoards);
    const auto scores = submittedScores();
    EXPECT_EQ(scores.at(board(kFreeCell, "AllWins")), 1u);
    EXPECT_EQ(scores.at(board(kFreeCell, "AllScore")), 80u);
    EXPECT_EQ(scores.at(board(kFreeCell, "FourCardScore")), 80u);
    EXPECT_EQ(scores.at(board(kFreeCell, "FourCardWins")), 1u);
    EXPECT_EQ(scores.at(board(kFreeCell, "longestSiegesserie")), 6u);
    EXPECT_EQ(scores.at(board(kFreeCell, "EwigKronen")), 3u);
    EXPECT_EQ(scores.at(board(kFreeCell, "totalTrophies")), 1u);
    EXPECT_TRUE(Control::Increments().empty());
}

// Scores are sent as uint64_t, so -3 converted directly would become 18446744073709551613. The
// values must be raised to 0 before the conversion.
TEST_F(WinsTest, NegativeValuesAreSubmittedAsZero) {
    signIn();
    setAll({{"EwigKronen", -3}, {"longestSiegesserie", -1}});
    WinRecords::sendScores(false);
    const auto scores = submittedScores();
    EXPECT_EQ(scores.at(board(kFreeCell, "EwigKronen")), 0u);
    EXPECT_EQ(scores.at(board(kFreeCell, "longestSiegesserie")), 0u);
}

// "milestones" lists the extra achievements due at this count, in the order they are sent: every
// second, fifth, then eighth win.
struct AchievementCase {
    int wins;  // "allWinsAchievements" including the current win
    std::vector<std::string> milestones;
};

void PrintTo(const AchievementCase& c, std::ostream* os) { *os << c.wins << " wins"; }

class AchievementTable : public WinsTest, public ::testing::WithParamInterface<AchievementCase> {};

// The count is written directly, and sendScores(true) must use it as it stands, without counting
// another win.
TEST_P(AchievementTable, WinPopupIncrementsCountersAndDueMilestones) {
    signIn();
    setAll({{"allWinsAchievements", GetParam().wins}, {"firstWinOneSuit", 1}});
    WinRecords::sendScores(true);

    // The first-win flag sends 100 steps, then three counters advance by 10, 2 and 1 for the same
    // win. Milestones follow with 1 step each; at 40 wins all three are due, as 40 divides by 2, 5
    // and 8.
    std::vector<std::pair<std::string, uint32_t>> expected = {
        {achievement("firstWinOneSuit"), 100}, {achievement("wins10"), 10}, {achievement("wins2"), 2},
        {achievement("wins1"), 1}};
    for (const auto& m : GetParam().milestones) expected.emplace_back(achievement(m), 1);
    EXPECT_EQ(increments(), expected);
    EXPECT_EQ(submittedBoards(), kFreeCellBoards);
}

// Besides the multiples, 1 and 41 stand for counts with no milestone. The test names come from the
// win count, so each count may appear only once.
INSTANTIATE_TEST_SUITE_P(
    ByWinCount, AchievementTable,
    ::testing::Values(AchievementCase{1, {}}, AchievementCase{41, {}}, AchievementCase{10, {"everySecondWin", "everyFifthWin"}},
                      AchievementCase{16, {"everySecondWin", "everyEighthWin"}}, AchievementCase{15, {"everyFifthWin"}},
                      AchievementCase{40, {"everySecondWin", "everyFifthWin", "everyEighthWin"}}),
    [](const auto& info) { return "Wins" + std::to_string(info.param.wins); });

// The flag is set by recording an Easy win, not by hand, which ties the two steps together: the
// win stores the flag, and the later sendScores(true) turns it into an increment.
TEST_F(WinsTest, EasyFirstWinFlagAddsItsOwnAchievement) {
    signIn();
    WinRecords::saveToLeaderboard(2, true, {40, 100, "", kFreeCell});
    WinRecords::sendScores(true);
    const auto list = increments();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), std::make_pair(achievement("firstWinTwoSuit"), 100u));
    // One flag and the three counters; with "allWinsAchievements" at 1, nothing divides by 2, 5 or
    // 8.
    EXPECT_EQ(list.size(), 3u + 1u);  // no milestone is due at the first win
}

TEST_F(WinsTest, SpiderSendsTimesOnlyWhenSetAndSharesItsBoard) {
    signIn();
    store().setString("GamePKGName", kSpider);
    // The check value of 50 matches the only guarded key set here, TwoCardTime; the two ModeTwo
    // times do not enter the sum.
    setAll({{"TwoCardTime", 50}, {"FourCardTimeModeTwo", 70}, {"OneCardTimeModeTwo", 30}, {"firstWinFourSuit", 1},
            {"AllWinsCheck", 50}, {"allWinsAchievements", 3}});
    WinRecords::sendScores(true);

    const std::string shared = board(kSpider, "shared");
    std::vector<std::string> expected =
        boards(kSpider, {"AllWins", "OneCardScore", "TwoCardScore", "FourCardScore", "OneCardWins", "TwoCardWins",
                         "FourCardWins"});
    // The shared board appears eight times, three of them for the times set above. Times left at 0
    // get no entry, unlike wins and scores, which are sent even when 0.
    expected.insert(expected.end(), {shared, shared, shared, board(kSpider, "OneCardWinsModeTwo"), shared, shared,
                                     shared /* OneCardTimeModeTwo */, board(kSpider, "longestSiegesserie"),
                                     shared /* TwoCardTime */, shared /* FourCardTimeModeTwo */,
                                     board(kSpider, "EwigKronen"), board(kSpider, "totalTrophies")});
    EXPECT_EQ(submittedBoards(), expected);

    const auto list = increments();
    // One flag and three counters, as 3 wins reach no milestone.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front(), std::make_pair(std::string(kSpider) + ".achievement.firstWinFourSuit", 100u));
}

}  // namespace
