/*
 * Chooses a fixed deal and hands it out through one buffer owned by the object. For a daily deal,
 * control runs from the date record to its day element, then to a number, a table index and the
 * parsed cards; a failure before the table lookup returns null and leaves the buffer as it was. A
 * later successful call overwrites the deal that an earlier pointer refers to.
 */
#include "deals/WinAbleGames.h"

#include <cctype>

namespace deals {

namespace {

// Counted from zero, so the record needs at least five strings.
constexpr int kDayElement = 4;
constexpr long kLastDay = 366;

// Text that parseDeal rejects becomes a deal of all zeros, which isCompleteDeal refuses.
Deal parsed(const char* text) { return parseDeal(text).value_or(Deal{}); }

}  // namespace

std::optional<long> parseDayNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long v = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        digits = true;
        // Growth stops at seven digits, so the value cannot overflow a long, while the remaining
        // digits are still consumed: "12345678" gives 1234567, which dailyDealForDay rejects.
        if (v < 1000000) v = v * 10 + (text[i] - '0');  // far outside the calendar already
    }
    if (!digits) return std::nullopt;
    return negative ? -v : v;
}

WinAbleGames::WinAbleGames(SelectedDateSource& dates) : dates_(dates) {}

std::optional<int> WinAbleGames::dailyDealForDay(long day) {
    if (day < 1 || day > kLastDay) return std::nullopt;
    // Day 1 gives 1, day 32 gives 0 and day 366 gives 366 - 11 * 32 = 14.
    return static_cast<int>(day % kDailyDeals);
}

// An index outside 0 to 31 makes at() throw; a negative one turns into a huge unsigned value
// first.
Deal WinAbleGames::dailyDeal(int index) { return parsed(kDailyDealTable.at(static_cast<std::size_t>(index))); }

Deal WinAbleGames::firstGameDeal() { return parsed(kFirstGameDeal); }

const Deal* WinAbleGames::getGame(bool first) {
    if (first) {
        buffer_ = firstGameDeal();
        return &buffer_;
    }
    const std::optional<std::vector<std::string>> record = dates_.selectedDate();
    if (!record || record->size() <= kDayElement) return nullptr;
    const std::optional<long> day = parseDayNumber((*record)[kDayElement]);
    // An unreadable number and a day outside the calendar both end as an empty index, so one test
    // covers them.
    const std::optional<int> index = day ? dailyDealForDay(*day) : std::nullopt;
    if (!index) return nullptr;
    buffer_ = dailyDeal(*index);
    return &buffer_;
}

}  // namespace deals
