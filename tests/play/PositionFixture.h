#pragma once
// The play layer resumed on positions written by hand: all 52 cards given as piles in the
// deal notation ("Ac 4c 5c", bottom card first), stored as the saved game's history.

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/TableFixture.h"
#include "game/model/Snapshot.h"
#include "play/PlayFixture.h"

namespace playtest {

struct Pile {
    int pile;
    std::string cards;
};
using Position = std::vector<Pile>;

class PositionFixture : public PlayFixture {
protected:
    // The cards of a position at the resting places of the layer's layout, in deck order.
    std::vector<game::Card> cardsOf(const Position& position) const {
        game::Table t;
        for (const Pile& p : position) {
            int row = 1;
            for (std::size_t i = 0; i < p.cards.size(); i += 3) {
                game::Card c = gametest::card(std::string_view(p.cards).substr(i, 2));
                c.column = p.pile;
                c.row = row++;
                const float drop = game::isTableau(p.pile) ? engine->rowStepPoints() * float(c.row - 1) : 0.f;
                const game::PlacePositions& place = engine->pilePlaces()[p.pile];
                c.portraitPosition = {place.portrait.x, place.portrait.y - drop};
                c.landscapePosition = {place.landscape.x, place.landscape.y - drop};
                t.deck.push_back(c);
            }
        }
        t.calculateDeckOrder();
        for (game::Card& c : t.deck) c.blocked = 0;  // not stored
        return t.deck;
    }

    // Deals once to learn the layout, then writes the history (snapshot k = history[k]) as
    // the saved game at the last depth and starts a new layer that resumes it.
    // `edit` may change the cards of the snapshots before they are written.
    using Snapshots = std::vector<std::vector<game::Card>>;
    GameEngine* startOnHistory(const std::vector<Position>& history, int freeCells = 4,
                               const std::function<void(Snapshots&)>& edit = nullptr) {
        Snapshots snapshots;
        settings().setInt("SettingSuits", freeCells);
        if (!startDealt()) return nullptr;
        for (const Position& p : history) snapshots.push_back(cardsOf(p));
        markMovedCards(snapshots);
        if (edit) edit(snapshots);
        writeHistory(snapshots);
        settings().setInt("UndoCounter", int(history.size()) - 1);
        settings().setInt("TmpSettingSuits", freeCells);
        GameEngine* layer = start();
        if (layer) step(1);
        return layer;
    }
    GameEngine* startOn(const Position& position, int freeCells = 4) { return startOnHistory({position}, freeCells); }

    // Deck index of the card written as "Kc", or -1.
    int indexOf(std::string_view text) const {
        const game::Card want = gametest::card(text);
        const auto& deck = engine->table().deck;
        for (int i = 0; i < int(deck.size()); ++i)
            if (deck[i].cardId == want.cardId) return i;
        return -1;
    }
    const game::Card& cardOf(std::string_view text) const { return engine->table().deck[indexOf(text)]; }

    // A touch on the card's top strip, which the cards lying on it leave visible.
    engine::Vec2 touchOnCard(std::string_view text) const {
        const auto* card = engine->cardSprite(indexOf(text));
        const float strip = card->getBoundingBox().size.height / 2 - engine->rowStepPoints() / 2;
        return touchOn(card->getPosition() + engine::Vec2(0.f, strip));
    }
    // A tap with tap-to-move on: the card and the cards on it move to their first target.
    void tapCard(std::string_view text) {
        settings().setBool("SettingTapToMove", true);
        const engine::Vec2 at = touchOnCard(text);
        touchBegin(at);
        touchEnd(at);
    }

private:
    // Snapshot k marks the cards whose pile or row differs from snapshot k - 1, as a move does.
    static void markMovedCards(Snapshots& snapshots) {
        for (std::size_t k = 1; k < snapshots.size(); ++k) {
            for (game::Card& c : snapshots[k]) {
                for (const game::Card& p : snapshots[k - 1])
                    if (p.cardId == c.cardId && (p.column != c.column || p.row != c.row)) c.undoFlag = 1;
            }
        }
    }

    void writeHistory(const Snapshots& snapshots) const {
        std::vector<char> bytes;
        for (const auto& cards : snapshots) {
            const game::Snapshot s = game::encodeSnapshot(cards);
            bytes.insert(bytes.end(), s.begin(), s.end());
        }
        bytes.resize(std::size_t(game::historyBytes(std::int64_t(snapshots.size()) - 1)), 0);
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
};

// Positions of all 52 cards. Columns 1-4 hold one suit each, ascending, so only their top
// card (the suit's highest) is free and none of them has a move.

// No move and no empty place: the twos alone in columns 5-8, the threes in the free cells.
inline const Position kNoMoves = {
    {1, "Ac 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 4s 5s 6s 7s 8s 9s Ts Js Qs Ks"},
    {3, "Ah 4h 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "Ad 4d 5d 6d 7d 8d 9d Td Jd Qd Kd"},
    {5, "2c"}, {6, "2s"}, {7, "2h"}, {8, "2d"}, {13, "3c"}, {14, "3s"}, {15, "3h"}, {16, "3d"}};

// No move, free cell 16 and column 8 empty.
inline const Position kEmptyCellAndColumn = {
    {1, "Ac 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 4s 5s 6s 7s 8s 9s Ts Js Qs Ks"},
    {3, "Ah 4h 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "3d Ad 4d 5d 6d 7d 8d 9d Td Jd Qd Kd 2d"},
    {5, "2c"}, {6, "2s"}, {7, "2h"}, {13, "3c"}, {14, "3s"}, {15, "3h"}};

// The same for two free cells: both hold a card, column 8 is empty.
inline const Position kEmptyColumnTwoCells = {
    {1, "Ac 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 4s 5s 6s 7s 8s 9s Ts Js Qs Ks"},
    {3, "3h Ah 4h 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "3d Ad 4d 5d 6d 7d 8d 9d Td Jd Qd Kd 2d"},
    {5, "2c"}, {6, "2s"}, {7, "2h"}, {13, "3c"}, {14, "3s"}};

// One move: the ordered column 5 (3h 2c) onto the 4s on top of column 2 (free cell 16 is
// empty, so the run fits).
inline const Position kRunOntoFourOfSpades = {
    {1, "Ac 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 5s 6s 7s 8s 9s Ts Js Qs Ks 4s"},
    {3, "Ah 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "3d 4d Ad 5d 6d 7d 8d 9d Td Jd Qd Kd"},
    {5, "3h 2c"}, {6, "2s"}, {7, "2h"}, {8, "2d"}, {13, "3c"}, {14, "3s"}, {15, "4h"}};

// As above, with the Ad on top of column 8: it is found first and goes to a foundation.
inline const Position kAceOnTop = {
    {1, "Ac 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 5s 6s 7s 8s 9s Ts Js Qs Ks 4s"},
    {3, "Ah 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd"},
    {5, "3h 2c"}, {6, "2s"}, {7, "2h"}, {8, "2d Ad"}, {13, "3c"}, {14, "3s"}, {15, "4h"}};

}  // namespace playtest
