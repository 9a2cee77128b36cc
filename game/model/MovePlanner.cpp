/*
 * Breaks the move of an ordered run into single-card flights that use empty free cells and columns
 * as helpers. planRunMove answers empty and one-card selections itself and leaves longer ones to
 * Planner, whose passes distribute cards from the run and collect parked ones. The table must
 * already carry the result: the selected cards have the target as their column and their final
 * resting places, which is why the source is passed separately. The passes share run_, the helper
 * places and a set of flags, and a completed plan is replayed for legality before it is accepted.
 */
#include "game/model/MovePlanner.h"

#include <algorithm>

namespace game {

namespace {

// The gap between starts exceeds the flight time, so a card has landed before the next one takes
// off. Planned steps start at 0, 0.1, 0.2 and so on.
constexpr float kStepGap = 0.1f;
constexpr float kStepFlight = 0.08f;
constexpr float kSingleFlight = 0.15f;

struct Place {
    int pile = 0;
    bool exists = false;
    std::vector<int> cards;  // parked cards, bottom-most first
    bool empty() const { return cards.empty(); }
};

class Planner {
public:
    Planner(const Table& t, const Selection& sel, int source, const PilePlaces& places, float rowStep, bool landscape,
            int freeCellPlaces)
        : t_(t), selection_(sel), source_(source), run_(sel), size_(static_cast<int>(sel.size())), places_(places),
          rowStep_(rowStep), landscape_(landscape) {
        setupFreeCells(freeCellPlaces < 0 ? t.freeCellCount : freeCellPlaces);
        setupColumns(source, t.deck[sel.front()].column);
    }

    // With two free cells and the run 9, 8, 7, pass 1 parks 7 and 8 and sends the 9 to the target
    // at 0.2; pass 2 collects 8 and 7 at 0.3 and 0.4. run_ then holds three cards again, and the
    // plan is complete with finishTime 0.5.
    MovePlan run() {
        for (int pass = 1; pass <= kMaxPlanPasses; ++pass) {
            plan_.passes = pass;
            stopping_ = false;
            scheduled_ = false;
            if (collectNext_) {
                collectPass();
            } else {
                distributePass();
            }
            tail();
            if (pass == kMaxPlanPasses) break;
            if (stopping_ || complete_ || !scheduled_) {
                if (complete_ && playsLegally()) {
                    plan_.outcome = MovePlan::Outcome::Complete;
                    plan_.finishTime = t_time_;
                    return plan_;
                }
                break;
            }
        }
        plan_.outcome = MovePlan::Outcome::Fallback;
        plan_.steps.clear();
        return plan_;
    }

private:
    // Replays the steps on the piles: each must take a top card and put it on an empty place
    // or on a card one rank higher of the other colour, and the run must end in order on
    // its target. Some plans the passes make break this; they fall back instead.
    bool playsLegally() const {
        std::array<std::vector<int>, kPileCount + 1> piles;
        std::vector<int> where(t_.deck.size(), 0);
        const Selection& moved = selection_;
        // The table already shows the run on its target, so its cards are skipped here and laid on
        // the source below. That restores the piles as they stand before the first flight.
        for (int i = 0; i < static_cast<int>(t_.deck.size()); ++i) {
            if (std::find(moved.begin(), moved.end(), i) != moved.end() || !isPile(t_.deck[i].column)) continue;
            piles[t_.deck[i].column].push_back(i);
            where[i] = t_.deck[i].column;
        }
        for (int c : moved) {
            piles[source_].push_back(c);
            where[c] = source_;
        }
        const int target = t_.deck[moved.front()].column;
        for (const PlanStep& s : plan_.steps) {
            std::vector<int>& from = piles[where[s.cardIndex]];
            if (from.empty() || from.back() != s.cardIndex) return false;
            // Removed before the destination is examined, because a step may put a card back on
            // its own place: a lone 7 in a helper column then finds depth 0 and an empty pile.
            from.pop_back();
            const int pile = s.kind == PlanStep::Kind::Final ? target : s.pile;
            std::vector<int>& to = piles[pile];
            if (s.kind != PlanStep::Kind::Final && static_cast<int>(to.size()) != s.depth) return false;
            if (!to.empty()) {
                const Card& under = t_.deck[to.back()];
                const Card& c = t_.deck[s.cardIndex];
                if (under.typen != c.typen + 1 || under.colour == c.colour) return false;
            }
            to.push_back(s.cardIndex);
            where[s.cardIndex] = pile;
        }
        const std::vector<int>& end = piles[target];
        return end.size() >= moved.size() && std::equal(moved.begin(), moved.end(), end.end() - static_cast<long>(moved.size()));
    }

    void setupFreeCells(int placesOnTable) {
        int taken = 0;
        for (int pile = kFirstFreeCell; pile <= kPileCount; ++pile) {
            if (t_.isEmpty(pile) && taken < t_.freeCellCount && pile - 12 <= placesOnTable) {
                cells_[taken].pile = pile;
                cells_[taken].exists = true;
                ++taken;
            }
        }
    }

