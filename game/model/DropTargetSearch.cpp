/*
 * Finds where a dragged run would land by testing overlap first, legality through dropTarget
 * second and distance last. The stages run in a fixed order and the first with a result ends the
 * search, so an overlapped legal card beats an empty column however near. The table is only read.
 */
#include "game/model/DropTargetSearch.h"

#include <cmath>

namespace game {

namespace {

struct Best {
    std::optional<DropChoice> choice;
    Point position;
};

bool nearerBothAxes(Point k, Point best, Point s) {
    return std::fabs(k.x - s.x) < std::fabs(best.x - s.x) && std::fabs(k.y - s.y) < std::fabs(best.y - s.y);
}

bool nearerVertically(Point k, Point best, Point s) { return std::fabs(k.y - s.y) < std::fabs(best.y - s.y); }

void offer(Best& best, const DropCandidate& cand, const Target& target, Point pos, Point s, bool bothAxes) {
    // The first legal target is taken at once; a later one must be strictly nearer, on both axes
    // if bothAxes is set. Against a best at distances (10, 40), one at (5, 40) loses.
    if (!best.choice || (bothAxes ? nearerBothAxes(pos, best.position, s) : nearerVertically(pos, best.position, s))) {
        best.choice = DropChoice{cand, target};
        best.position = pos;
    }
}

Best searchCards(const Table& t, const Selection& sel, const DropScene& scene) {
    Best best;
    const Card& first = t.deck[sel.front()];
    const Point s = scene.dragged.centre();
    int lastColumn = 0;
    const int n = std::min(static_cast<int>(t.deck.size()), static_cast<int>(scene.cards.size()));
    for (int i = n - 1; i >= 0; --i) {
        const Card& k = t.deck[i];
        if (!dropZone(scene.cards[i], k.column).intersects(scene.dragged)) continue;
        if (k.cardId == first.cardId || k.column == first.column || k.column == lastColumn) continue;
        // Set before the legality test: with the deck grouped by pile, only the first overlapped
        // card of a column, counted from the deck's end, is tried, and those beneath it are passed
        // over even when it is no legal target.
        lastColumn = k.column;
        const DropCandidate cand{k.column, k.row};
        if (auto target = dropTarget(t, sel, cand)) offer(best, cand, *target, scene.cards[i].centre(), s, true);
    }
    return best;
}

Best searchPlaces(const Table& t, const Selection& sel, const DropScene& scene, int from, int to, bool bothAxes) {
    Best best;
    const Point s = scene.dragged.centre();
    for (int pile = from; pile <= to; ++pile) {
        if (!scene.places[pile]) continue;
        const Rect& box = *scene.places[pile];
        if (!dropZone(box, pile).intersects(scene.dragged)) continue;
        const DropCandidate cand{pile, 0};
        if (auto target = dropTarget(t, sel, cand)) offer(best, cand, *target, box.centre(), s, bothAxes);
    }
    return best;
}

}  // namespace

Rect dropZone(const Rect& box, int pile) {
    if (!isTableau(pile)) return box;
    // The top edge y + h stays put and the zone grows downwards: y 500 with height 100 gives a
    // zone from -29400 to 600.
    return {box.x, box.y + box.h - 300.0f * box.h, box.w, 300.0f * box.h};
}

std::optional<DropChoice> chooseDropTarget(const Table& table, const Selection& selection, const DropScene& scene) {
    if (selection.empty()) return std::nullopt;
    if (auto b = searchCards(table, selection, scene); b.choice) return b.choice;
    if (auto b = searchPlaces(table, selection, scene, 1, kColumns, true); b.choice) return b.choice;
    if (auto b = searchPlaces(table, selection, scene, 9, 12, false); b.choice) return b.choice;
    // Two free cells give 14; zero gives 12, so the search runs over nothing.
    const int lastCell = kFirstFreeCell - 1 + std::min(table.freeCellCount, 4);
    return searchPlaces(table, selection, scene, kFirstFreeCell, lastCell, false).choice;
}

}  // namespace game
