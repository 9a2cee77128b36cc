/*
 * Pure arithmetic and text formatting over stored counters, with no state between calls;
 * formatRatio and combined build on winRatio and bestTime.
 */
#include "screens/StatistikValues.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace screens::statistik {

int playedShown(int played) { return std::max(played, 0); }

float winRatio(int wins, int played) {
    if (played <= 0) return 0.f;
    return static_cast<float>(wins) / static_cast<float>(played) * 100.f;
}

std::string formatRatio(int wins, int played) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", winRatio(wins, played));
    return text;
}

std::string formatTime(int seconds) {
    const int t = std::max(seconds, 0);
    char text[32];
    // Seconds are padded to two digits: 125 becomes 2:05.
    std::snprintf(text, sizeof text, "%d:%02d", t / 60, t % 60);
    return text;
}

int bestTime(int one, int two, int four) {
    int best = one;
    // A best of 0 gives way to the next nonzero time, so 0, 90, 80 yields 80.
    for (int time : {two, four})
        if (time != 0 && (time < best || best == 0)) best = time;
    return best;
}

Record combined(const Record& a, const Record& b) {
    const long long wins = static_cast<long long>(a.wins) + b.wins;
    // Summed in long long first, because the int addition could overflow before the clamp.
    return {static_cast<int>(std::clamp<long long>(wins, INT_MIN, INT_MAX)), std::max(a.score, b.score),
            bestTime(a.time, b.time, 0)};
}

int averageMoves(int totalMoves, int played) {
    if (totalMoves == 0 || played <= 0) return 0;
    // The cast truncates: 7 moves over 2 games give 3.
    return static_cast<int>(static_cast<float>(totalMoves) / static_cast<float>(played));
}

}  // namespace screens::statistik
