#pragma once
// A deal: 52 (rank, suit) pairs of 32-bit floats in deal order, card k going to column
// k mod 8 + 1.

#include <array>
#include <optional>
#include <string_view>

namespace deals {

constexpr int kDealCards = 52;
using Deal = std::array<float, 2 * kDealCards>;

// Reads the short notation "9h 3d Kc ..." (rank A 2-9 T J Q K, suit c s h d); nothing
// when a card is malformed or the count is not 52.
std::optional<Deal> parseDeal(std::string_view text);

// Every one of the 52 cards exactly once, ranks 1-13 and suits 1-4.
bool isCompleteDeal(const Deal& deal);

}  // namespace deals
