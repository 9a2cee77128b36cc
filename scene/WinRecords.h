#pragma once
// The statistics of won games in the settings store and what goes from them to the games
// services. Every operation runs whole on the frame loop, so the keys one win writes are
// committed by the store together at the end of that frame.
//
// The edition is the store's "GamePKGName". The keys read and written are ints; a key never
// written reads 0.

#include <string>

namespace scene {

// What the main scene holds about the game just won.
struct WonGame {
    int points = 0;
    int playedTime = 0;        // seconds
    std::string scoreSuffix;   // "" in normal scoring
    std::string bundleId;      // the application's copy of "BundleIDSolitaire"
};

class WinRecords {
public:
    WinRecords() = delete;

    // Clears the guarded totals and "AllWinsCheck" when their sum (unsigned, wrapping) no
    // longer matches "AllWinsCheck".
    static void checkScores();

    // Records one won game with freeCells free cells (1, 2; anything else counts as 4) in
    // the normal or the Easy variant, then sends the leaderboards. Returns the new "AllWins".
    static int saveToLeaderboard(int freeCells, bool easy, const WonGame& game);

    // Submits the edition's leaderboards from the stored values (a negative value as 0);
    // with gameOver (the win popup is being built) also the win's achievement increments.
    static void sendScores(bool gameOver);

    // "Siegesserie" + 1, and "longestSiegesserie" raised to it when it is longer.
    static void countWinStreak();

    // The name of the variant played in the edition of packageId ("FreeCell", "Easy FC", ...);
    // empty for an unknown edition.
    static std::string variantName(const std::string& packageId, bool easy);
};

}  // namespace scene
