// Fuzz target of the daily-challenge records: the input becomes each record file in turn,
// every reader must survive it, and the completion step must record the selected day, in
// the list it read or, when it could not read it, in a fresh one (the damaged file set aside).
// Each input starts in an empty directory.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/records/DailyRecords.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "platform/log/AndroidLog.h"
#include "scene/DailyCompletion.h"

namespace {

namespace records = app::records;
using scene::DailyCompletion;

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "records fuzz: %s\n", what);
    std::abort();
}

std::string writableDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fc-records-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "no temporary directory");
        engine::FileUtils::shared().setWritablePath(pattern);
        engine::SettingsStore::shared().resetForTests();  // in memory, no settings file
        return pattern;
    }();
    return dir;
}

void writeRaw(const char* name, std::string_view bytes) {
    std::ofstream(records::recordPath(name), std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

void readEveryRecord(std::string_view bytes) {
    for (const char* name : {records::kStartDay, records::kSelectedDate, records::kChallengesComplete}) {
        writeRaw(name, bytes);
    }
    (void)records::readStartDay();
    (void)records::readSelectedDate();
    (void)records::readChallengesComplete();
}

void completeADayOn(std::string_view list) {
    writeRaw(records::kChallengesComplete, list);
    check(records::writeSelectedDate({5, 3, 2016, 1, 65}).succeeded(), "selectedDate not written");
    // An unreadable list is set aside and a fresh one starts; either way the day is recorded.
    const auto outcome = DailyCompletion::calculateTotalTrophies(2, {2026, 3});
    check(outcome == DailyCompletion::Outcome::Recorded || outcome == DailyCompletion::Outcome::AlreadyRecorded,
          "the win was not recorded");
    bool found = false;
    for (const auto& day : records::readChallengesComplete())
        found = found || (day.day == 5 && day.month == 3 && day.year == 2016);
    check(found, "the selected day is not in the list");
}

}  // namespace

// Every rejected input logs why; a silent sink keeps the run's output readable.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogSink([](platform::LogPriority, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(writableDir(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readEveryRecord(bytes);
    completeADayOn(bytes);
    return 0;
}
