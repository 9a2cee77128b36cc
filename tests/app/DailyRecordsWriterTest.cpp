// The daily records with their writes on the writer thread: a record written and read back in
// one frame reads the new content while the writer has not made it yet, and a caller that
// needs the write learns its success from the writer.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/records/DailyRecords.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "platform/log/AndroidLog.h"
#include "tests/engine_base/TestFiles.h"
#include "tests/engine_base/WriterHold.h"

namespace {

namespace records = app::records;

class DailyRecordsWriterTest : public ::testing::Test {
protected:
    DailyRecordsWriterTest() { engine::FileUtils::shared().setWritablePath(dir_.path()); }
    ~DailyRecordsWriterTest() override {
        engine::Writer::shared().flush();
        engine::FileUtils::shared().setWritablePath("");
    }

    testfiles::TempDir dir_;
};

TEST_F(DailyRecordsWriterTest, ARecordReadsWhatWasWrittenBeforeTheWriterHasMadeIt) {
    const records::SelectedDate march{5, 3, 2016, 9, 65};
    const records::SelectedDate april{6, 4, 2016, 10, 97};
    const std::vector<records::CompletedDay> first{{1, 3, 2016, 12}};
    const std::vector<records::CompletedDay> second{{1, 3, 2016, 12}, {2, 3, 2016, 0}};
    engine::PendingWrite written;
    {
        testfiles::WriterHold hold;
        EXPECT_FALSE(records::recordExists(records::kSelectedDate));
        records::writeSelectedDate(march);
        EXPECT_TRUE(records::recordExists(records::kSelectedDate));
        EXPECT_EQ(records::readSelectedDate(), march);
        written = records::writeSelectedDate(april);
        EXPECT_EQ(records::readSelectedDate(), april);

        // The list's previous generation is the list handed over before, not what the disk holds.
        records::writeChallengesComplete(first);
        records::writeChallengesComplete(second);
        EXPECT_EQ(records::readChallengesComplete(), second);
        EXPECT_EQ(testfiles::entryCount(dir_.path()), 0u) << "nothing is written while the writer is held";
    }
    EXPECT_TRUE(written.succeeded());
    // Read from the disk now: the writer made the writes in order.
    EXPECT_EQ(records::readSelectedDate(), april);
    EXPECT_EQ(records::readChallengesComplete(), second);
    testfiles::writeFile(records::recordPath(records::kChallengesComplete), "garbage");
    platform::LogCapture log;
    EXPECT_EQ(records::readChallengesComplete(), first) << "the previous generation";
}

TEST_F(DailyRecordsWriterTest, AFailedWriteIsReportedAndReadsFallBackToTheFileAsItWas) {
    const records::SelectedDate march{5, 3, 2016, 9, 65};
    ASSERT_TRUE(records::writeSelectedDate(march).succeeded());
    // A directory in the place of the temporary file makes the next write fail.
    const std::string temporary = engine::FileUtils::temporaryPathFor(records::recordPath(records::kSelectedDate));
    std::filesystem::create_directories(temporary);
    platform::LogCapture log;
    engine::PendingWrite failing = records::writeSelectedDate({6, 4, 2016, 10, 97});
    EXPECT_FALSE(failing.succeeded());
    EXPECT_EQ(records::readSelectedDate(), march);
    std::filesystem::remove_all(temporary);
}

}  // namespace
