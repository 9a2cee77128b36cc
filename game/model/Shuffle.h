#pragma once
// Making the 52 cards in deal order (shuffled or fixed) and dealing them onto the columns.

#include <optional>
#include <span>
#include <vector>

#include "game/model/MoveRules.h"
#include "platform/libc/Rand48.h"

namespace game {

// The plain FreeCell shuffle: 103 draws.
std::vector<Card> shuffleFreeCell(platform::Rand48& rng);
// The easy variant: high cards in the deepest rows, then zone swaps and cross swaps.
std::vector<Card> shuffleEasy(platform::Rand48& rng);
// The ordered insertion of the easy variant alone, before any draw.
std::vector<Card> easyOrderedDeck();

// A fixed deal: 52 (rank, suit) pairs of floats in deal order, card k getting id k + 1.
// Refused (nothing dealt) unless it holds every card once with rank 1-13 and suit 1-4.
std::optional<std::vector<Card>> cardsFromDeal(std::span<const float> pairs);

// Card k of the deck to column k mod 8 + 1, row k / 8 + 1, face up, with its resting places
// lowered from the column's place by row steps.
void dealToColumns(std::vector<Card>& deck, const PilePlaces& places, float rowStep);

}  // namespace game
