/*
 * Decides whether the remaining cards can be sent to the foundations and schedules their flights.
 * pollFinish rests on canFinish, while planFinish repeatedly asks chooseNext for a card, moves it
 * in the table and records a step. Planning changes the table, so a second call finds only the
 * cards the first one left.
 */
#include "game/model/AutoFinish.h"

#include <algorithm>

namespace game {

bool canFinish(const Table& table, bool autoComplete) {
    const auto& d = table.deck;
    if (autoComplete) return std::none_of(d.begin(), d.end(), [](const Card& c) { return c.blocked != 0; });
    return std::all_of(d.begin(), d.end(), [](const Card& c) { return isFoundation(c.column); });
}

FinishPoll pollFinish(const Table& table, bool autoComplete) {
    if (!canFinish(table, autoComplete)) return FinishPoll::Stop;
    return table.anyMoving() ? FinishPoll::Wait : FinishPoll::Start;
}

namespace {

bool outstanding(const Card& c) { return isTableau(c.column) || isFreeCell(c.column); }

// Deck index of the foundation card c can go on, or -1.
int foundationFor(const Table& t, const Card& c) {
    for (int i = static_cast<int>(t.deck.size()) - 1; i >= 0; --i) {
        const Card& f = t.deck[i];
        if (isFoundation(f.column) && f.symbol == c.symbol && f.cardId != c.cardId && f.typen == c.typen - 1) return i;
    }
    return -1;
}

// Walks the deck from the end and takes the first card that can go home now. An ace needs an empty
// foundation; any other card needs the next lower rank of its suit there, so a 5 waits until the 4
// has gone.
bool chooseNext(const Table& t, int& card, int& foundation) {
    for (int i = static_cast<int>(t.deck.size()) - 1; i >= 0; --i) {
        const Card& c = t.deck[i];
        if (!outstanding(c)) continue;
        if (c.typen == 1) {
            for (int p = 9; p <= 12; ++p) {
                if (t.isEmpty(p)) {
                    card = i;
                    foundation = p;
                    return true;
                }
            }
            continue;
        }
        if (const int f = foundationFor(t, c); f >= 0) {
            card = i;
            foundation = t.deck[f].column;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<FinishStep> planFinish(Table& table) {
    std::vector<FinishStep> steps;
    const int n = static_cast<int>(std::count_if(table.deck.begin(), table.deck.end(), outstanding));
    float stagger = 0.0f;
    for (int m = 0; m < n; ++m) {
        int card = -1;
        int foundation = 0;
        if (!chooseNext(table, card, foundation)) break;
        Card& c = table.deck[card];
        // Column and row change before the next search, which must be able to find this card as a
        // base. The row equals the rank because a foundation builds up from the ace.
        c.column = foundation;
        c.row = c.typen;
        steps.push_back({card, foundation, kFinishFirstDelay + stagger, false});
        stagger += kFinishStagger;
    }
    if (!steps.empty()) steps.back().last = true;
    return steps;
}

}  // namespace game
