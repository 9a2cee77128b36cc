#pragma once
// The values the statistics page shows, from the stored counters: a stored count below 0
// counts as 0, so no ratio or average divides by zero or goes negative.

#include <string>

namespace screens::statistik {

// A stored played-games count as the page shows and uses it: 0 for a negative value.
int playedShown(int played);
// wins / played x 100 in single precision; 0 while played is 0 or below.
float winRatio(int wins, int played);
// "75.0%".
std::string formatRatio(int wins, int played);
// "%d:%02d" of whole minutes and seconds; minutes do not wrap at an hour. A negative
// time shows as 0:00.
std::string formatTime(int seconds);
// The smallest of the three times that is not 0; 0 when all are 0 (no best time yet).
int bestTime(int one, int two, int four);
// One variant's wins, best score and best time (0: none yet).
struct Record {
    int wins = 0;
    int score = 0;
    int time = 0;
};
// Two records of one variant kept apart: the wins added (at most INT_MAX), the higher
// score, the best time that is not 0.
Record combined(const Record& a, const Record& b);
// The integer part of totalMoves / played; 0 when either is 0 or played is below 0.
int averageMoves(int totalMoves, int played);

}  // namespace screens::statistik