    void setupColumns(int source, int target) {
        int taken = 0;
        for (int pile = 1; pile <= kColumns && taken < 4; ++pile) {
            // The source can look empty in the table, since its run is already assigned to the
            // target, yet its cards have still to leave. Neither end may serve as a helper.
            if (t_.isEmpty(pile) && pile != source && pile != target) {
                columns_[taken].pile = pile;
                columns_[taken].exists = true;
                ++taken;
            }
        }
    }

    int rank(int card) const { return t_.deck[card].typen; }

    Point restingOf(const Card& c) const { return c.restingPlace(landscape_); }
    Point placeOf(int pile) const { return landscape_ ? places_[pile].landscape : places_[pile].portrait; }

    void step(int card, PlanStep::Kind kind, int pile, int depth) {
        PlanStep s;
        s.cardIndex = card;
        s.delay = t_time_;
        s.duration = kStepFlight;
        s.kind = kind;
        s.pile = pile;
        s.depth = depth;
        if (kind == PlanStep::Kind::Final) {
            s.pile = t_.deck[card].column;
            s.destination = restingOf(t_.deck[card]);
        } else {
            const Point p = placeOf(pile);
            // Cards in a helper column fan downwards: the third has depth 2 and, with a row step
            // of 9, lands 18 below the place.
            s.destination = {p.x, p.y - rowStep_ * static_cast<float>(depth)};
        }
        plan_.steps.push_back(s);
        t_time_ += kStepGap;
        scheduled_ = true;
    }

    void stepOnto(Place& place, int card) {
        // The depth is read before the card is added, so the first card on a place gets 0.
        step(card, place.pile >= kFirstFreeCell ? PlanStep::Kind::FreeCell : PlanStep::Kind::Column, place.pile,
             static_cast<int>(place.cards.size()));
        place.cards.push_back(card);
    }

    Place* firstColumn(bool wantCards) {
        for (Place& p : columns_) {
            if (p.exists && p.empty() != wantCards) return &p;
        }
        return nullptr;
    }

    // Moves the place's top `count` cards back to the run list, bottom-most first.
    void takeBack(Place& place, std::size_t count) {
        count = std::min(count, place.cards.size());
        // Bookkeeping only: no step is recorded, and the cards stay where they are drawn until a
        // later step moves them.
        run_.insert(run_.end(), place.cards.end() - static_cast<long>(count), place.cards.end());
        place.cards.resize(place.cards.size() - count);
    }

    void collectPass() {
        std::vector<int> taken;
        for (Place& p : columns_) {
            if (p.exists && p.cards.size() == 1) {
                taken.push_back(p.cards.back());
                p.cards.clear();
                break;
            }
        }
        // park fills the cells from the first on with ever higher ranks and a column last. Taking
        // the column first and the cells backwards therefore lists the cards in descending rank: 8
        // from the column, then 7 and 6.
        for (int i = 3; i >= 0; --i) {
            if (cells_[i].exists && cells_[i].cards.size() == 1) {
                taken.push_back(cells_[i].cards.back());
                cells_[i].cards.clear();
            }
        }
        if (taken.empty()) {
            stopping_ = true;
            collectNext_ = true;
        } else {
            columnGivenUp_ = false;
            collectNext_ = false;
        }
        bool putOnEmpty = false;
        for (int c : taken) {
            // Once the head has gone to the target, collected cards follow it there, highest
            // first, and rejoin run_.
            if (returning_ && !restack_) {
                step(c, PlanStep::Kind::Final, 0, 0);
                run_.push_back(c);
                restack_ = false;
                continue;
            }
            // restack_ makes a card skip the search for a matching top and open an empty column;
            // after that the next card may be laid on the one just placed.
            if (putOnEmpty) restack_ = false;
            Place* onto = nullptr;
            if (!restack_) {
                for (Place& p : columns_) {
                    if (p.exists && !p.empty() && rank(p.cards.back()) == rank(c) + 1) {
                        onto = &p;
                        break;
                    }
                }
            }
            if (!onto) {
                onto = firstColumn(false);
                if (onto) putOnEmpty = true;
            }
            if (onto) stepOnto(*onto, c);  // else the card is dropped from the plan
        }
        restack_ = false;
    }

    int countFree(const std::array<Place, 4>& places) const {
        return static_cast<int>(std::count_if(places.begin(), places.end(), [](const Place& p) { return p.exists && p.empty(); }));
    }

    int countExisting(const std::array<Place, 4>& places) const {
        return static_cast<int>(std::count_if(places.begin(), places.end(), [](const Place& p) { return p.exists; }));
    }

    void distributePass() {
        const int fFree = countFree(cells_);
        const int eFree = countFree(columns_);
        bool toPark = false;
        if (returning_) toPark = takeBackWhileReturning(fFree + eFree);
        if (!toPark && eFree == 0 && giveUpColumn(fFree)) return;
        park();
    }

