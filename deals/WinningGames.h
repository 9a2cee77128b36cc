#pragma once
// A table of 300 further deals: one drawn at random, or the one drawn last.

#include <array>

#include "deals/Deal.h"
#include "game/model/SettingsHook.h"
#include "platform/libc/Rand48.h"

namespace deals {

class WinningGames {
public:
    static constexpr int kDeals = 300;
    // Deal n (1-300) is kTable[n - 1], in the short notation of WinAbleGames.
    static const std::array<const char*, kDeals> kTable;

    explicit WinningGames(game::SettingsHook& settings, platform::Rand48& rng = platform::globalRand48());

    // random: n = draw mod 300 + 1, stored under "LastWinningGame"; otherwise n is that key.
    // Deal n is written into the buffer when n is 1-300; the buffer is returned either way.
    const Deal* getGame(bool random);

    static Deal deal(int n);

private:
    game::SettingsHook& settings_;
    platform::Rand48& rng_;
    Deal buffer_{};
};

}  // namespace deals
