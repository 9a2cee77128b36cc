/*
 * Serves deals from a numbered table and remembers the last random pick in the settings, so that a
 * later non-random request can bring the same deal back, even from another object using the same
 * settings.
 */
#include "deals/WinningGames.h"

namespace deals {

namespace {
constexpr const char* kLastKey = "LastWinningGame";
}

WinningGames::WinningGames(game::SettingsHook& settings, platform::Rand48& rng) : settings_(settings), rng_(rng) {}

// Deal numbers start at 1, table positions at 0; n = 0 wraps to a huge index and at() throws.
Deal WinningGames::deal(int n) { return parseDeal(kTable.at(static_cast<std::size_t>(n - 1))).value_or(Deal{}); }

const Deal* WinningGames::getGame(bool random) {
    int n;
    if (random) {
        n = static_cast<int>(rng_.next() % kDeals) + 1;
        settings_.setInt(kLastKey, n);
    } else {
        n = settings_.getInt(kLastKey);
    }
    // A number outside the table, such as 0, leaves the previous deal in the buffer, or zeros if
    // none was loaded yet.
    if (n >= 1 && n <= kDeals) buffer_ = deal(n);
    return &buffer_;
}

}  // namespace deals
