/*
 * Stores the daily-challenge records as decimal strings and reads them back with a fallback. Each
 * write goes through writeArray, which first copies a readable current file to the previous
 * generation and then hands over the new content. Each read goes through readRecord, which tries
 * the current file, then the previous generation, and finally moves the unusable file out of the
 * way. The start day can also be rebuilt from the completed days, so reading it may read that
 * record too and write a new start day.
 */
#include "app/records/DailyRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>

#include "app/records/CalendarDate.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

namespace app::records {
namespace {

using engine::Value;

constexpr const char* kArrayKey = "Array";

Value decimal(int number) { return Value(std::to_string(number)); }

// The leading digits of a text ("12abc" is 12, "abc" is 0), held within the range of int.
int leadingNumber(const std::string& text) {
    // Base 10 is fixed, so a leading zero does not mean octal: "010" is 10.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

// The "Array" of the file at path, or nothing when it is missing or of another layout.
std::optional<Value::Array> readArrayAt(const std::string& path) {
    std::optional<Value::Dictionary> root = engine::PropertyList::readDictionary(path);
    if (!root) return std::nullopt;
    const auto array = root->find(kArrayKey);
    if (array == root->end() || !array->second.isArray()) return std::nullopt;
    return array->second.asArray();
}

// The current file becomes the previous generation, when it reads as a record.
void keepPreviousGeneration(const char* name) {
    const std::string current = recordPath(name);
    // A current file without a readable "Array" is not copied, so it cannot replace an earlier
    // generation that may still be good.
    if (!engine::FileUtils::shared().isFileExist(current) || !readArrayAt(current)) return;
    std::optional<std::string> bytes = engine::FileUtils::shared().readString(current);
    if (bytes) engine::FileUtils::shared().writeFileLater(previousGenerationPath(name), std::move(*bytes));
}

engine::PendingWrite writeArray(const char* name, Value::Array array) {
    // Has to run before the new content is handed over: reads answer handed bytes at once, so
    // afterwards the old content could no longer be read from this path.
    keepPreviousGeneration(name);
    Value::Dictionary root;
    root.emplace(kArrayKey, Value(std::move(array)));
    return engine::PropertyList::writeFileLater(Value(std::move(root)), recordPath(name));
}

// Moves an unusable record to "<name>.plist.corrupt-<n>" (the first free n).
void setAside(const char* name) {
    const std::string path = recordPath(name);
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        // Skips names already taken, because rename would replace an existing file: with
        // "corrupt-1" present the record goes to "corrupt-2". The first free name is tried once,
        // and a failed rename leaves the record where it is.
        if (engine::FileUtils::shared().isFileExist(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            engine::log("DailyRecords: %s cannot be read and has no good previous generation; kept as %s", path.c_str(),
                        aside.c_str());
        }
        return;
    }
}

// Reads the record with parse; a current file that parse refuses falls back to the
// previous generation, and with neither the current file is set aside.
template <class Parse>
auto readRecord(const char* name, Parse parse) -> decltype(parse(std::declval<const Value::Array&>())) {
    const std::string current = recordPath(name);
    // A missing current file counts as no record: the previous generation is not consulted and
    // nothing is set aside.
    if (!engine::FileUtils::shared().isFileExist(current)) return std::nullopt;
    if (const auto array = readArrayAt(current)) {
        // parse returns an optional, so a record that is valid but empty still counts as read and
        // does not cause the fallback.
        if (auto parsed = parse(*array)) return parsed;
    }
    if (const auto array = readArrayAt(previousGenerationPath(name))) {
        if (auto parsed = parse(*array)) {
            engine::log("DailyRecords: %s cannot be read; using its previous generation", current.c_str());
            // The current file stays in place here, so later reads take the same fallback until
            // the record is written again.
            return parsed;
        }
    }
    setAside(name);
    return std::nullopt;
}

Value::Array decimals(std::initializer_list<int> numbers) {
    Value::Array array;
    for (int number : numbers) array.push_back(decimal(number));
    return array;
}

// The numbers of an array of at least count strings, or nothing.
std::optional<std::vector<int>> numbers(const Value::Array& array, size_t count) {
    // Extra elements are ignored; a short array or a non-string among the first count elements
    // refuses the whole array.
    if (array.size() < count) return std::nullopt;
    std::vector<int> result;
    for (size_t i = 0; i < count; ++i) {
        if (!array[i].isString()) return std::nullopt;
        result.push_back(leadingNumber(array[i].asString()));
    }
    return result;
}

}  // namespace

std::string recordPath(const char* name) {
    return engine::FileUtils::shared().getWritablePath() + name + ".plist";
}

std::string previousGenerationPath(const char* name) { return recordPath(name) + ".previous"; }

bool recordExists(const char* name) { return engine::FileUtils::shared().isFileExist(recordPath(name)); }

StartDay startDayOfCurrentMonth() {
    const LocalDate today = CalendarDate::today();
    // Converts to the record's own ranges, month from 0 and years since 1900: any day in March
    // 2017 gives {1, 2, 117}.
    return {1, today.month - 1, today.year - 1900};
}

engine::PendingWrite writeStartDay(const StartDay& start) {
    // The order here must match the indexes in readStartDay, as the strings carry no names.
    return writeArray(kStartDay, decimals({start.day, start.month, start.yearsSince1900}));
}

std::optional<StartDay> readStartDay() {
    return readRecord(kStartDay, [](const Value::Array& array) -> std::optional<StartDay> {
        const auto n = numbers(array, 3);
        if (!n) return std::nullopt;
        return StartDay{(*n)[0], (*n)[1], (*n)[2]};
    });
}

StartDay readOrRebuildStartDay() {
    if (const std::optional<StartDay> start = readStartDay()) return *start;
    StartDay rebuilt = startDayOfCurrentMonth();
    for (const CompletedDay& d : readChallengesComplete()) {
        // Text without leading digits reads as 0, so damaged entries can reach this point; they
        // must not pull the start day to an impossible month.
        if (d.month < 1 || d.month > 12 || d.year < 1900) continue;
        const StartDay candidate{1, d.month - 1, d.year - 1900};
        // Compares the year before the month. With {1, 2, 117} as the current month, a day
        // completed in November 2016 becomes {1, 10, 116} and wins, although its month number is
        // higher.
        if (std::tie(candidate.yearsSince1900, candidate.month) < std::tie(rebuilt.yearsSince1900, rebuilt.month))
            rebuilt = candidate;
    }
    engine::log("DailyRecords: \"startDay\" is missing or unreadable; rebuilt as 1.%d.%d", rebuilt.month + 1,
                rebuilt.yearsSince1900 + 1900);
    // An unreadable file was already offered to setAside by readStartDay, before this write takes
    // its path. The rebuilt day is returned without waiting for the write's result.
    writeStartDay(rebuilt);
    return rebuilt;
}

engine::PendingWrite writeSelectedDate(const SelectedDate& date) {
    return writeArray(kSelectedDate, decimals({date.day, date.month, date.year, date.hour, date.dayOfYear}));
}

std::optional<SelectedDate> readSelectedDate() {
    return readRecord(kSelectedDate, [](const Value::Array& array) -> std::optional<SelectedDate> {
        const auto n = numbers(array, 5);
        if (!n) return std::nullopt;
        return SelectedDate{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4]};
    });
}

engine::PendingWrite writeChallengesComplete(const std::vector<CompletedDay>& days) {
    Value::Array entries;
    for (const CompletedDay& d : days) entries.push_back(Value(decimals({d.day, d.month, d.year, d.wonOnTheDay})));
    return writeArray(kChallengesComplete, std::move(entries));
}

std::vector<CompletedDay> readChallengesComplete() {
    const auto days = readRecord(kChallengesComplete,
                                 [](const Value::Array& array) -> std::optional<std::vector<CompletedDay>> {
                                     std::vector<CompletedDay> parsed;
                                     for (const Value& entry : array) {
                                         // One malformed entry refuses the whole list, so
                                         // readRecord turns to the previous generation rather than
                                         // returning a list with days missing.
                                         if (!entry.isArray()) return std::nullopt;
                                         const auto n = numbers(entry.asArray(), 4);
                                         if (!n) return std::nullopt;
                                         parsed.push_back({(*n)[0], (*n)[1], (*n)[2], (*n)[3]});
                                     }
                                     return parsed;
                                 });
    return days.value_or(std::vector<CompletedDay>{});
}

}  // namespace app::records