    // Distribute step 2; true when it went on to parking (step 2.4), false for step 3.
    bool takeBackWhileReturning(int capacity) {
        int longPlaces = 0;
        for (const Place& p : columns_) {
            if (p.exists && static_cast<int>(p.cards.size()) >= 2 * capacity) ++longPlaces;
        }
        const bool oneLong = longPlaces == 1;
        if (oneLong) restack_ = true;
        const int parked = size_ - static_cast<int>(run_.size());
        // True when the cards still away from the target outnumber the helper places: with 8
        // cards, 3 of them in run_, two cells and one column, 5 exceeds 3.
        const bool short_ = run_.empty() || countExisting(cells_) + countExisting(columns_) < parked;
        if (short_ && oneLong) {
            Place* p = firstColumn(true);
            if (!p) return false;
            takeBack(*p, static_cast<std::size_t>(capacity));
        } else {
            if (!short_) restack_ = false;
            if (!takenBack_) {
                Place* found = nullptr;
                // Backwards, because columns are opened from the first on: with 7, 6 in the first
                // and 9, 8 in the second, the 9 has to go home first.
                for (int i = 3; i >= 0 && !found; --i) {
                    const Place& p = columns_[i];
                    const int n = static_cast<int>(p.cards.size());
                    // One card more than the capacity will do, because the column taken back
                    // becomes free itself: with one free cell, a column of 7 and 6 sends the 6 to
                    // the cell and keeps the 7.
                    if (p.exists && n >= 1 && n <= capacity + 1) found = &columns_[i];
                }
                if (!found) return false;
                takeBack(*found, found->cards.size());
            }
        }
        takenBack_ = true;
        return true;
    }

    // Distribute step 4; true when a column was given up (the pass goes to the tail).
    bool giveUpColumn(int fFree) {
        // If everything but the head fits into the free cells, no column is needed: two cells
        // serve a run of three, but not of four. takenBack_ holds until park places a card,
        // columnGivenUp_ until a collect pass picks one up.
        if (static_cast<int>(run_.size()) <= fFree + 1 || takenBack_ || columnGivenUp_) return false;
        Place* p = firstColumn(true);
        if (!p) return false;
        takeBack(*p, p->cards.size());
        columnGivenUp_ = true;
        // No step was recorded, but the pass made room; without this the loop in run would end as
        // stuck.
        scheduled_ = true;
        collectNext_ = false;
        return true;
    }

    void park() {
        bool parked = false;
        for (Place& cell : cells_) {
            // The size test keeps one card in run_: the head is never parked, and tail sends it
            // straight to the target.
            if (cell.exists && cell.empty() && run_.size() > 1) {
                const int c = run_.back();
                run_.pop_back();
                stepOnto(cell, c);
                parked = true;
            }
        }
        if (run_.size() > 1) {
            if (Place* col = firstColumn(false)) {
                const int c = run_.back();
                run_.pop_back();
                stepOnto(*col, c);
                parked = true;
            }
        }
        if (parked) {
            takenBack_ = false;
            collectNext_ = true;
        } else {
            stopping_ = true;
        }
    }

    void tail() {
        bool headStepped = false;
        // Only the head is left, so it flies to the target. It stays in run_, which now grows with
        // the cards that follow it; once it has size_ cards again, the plan is complete.
        if (run_.size() == 1) {
            step(run_.front(), PlanStep::Kind::Final, 0, 0);
            stopping_ = false;
            collectNext_ = true;
            headStepped = true;
        }
        if (returning_ || headStepped) {
            if (static_cast<int>(run_.size()) == size_) {
                complete_ = true;
            } else {
                returning_ = true;
            }
        }
    }

    const Table& t_;
    const Selection& selection_;
    const int source_;
    // Bottom-most first: until the head leaves, the cards still to be moved off the source;
    // afterwards those on the target, plus any just taken back from a column.
    Selection run_;
    const int size_;
    const PilePlaces& places_;
    const float rowStep_;
    const bool landscape_;
    std::array<Place, 4> cells_;
    std::array<Place, 4> columns_;
    MovePlan plan_;
    float t_time_ = 0.0f;
    bool returning_ = false;
    bool restack_ = false;
    bool takenBack_ = false;
    bool columnGivenUp_ = false;
    bool collectNext_ = false;
    bool stopping_ = false;
    bool scheduled_ = false;
    bool complete_ = false;
};

}  // namespace

MovePlan planRunMove(const Table& table, const Selection& selection, int sourceColumn, const PilePlaces& places,
                     float rowStep, bool landscape, int freeCellPlaces) {
    MovePlan plan;
    if (selection.empty()) return plan;
    // A lone card needs no helper place and flies straight to its resting place, with a longer
    // duration of its own.
    if (selection.size() == 1) {
        const Card& c = table.deck[selection.front()];
        PlanStep s;
        s.cardIndex = selection.front();
        s.duration = kSingleFlight;
        s.pile = c.column;
        s.destination = c.restingPlace(landscape);
        plan.outcome = MovePlan::Outcome::SingleCard;
        plan.steps.push_back(s);
        return plan;
    }
    return Planner(table, selection, sourceColumn, places, rowStep, landscape, freeCellPlaces).run();
}

}  // namespace game
