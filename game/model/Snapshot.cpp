/*
 * Turns a deck into a 2496-byte snapshot and back, and judges whether such bytes describe a sound
 * position. Each card is written field by field at fixed offsets, low byte first, so the bytes
 * depend neither on the host's byte order nor on the layout of Card. encodeRecord and decodeRecord
 * must keep the same offsets; isValidPosition decodes first and then checks the cards.
 */
#include "game/model/Snapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace game {

namespace {

// Only the low 16 bits survive: -1 becomes FF FF and reads back as -1, but 40000 would read back
// as -25536.
void putU16(std::uint8_t* p, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

int getI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void putF32(std::uint8_t* p, float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

float getF32(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return std::bit_cast<float>(u);
}

}  // namespace

Record encodeRecord(const Card& c) {
    Record r{};
    std::uint8_t* p = r.data();
    putF32(p + 0, c.position.x);
    putF32(p + 4, c.position.y);
    putF32(p + 8, c.landscapePosition.x);
    putF32(p + 12, c.landscapePosition.y);
    putF32(p + 16, c.portraitPosition.x);
    putF32(p + 20, c.portraitPosition.y);
    putU16(p + 24, c.typen);
    putU16(p + 26, c.symbol);
    putU16(p + 28, c.idxn);
    putU16(p + 30, c.back);
    putU16(p + 32, c.colour);
    putU16(p + 34, c.column);
    putU16(p + 36, c.row);
    putU16(p + 38, c.stack);
    putU16(p + 40, c.cardId);
    putU16(p + 42, c.undoFlag);
    putU16(p + 44, c.turnFlag);
    return r;
}

Card decodeRecord(std::span<const std::uint8_t, kRecordSize> bytes) {
    const std::uint8_t* p = bytes.data();
    Card c;
    c.position = {getF32(p + 0), getF32(p + 4)};
    c.landscapePosition = {getF32(p + 8), getF32(p + 12)};
    c.portraitPosition = {getF32(p + 16), getF32(p + 20)};
    c.typen = getI16(p + 24);
    c.symbol = getI16(p + 26);
    c.idxn = getI16(p + 28);
    c.back = getI16(p + 30);
    c.colour = getI16(p + 32);
    c.column = getI16(p + 34);
    c.row = getI16(p + 36);
    c.stack = getI16(p + 38);
    c.cardId = getI16(p + 40);
    c.undoFlag = getI16(p + 42);
    c.turnFlag = getI16(p + 44);
    return c;
}

Snapshot encodeSnapshot(const std::vector<Card>& deck) {
    Snapshot s{};
    // A deck of fewer than 52 cards leaves zero records at the end, which isValidPosition refuses
    // because their rank is 0; cards past the 52nd are dropped.
    const std::size_t n = std::min<std::size_t>(deck.size(), kCardCount);
    for (std::size_t i = 0; i < n; ++i) {
        const Record r = encodeRecord(deck[i]);
        std::memcpy(s.data() + i * kRecordSize, r.data(), kRecordSize);
    }
    return s;
}

Snapshot takeSnapshot(std::vector<Card>& deck) {
    // Encoding has to come before the flags are cleared, or the snapshot would lose them.
    Snapshot s = encodeSnapshot(deck);
    for (Card& c : deck) {
        c.undoFlag = 0;
        c.turnFlag = 0;
    }
    return s;
}

std::vector<Card> decodeSnapshot(std::span<const std::uint8_t, kSnapshotSize> bytes) {
    std::vector<Card> deck;
    deck.reserve(kCardCount);
    for (std::size_t i = 0; i < kCardCount; ++i) {
        deck.push_back(decodeRecord(bytes.subspan(i * kRecordSize).first<kRecordSize>()));
    }
    return deck;
}

namespace {

// The ranges also guard memory: isValidPosition uses id, rank, suit, pile and row as array indices
// straight afterwards. Positions, idxn, back and the two flags are not checked.
bool validCard(const Card& c) {
    return c.typen >= 1 && c.typen <= 13 && c.symbol >= 1 && c.symbol <= 4 && c.colour == colourOf(c.symbol) &&
           c.cardId >= 1 && c.cardId <= kCardCount && isPile(c.column) && c.row >= 1 && c.row <= kCardCount;
}

// Dereferences every row, so the gap test has to pass first; an empty foundation is valid.
bool validFoundation(const std::vector<const Card*>& byRow) {
    for (std::size_t r = 0; r < byRow.size(); ++r) {
        if (byRow[r]->typen != static_cast<int>(r) + 1 || byRow[r]->symbol != byRow[0]->symbol) return false;
    }
    return true;
}

}  // namespace

bool isValidPosition(std::span<const std::uint8_t, kSnapshotSize> bytes, int freeCellCount) {
    const std::vector<Card> cards = decodeSnapshot(bytes);
    std::array<bool, kCardCount> idSeen{};
    std::array<bool, kCardCount> faceSeen{};
    // piles[p][r - 1]: the card in pile p at row r.
    std::array<std::array<const Card*, kCardCount>, kPileCount + 1> piles{};
    std::array<int, kPileCount + 1> counts{};
    for (const Card& c : cards) {
        if (!validCard(c)) return false;
        // Runs from 0 (rank 1, suit 1) to 51 (rank 13, suit 4).
        const int face = 4 * (c.typen - 1) + c.symbol - 1;
        if (idSeen[c.cardId - 1] || faceSeen[face] || piles[c.column][c.row - 1]) return false;
        idSeen[c.cardId - 1] = faceSeen[face] = true;
        piles[c.column][c.row - 1] = &c;
        ++counts[c.column];
    }
    for (int p = 1; p <= kPileCount; ++p) {
        // Rows 1..n without gaps: the n cards fill exactly the first n rows.
        for (int r = 0; r < counts[p]; ++r) {
            // With three cards in rows 1, 2 and 4, the slot for row 3 is null and the position is
            // refused.
            if (!piles[p][r]) return false;
        }
        // p - 12 is the cell's number: with three cells, a card in pile 15 passes and one in pile
        // 16 is refused.
        if (isFreeCell(p) && (counts[p] > 1 || (counts[p] == 1 && p - 12 > freeCellCount))) return false;
        if (isFoundation(p) && !validFoundation({piles[p].begin(), piles[p].begin() + counts[p]})) return false;
    }
    return true;
}

}  // namespace game
