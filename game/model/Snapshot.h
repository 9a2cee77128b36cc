#pragma once
// The 48-byte little-endian card record and the 52-record snapshot of a position.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/model/Card.h"

namespace game {

constexpr std::size_t kRecordSize = 48;
constexpr std::size_t kSnapshotSize = kRecordSize * kCardCount;  // 2496
constexpr std::size_t kSnapshotPairSize = 2 * kSnapshotSize;     // 4992

using Record = std::array<std::uint8_t, kRecordSize>;
using Snapshot = std::array<std::uint8_t, kSnapshotSize>;

// Integers are stored as their low 16 bits; bytes 46-47 are written as zero.
Record encodeRecord(const Card& card);
// Reads a record back (integers sign-extended); blocked is not stored and reads 0.
Card decodeRecord(std::span<const std::uint8_t, kRecordSize> bytes);

// Record i describes deck card i. Clears undoFlag and turnFlag on the cards afterwards, as
// a store does; the record keeps the values read before.
Snapshot takeSnapshot(std::vector<Card>& deck);
Snapshot encodeSnapshot(const std::vector<Card>& deck);
std::vector<Card> decodeSnapshot(std::span<const std::uint8_t, kSnapshotSize> bytes);

// Byte size of a history (and of the save file) at the given depth: 4992 x max(1, depth).
constexpr std::int64_t historyBytes(std::int64_t depth) {
    return static_cast<std::int64_t>(kSnapshotPairSize) * (depth < 1 ? 1 : depth);
}

// A position a resume can trust: 52 distinct cards (rank 1-13, suit 1-4 with its colour,
// ids 1-52), piles 1-16 with rows 1..n, at most one card in a free cell and only in the
// first freeCellCount cells, foundations built from the ace up in one suit.
bool isValidPosition(std::span<const std::uint8_t, kSnapshotSize> bytes, int freeCellCount);

}  // namespace game
