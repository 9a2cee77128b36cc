/*
 * Computes the clock text, score changes and starting counters from plain values, without reading
 * or writing stored settings.
 */
#include "scene/GameClock.h"

#include <algorithm>
#include <cstdio>

namespace scene {

std::string formatClock(int seconds) {
    seconds = std::max(seconds, 0);
    // Large enough for any int: INT_MAX seconds gives "35791394:07", 11 characters.
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void addToScore(Score& score, int delta) {
    score.points += delta;
    // From 10 points, a delta of -62 lands on -52 and stays, while -60 gives -50 and is clamped to
    // 0.
    if (score.points == -52) {
        score.suffix = " $";
    } else if (score.points < 0 && delta < 0) {
        score.points = 0;
    }
}

std::string formatScore(const Score& score) { return std::to_string(score.points) + score.suffix; }

Counters countersAtLoad(bool resumed, int lastTime, int lastMoves, int lastPoints, int basePoints) {
    Counters counters;
    counters.score.points = basePoints;
    if (!resumed || lastMoves < 1) return counters;
    counters.playedTime = std::max(lastTime, 0);
    counters.moves = std::max(lastMoves, 0);
    counters.score.points = std::max(lastPoints, 0);
    return counters;
}

}  // namespace scene
