#pragma once
// The fixed deals: the deal of the very first game and the 32 daily-challenge deals, picked
// by the day of the year of the date selected in the calendar.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "deals/Deal.h"

namespace deals {

// The "Array" strings of the "selectedDate" record, or nothing when it cannot be read.
class SelectedDateSource {
public:
    virtual ~SelectedDateSource() = default;
    virtual std::optional<std::vector<std::string>> selectedDate() = 0;
};

class WinAbleGames {
public:
    static constexpr int kDailyDeals = 32;
    static const char* const kFirstGameDeal;
    static const std::array<const char*, kDailyDeals> kDailyDealTable;

    explicit WinAbleGames(SelectedDateSource& dates);

    // first: the first-game deal. Otherwise the daily deal of the selected day (day mod 32);
    // nothing when the record is missing or short or the day is outside 1-366. Nothing is
    // stored: the player's free-cell count stays theirs, the play layer gives a daily game
    // its four cells.
    const Deal* getGame(bool first);

    // Day 1-366 -> daily deal 0-31; nothing for a day outside the calendar.
    static std::optional<int> dailyDealForDay(long day);
    static Deal dailyDeal(int index);
    static Deal firstGameDeal();

private:
    SelectedDateSource& dates_;
    Deal buffer_{};
};

// The day-of-year element of the record: leading white space, an optional sign and the
// decimal digits up to the first other character; nothing without digits.
std::optional<long> parseDayNumber(const std::string& text);

}  // namespace deals
