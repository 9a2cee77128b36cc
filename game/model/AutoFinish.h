#pragma once
// The win test, the finish poll's decision and the order in which the finish sends cards home.

#include <vector>

#include "game/model/Table.h"

namespace game {

// With automatic completion every card unblocked; without it all 52 on the foundations.
bool canFinish(const Table& table, bool autoComplete);

enum class FinishPoll {
    Wait,   // a card is still moving: poll again in a second
    Start,  // run the finish now
    Stop,   // the position can no longer be finished (an undo came between): stop polling
};
FinishPoll pollFinish(const Table& table, bool autoComplete);

struct FinishStep {
    int cardIndex = 0;
    int foundation = 0;   // pile 9-12
    float delay = 0.0f;   // 1.1 s plus 0.02 s per card scheduled before
    bool last = false;    // its arrival starts the win animation
};

// Sends every tableau and free-cell card home, one after another: each card gets its
// foundation pile and row at once (resting places unchanged). An empty list means the
// win animation starts at once. Stops early (never loops) on a position where no card
// can go home, which no sound game reaches.
std::vector<FinishStep> planFinish(Table& table);

constexpr float kFinishFirstDelay = 1.1f;
constexpr float kFinishStagger = 0.02f;
constexpr float kFinishFlight = 0.2f;

}  // namespace game
