/*
 * Keeps the win statistics in the settings store and submits them to leaderboards and
 * achievements. For a win, saveToLeaderboard first tests the totals against a stored sum, then
 * updates the variant's record and the overall totals, renews the sum and submits through
 * sendScores. The functions share no state but the store, so the order of writes and checks
 * matters. A change to a summed key must be followed by a new sum before the next checkScores, or
 * the checked totals are cleared.
 */
#include "scene/WinRecords.h"

#include <climits>
#include <cstdint>
#include <span>
#include <string>

#include "app/Edition.h"
#include "app/StateManager.h"
#include "app/bridge/JNIMethods.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"

namespace scene {
namespace {

using app::EditionFamily;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
int value(const char* key) { return store().getInt(key); }

// One more, held at INT_MAX so a huge stored value cannot overflow.
int plusOne(int n) { return n == INT_MAX ? n : n + 1; }
void countUp(const char* key) { store().setInt(key, plusOne(value(key))); }

std::string packageId() { return store().getString("GamePKGName"); }
EditionFamily runningFamily() { return app::editionFamilyOf(packageId()); }
bool klondikeOrFreeCell(EditionFamily f) { return f == EditionFamily::FreeCell || f == EditionFamily::Klondike; }

// ---- Check value ----

// The keys whose sum "AllWinsCheck" holds.
constexpr const char* kCheckedKeys[] = {"AllWins",      "OneCardWins",  "TwoCardWins",   "FourCardWins",
                                        "OneCardTime",  "TwoCardTime",  "FourCardTime",  "OneCardScore",
                                        "TwoCardScore", "FourCardScore", "AllScore"};
// The same keys and the check value, in the order a failed check clears them.
constexpr const char* kClearedKeys[] = {"AllWins",      "OneCardWins",   "TwoCardWins", "FourCardWins",
                                        "AllScore",     "OneCardScore",  "TwoCardScore", "FourCardScore",
                                        "OneCardTime",  "TwoCardTime",   "FourCardTime", "AllWinsCheck"};

// Added as unsigned numbers, so a large total wraps round with a defined result where a signed sum
// would overflow. With AllWins 2, OneCardWins 2, OneCardTime 90 and the rest 0, the sum is 94.
std::uint32_t checkSum() {
    std::uint32_t sum = 0;
    for (const char* key : kCheckedKeys) sum += static_cast<std::uint32_t>(value(key));
    return sum;
}

// ---- Per-variant records ----

struct VariantKeys {
    const char* wins;
    const char* score;
    const char* time;
};

constexpr VariantKeys kOneCell{"OneCardWins", "OneCardScore", "OneCardTime"};
constexpr VariantKeys kTwoCells{"TwoCardWins", "TwoCardScore", "TwoCardTime"};
constexpr VariantKeys kFourCells{"FourCardWins", "FourCardScore", "FourCardTime"};
// The "ModeTwo" and yukon keys are not among the summed ones: changing them needs no new sum, and
// a failed check leaves them standing.
constexpr VariantKeys kEasyOneCell{"OneCardWinsModeTwo", "OneCardScoreModeTwo", "OneCardTimeModeTwo"};
constexpr VariantKeys kEasyTwoCells{"TwoCardWinsModeTwo", "TwoCardScoreModeTwo", "TwoCardTimeModeTwo"};
constexpr VariantKeys kYukon{"yukonWins", "yukonPunkte", "yukonTime"};

struct VariantRow {
    VariantKeys keys;
    bool timeSkipTestsKlondike;  // money scoring skips the time in a Klondike edition, else in E
};

// A count other than 1 or 2 takes the last row. An easy game with 1 goes to the yukon keys in a
// Klondike or FreeCell edition and to "OneCard...ModeTwo" elsewhere; an easy game with 4 goes to
// the yukon keys in every edition.
VariantRow variantRow(int freeCells, bool easy, bool klondikeOrFreeCellEdition) {
    if (freeCells == 1) {
        if (!easy) return {kOneCell, true};
        return {klondikeOrFreeCellEdition ? kYukon : kEasyOneCell, true};
    }
    if (freeCells == 2) return {easy ? kEasyTwoCells : kTwoCells, false};
    return {easy ? kYukon : kFourCells, false};
}

void recordVariant(const VariantRow& row, const WonGame& game, bool timeSkipped) {
    // The win is counted in any case, the score only replaces a lower one, and the time only a
    // longer one: after a best of 120, a game of 95 is stored and one of 130 is not.
    countUp(row.keys.wins);
    if (game.points > value(row.keys.score)) store().setInt(row.keys.score, game.points);
    if (timeSkipped) return;
    const int best = value(row.keys.time);
    // 0 means no best time yet, so it is always replaced.
    if (best == 0 || best > game.playedTime) store().setInt(row.keys.time, game.playedTime);
}

// FreeCell and Pyramid choose by easy alone, the other families by freeCells alone. A normal
// FreeCell game with 4 therefore sets "firstWinOneSuit", a Spider game with 4 "firstWinFourSuit".
const char* firstWinFlag(EditionFamily family, int freeCells, bool easy) {
    if (family == EditionFamily::FreeCell || family == EditionFamily::Pyramid) {
        return easy ? "firstWinTwoSuit" : "firstWinOneSuit";
    }
    if (freeCells == 1) return "firstWinOneSuit";
    if (freeCells == 2) return "firstWinTwoSuit";
    return "firstWinFourSuit";
}

// ---- Games-services identifiers ----
// Every edition has its own set: "<package>.leaderboard.<board>" and
// "<package>.achievement.<role>".

struct Board {
    const char* key;
    const char* board;
    // Set for the time boards, where 0 stands for no best time yet.
    bool onlyWhenSet = false;  // submitted only when not 0
};

constexpr const char* kShared = "shared";

constexpr Board kFreeCellBoards[] = {
    {"AllWins", "AllWins"},         {"AllScore", "AllScore"},
    {"OneCardScore", "OneCardScore"}, {"TwoCardScore", "TwoCardScore"},
    {"FourCardScore", "FourCardScore"}, {"OneCardWins", "OneCardWins"},
    {"TwoCardWins", "TwoCardWins"},   {"FourCardWins", "FourCardWins"},
    {"FourCardScoreModeTwo", "FourCardScoreModeTwo"}, {"FourCardWinsModeTwo", "FourCardWinsModeTwo"},
};

constexpr Board kPyramidBoards[] = {
    {"AllWins", "AllWins"},         {"AllScore", "AllScore"},         {"AllVegas", "AllVegas"},
    {"OneCardWins", "OneCardWins"}, {"OneCardScore", "OneCardScore"},
    {"OneCardWinsModeTwo", "OneCardWinsModeTwo"}, {"OneCardScoreModeTwo", "OneCardScoreModeTwo"},
};

constexpr Board kKlondikeBoards[] = {
    {"AllWins", "AllWins"},         {"AllScore", "AllScore"},         {"AllVegas", "AllVegas"},
    {"OneCardWins", "OneCardWins"}, {"OneCardScore", "OneCardScore"}, {"OneVegas", "OneVegas"},
    {"TwoCardWins", "TwoCardWins"}, {"TwoCardScore", "TwoCardScore"}, {"ThreeVegas", kShared},
    {"OneCardScoreModeTwo", kShared}, {"OneCardWinsModeTwo", "OneCardWinsModeTwo"},
};

constexpr Board kSpiderBoards[] = {
    {"AllWins", "AllWins"},
    {"OneCardScore", "OneCardScore"},     {"TwoCardScore", "TwoCardScore"}, {"FourCardScore", "FourCardScore"},
    {"OneCardWins", "OneCardWins"},       {"TwoCardWins", "TwoCardWins"},   {"FourCardWins", "FourCardWins"},
    {"OneCardScoreModeTwo", kShared},     {"TwoCardScoreModeTwo", kShared}, {"FourCardScoreModeTwo", kShared},
    {"OneCardWinsModeTwo", "OneCardWinsModeTwo"}, {"TwoCardWinsModeTwo", kShared},
    {"FourCardWinsModeTwo", kShared},
    {"OneCardTime", kShared, true},       {"OneCardTimeModeTwo", kShared, true},
};

constexpr Board kStreakBoard{"longestSiegesserie", "longestSiegesserie"};

// Spider and Pyramid editions only, after the streak.
constexpr Board kTimeBoards[] = {
    {"TwoCardTime", kShared, true},  {"TwoCardTimeModeTwo", kShared, true},
    {"FourCardTime", kShared, true}, {"FourCardTimeModeTwo", kShared, true},
};

constexpr Board kClosingBoards[] = {{"EwigKronen", "EwigKronen"}, {"totalTrophies", "totalTrophies"}};

struct EditionTable {
    EditionFamily family;
    // A view, not a copy: it lets lists of different lengths share one table and relies on the
    // arrays being static constants.
    std::span<const Board> boards;  // from "AllWins" up to the streak
    bool timesAfterStreak;
    bool thirdFirstWin;             // the first-win achievement of the third kind
};

constexpr EditionTable kEditionTables[] = {
    {EditionFamily::FreeCell, kFreeCellBoards, false, false},
    {EditionFamily::Pyramid, kPyramidBoards, true, true},
    {EditionFamily::Klondike, kKlondikeBoards, false, false},
    {EditionFamily::Spider, kSpiderBoards, true, true},
};

// An unknown package is served as a Spider edition.
const EditionTable& editionTable(EditionFamily family) {
    for (const EditionTable& table : kEditionTables) {
        if (table.family == family) return table;
    }
    // Index 3 is the Spider row, so reordering the table would change this fallback.
    return kEditionTables[3];
}

struct Achievement {
    const char* role;
    unsigned steps;
    bool (*due)(int allWinsAchievements);
};

bool always(int) { return true; }

// Each entry is tested on its own, so several can be due at once: a count of 10 sends the first
// three, "everySecondWin" and "everyFifthWin", but not "everyEighthWin".
constexpr Achievement kCounters[] = {
    {"wins10", 10, always},
    {"wins2", 2, always},
    {"wins1", 1, always},
    {"everySecondWin", 1, [](int wins) { return wins % 2 == 0; }},
    {"everyFifthWin", 1, [](int wins) { return wins % 5 == 0; }},
    {"everyEighthWin", 1, [](int wins) { return wins % 8 == 0; }},
};

constexpr unsigned kFirstWinSteps = 100;

void submit(const std::string& package, const Board& board) {
    const int score = value(board.key);
    if (board.onlyWhenSet && score == 0) return;
    const std::string id = package + ".leaderboard." + board.board;
    // A negative record must not reach the board as a huge unsigned number.
    app::StateManager::SubmitHighScore(id.c_str(), score < 0 ? 0u : static_cast<unsigned long long>(score));
}

void increment(const std::string& package, const char* role, unsigned steps) {
    const std::string id = package + ".achievement." + role;
    app::StateManager::UnlockIncrementalAchievement(id.c_str(), steps);
}

void sendAchievements(const std::string& package, const EditionTable& table) {
    // Nothing here clears the first-win flags, so their increments are sent again at each call.
    if (value("firstWinOneSuit") > 0) increment(package, "firstWinOneSuit", kFirstWinSteps);
    if (value("firstWinTwoSuit") > 0) increment(package, "firstWinTwoSuit", kFirstWinSteps);
    if (table.thirdFirstWin && value("firstWinFourSuit") > 0) increment(package, "firstWinFourSuit", kFirstWinSteps);
    const int wins = value("allWinsAchievements");
    for (const Achievement& counter : kCounters) {
        if (counter.due(wins)) increment(package, counter.role, counter.steps);
    }
}

}  // namespace

void WinRecords::checkScores() {
    if (checkSum() == static_cast<std::uint32_t>(value("AllWinsCheck"))) return;
    engine::log("WinRecords: the win totals do not match their check value; they start afresh");
    // The check value is cleared along with the keys, so the next check compares 0 with 0 and
    // passes.
    for (const char* key : kClearedKeys) store().setInt(key, 0);
}

int WinRecords::saveToLeaderboard(int freeCells, bool easy, const WonGame& game) {
    // Must come before any change below: the stored sum still describes the old totals at this
    // point.
    checkScores();
    const EditionFamily family = runningFamily();
    const bool e = klondikeOrFreeCell(family);
    const bool k = app::editionFamilyOf(game.bundleId) == EditionFamily::Klondike;

    const VariantRow row = variantRow(freeCells, easy, e);
    const bool moneyScore = !game.scoreSuffix.empty();
    // The row says which edition test applies. For a money game in a FreeCell edition, 1 uses the
    // Klondike test and still records the time, while 2 uses the wider test and skips it.
    recordVariant(row, game, moneyScore && (row.timeSkipTestsKlondike ? k : e));

    countUp("AllWins");
    const int allWins = value("AllWins");
    const std::string wins = std::to_string(allWins);
    app::JNIMethods::sendEventJNI("Menu", "Siege", variantName(packageId(), easy).c_str(), wins.c_str());

    // A highest score, not a running total, and easy games do not raise it.
    if (!easy && game.points > value("AllScore")) store().setInt("AllScore", game.points);
    // Comes after the last change to a summed key and before sendScores, which runs checkScores
    // again and would otherwise clear the win just recorded. The keys written afterwards are
    // outside the sum.
    store().setInt("AllWinsCheck", static_cast<int>(checkSum()));
    store().setInt(firstWinFlag(family, freeCells, easy), 1);
    countUp("allWinsAchievements");
    // With false only the boards are submitted; achievements wait for a call with gameOver set.
    sendScores(false);
    return allWins;
}

void WinRecords::sendScores(bool gameOver) {
    checkScores();
    const std::string package = packageId();
    const EditionTable& table = editionTable(runningFamily());
    for (const Board& board : table.boards) submit(package, board);
    submit(package, kStreakBoard);
    if (table.timesAfterStreak) {
        for (const Board& board : kTimeBoards) submit(package, board);
    }
    if (gameOver) sendAchievements(package, table);
    for (const Board& board : kClosingBoards) submit(package, board);
}

void WinRecords::countWinStreak() {
    countUp("Siegesserie");
    const int streak = value("Siegesserie");
    // The longest streak only rises here; it goes to its board at the next sendScores.
    if (streak > value("longestSiegesserie")) store().setInt("longestSiegesserie", streak);
}

// Serves both the statistics event and the mode line of the win popup. The names are fixed and do
// not pass through the language table; a package of no known family gives an empty string.
std::string WinRecords::variantName(const std::string& package, bool easy) {
    switch (app::editionFamilyOf(package)) {
        case EditionFamily::Spider: return easy ? "Spiderette" : "Spider";
        case EditionFamily::Pyramid: return easy ? "Tri-Peaks" : "Pyramid";
        case EditionFamily::Klondike: return easy ? "Yukon" : "Klondike";
        case EditionFamily::FreeCell: return easy ? "Easy FC" : "FreeCell";
        case EditionFamily::None: break;
    }
    return {};
}

}  // namespace scene
