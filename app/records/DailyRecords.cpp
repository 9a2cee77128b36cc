#include "app/records/DailyRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace app::records {
namespace {

using engine::Value;

constexpr const char* kArrayKey = "Array";

Value decimal(int number) { return Value(std::to_string(number)); }

// The leading digits of a text ("12abc" is 12, "abc" is 0), held within the range of int.
int leadingNumber(const std::string& text) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

bool writeArray(const char* name, Value::Array array) {
    Value::Dictionary root;
    root.emplace(kArrayKey, Value(std::move(array)));
    return engine::PropertyList::writeFile(Value(std::move(root)), recordPath(name));
}

// The record's "Array", or nothing when the file is missing or of another layout.
std::optional<Value::Array> readArray(const char* name) {
    std::optional<Value::Dictionary> root = engine::PropertyList::readDictionary(recordPath(name));
    if (!root) return std::nullopt;
    const auto array = root->find(kArrayKey);
    if (array == root->end() || !array->second.isArray()) return std::nullopt;
    return array->second.asArray();
}

Value::Array decimals(std::initializer_list<int> numbers) {
    Value::Array array;
    for (int number : numbers) array.push_back(decimal(number));
    return array;
}

// The numbers of an array of at least count strings, or nothing.
std::optional<std::vector<int>> numbers(const Value::Array& array, size_t count) {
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

bool recordExists(const char* name) { return engine::FileUtils::shared().isFileExist(recordPath(name)); }

StartDay startDayOfCurrentMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday = 1;
    local.tm_isdst = -1;
    std::mktime(&local);
    return {1, local.tm_mon, local.tm_year};
}

bool writeStartDay(const StartDay& start) {
    return writeArray(kStartDay, decimals({start.day, start.month, start.yearsSince1900}));
}

std::optional<StartDay> readStartDay() {
    const std::optional<Value::Array> array = readArray(kStartDay);
    if (!array) return std::nullopt;
    const auto n = numbers(*array, 3);
    if (!n) return std::nullopt;
    return StartDay{(*n)[0], (*n)[1], (*n)[2]};
}

bool writeSelectedDate(const SelectedDate& date) {
    return writeArray(kSelectedDate, decimals({date.day, date.month, date.year, date.hour, date.dayOfYear}));
}

std::optional<SelectedDate> readSelectedDate() {
    const std::optional<Value::Array> array = readArray(kSelectedDate);
    if (!array) return std::nullopt;
    const auto n = numbers(*array, 5);
    if (!n) return std::nullopt;
    return SelectedDate{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4]};
}

bool writeChallengesComplete(const std::vector<CompletedDay>& days) {
    Value::Array entries;
    for (const CompletedDay& d : days) entries.push_back(Value(decimals({d.day, d.month, d.year, d.wonOnTheDay})));
    return writeArray(kChallengesComplete, std::move(entries));
}

std::optional<std::vector<CompletedDay>> readChallengesComplete() {
    if (!recordExists(kChallengesComplete)) return std::vector<CompletedDay>{};
    const std::optional<Value::Array> array = readArray(kChallengesComplete);
    if (!array) return std::nullopt;
    std::vector<CompletedDay> days;
    for (const Value& entry : *array) {
        if (!entry.isArray()) return std::nullopt;
        const auto n = numbers(entry.asArray(), 4);
        if (!n) return std::nullopt;
        days.push_back({(*n)[0], (*n)[1], (*n)[2], (*n)[3]});
    }
    return days;
}

}  // namespace app::records
