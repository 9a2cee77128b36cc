/*
 * Turns a deal written as card text into a flat array of floats, and checks that such an array is
 * one full pack. Card k takes two neighbouring elements, its rank at 2k and its suit at 2k + 1.
 * Parsing checks only the form and number of the cards, so a repeated card gets through it; the
 * completeness check catches that.
 */
#include "deals/Deal.h"

namespace deals {

namespace {

// Zero means "not a rank", which parseDeal relies on to reject a card. The digit 1 gives zero too,
// since the ace is written A.
int rankOf(char c) {
    switch (c) {
        case 'A': return 1;
        case 'T': return 10;
        case 'J': return 11;
        case 'Q': return 12;
        case 'K': return 13;
        default: return c >= '2' && c <= '9' ? c - '0' : 0;
    }
}

int suitOf(char c) {
    switch (c) {
        case 'c': return 1;
        case 's': return 2;
        case 'h': return 3;
        case 'd': return 4;
        default: return 0;
    }
}

}  // namespace

std::optional<Deal> parseDeal(std::string_view text) {
    Deal deal{};
    int k = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Only the space character is skipped, in any number or none: "9h3d" reads like "9h 3d",
        // while a tab is taken as a rank and fails.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // Stops a lone last character from being read past the end of the text, and a 53rd card
        // from being written past the end of the array.
        if (i + 1 >= text.size() || k >= kDealCards) return std::nullopt;
        const int rank = rankOf(text[i]);
        const int suit = suitOf(text[i + 1]);
        if (rank == 0 || suit == 0) return std::nullopt;
        // For "Kc" as card 2, elements 4 and 5 become 13 and 1.
        deal[2 * k] = static_cast<float>(rank);
        deal[2 * k + 1] = static_cast<float>(suit);
        ++k;
        i += 2;
    }
    if (k != kDealCards) return std::nullopt;
    return deal;
}

bool isCompleteDeal(const Deal& deal) {
    std::array<bool, kDealCards> seen{};
    for (int k = 0; k < kDealCards; ++k) {
        const float r = deal[2 * k];
        const float s = deal[2 * k + 1];
        // Written as a negated range test so that NaN, which fails every comparison, is rejected
        // too. It must come before the casts, which are undefined for values an int cannot hold.
        if (!(r >= 1.0f && r < 14.0f && s >= 1.0f && s < 5.0f)) return false;
        // Numbers the cards 0 to 51: Ac gives 4 * 0 + 1 - 1 = 0 and Kd gives 4 * 12 + 4 - 1 = 51.
        // With 52 cards and 52 slots, no repeat means that no card is absent.
        const int key = 4 * (static_cast<int>(r) - 1) + static_cast<int>(s) - 1;
        if (seen[key]) return false;
        seen[key] = true;
    }
    return true;
}

}  // namespace deals
