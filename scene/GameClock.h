#pragma once
// The rules of the HUD's numbers, free of nodes: the clock text, the score change and what
// a resumed game brings back.

#include <string>

namespace scene {

// "%d:%02d" of whole minutes and seconds; minutes are not limited to two digits. Negative
// seconds show as 0:00.
std::string formatClock(int seconds);

struct Score {
    int points = 0;
    std::string suffix;  // "", "$" after a restored negative score, " $" at -52
};

// Adds delta: exactly -52 keeps -52 and takes the suffix " $"; any other negative result of
// a negative delta is 0. A positive delta never clamps.
void addToScore(Score& score, int delta);

// "%d%s" of the score and its suffix.
std::string formatScore(const Score& score);

struct Counters {
    int playedTime = 0;
    int moves = 0;
    Score score;
};

// What the HUD starts with: the stored counters only when the play layer resumed a saved
// game in which a move was made; values below zero count as zero. Otherwise zero
// time and moves and the base score.
Counters countersAtLoad(bool resumed, int lastTime, int lastMoves, int lastPoints, int basePoints);

}  // namespace scene
