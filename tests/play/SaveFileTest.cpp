// The save file with its writes on the writer thread: the frame loop hands a change over and
// goes on; the writer makes it with the save file's crash-safe steps, in hand-over order.

#include "game/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "PlayFixture.h"
#include "engine/base/Writer.h"
#include "engine_base/TestFiles.h"
#include "engine_base/WriterHold.h"
#include "game/model/Snapshot.h"
#include "platform/log/AndroidLog.h"
#include "tests/game/CrashDoubles.h"
#include "tests/game/PlayedGame.h"

namespace playtest {
namespace {

using gametest::CrashPlan;
using gametest::Outcome;

// One change as the frame loop hands it over, and what a restart resumes once it is made.
struct Change {
    const char* what;
    std::function<void(game::SaveFile&)> handOver;
    Outcome after;
};

// The frame loop hands over a whole game's changes without waiting. A crash at any step of
// the writer's work (each file step and the key's commit) loses the changes queued behind
// it, and a restart resumes the position before or after the change that step belonged to.
TEST(SaveFileWriterTest, ACrashAtAnyWriterStepResumesThePositionBeforeOrAfterTheChangeItHit) {
    const std::vector<game::Snapshot> snaps = gametest::playGame(23, 6);
    auto at = [&snaps](int depth, int snap) {
        return Outcome{true, depth, gametest::layout(snaps[static_cast<size_t>(snap)])};
    };
    auto store = [&snaps](int depth, int snap) {
        return [&snaps, depth, snap](game::SaveFile& f) { f.store(depth, snaps[static_cast<size_t>(snap)]); };
    };
    const std::vector<Change> changes = {
        {"deal", store(0, 0), at(0, 0)},
        {"move 1", store(1, 1), at(1, 1)},
        {"move 2 (the file grows)", store(2, 2), at(2, 2)},
        {"move 3", store(3, 3), at(3, 3)},
        {"undo", [](game::SaveFile& f) { f.setDepth(2); }, at(2, 2)},
        {"a move over the undone one", store(3, 4), at(3, 4)},
        {"another position at the same depth", store(3, 5), at(3, 5)},
        {"won: the file goes", [](game::SaveFile& f) { f.remove(); }, Outcome{}},
        {"the next deal", store(0, 6), at(0, 6)},
    };
    platform::LogCapture quiet;
    for (int crashAt = 1;; ++crashAt) {
        testfiles::TempDir dir;
        CrashPlan plan(crashAt);
        gametest::CrashingFileSystem fs(plan);
        auto settings = std::make_shared<gametest::CrashingSettings>(std::map<std::string, int>{}, plan);
        std::vector<int> stepsAfter;  // the writer's step count after each change
        {
            game::SaveFile file(dir.path(), settings, fs);
            for (const Change& change : changes) {
                change.handOver(file);
                engine::Writer::shared().submit([&] {
                    stepsAfter.push_back(plan.steps());
                    return true;
                });
            }
            game::SaveFile::waitForWrites();
        }
        const Outcome got = gametest::restartFrom(dir.path(), settings->durable());
        if (!plan.crashed()) {
            EXPECT_EQ(got, changes.back().after) << "no crash";
            EXPECT_GT(crashAt, static_cast<int>(changes.size()));
            return;
        }
        size_t hit = 0;
        while (stepsAfter[hit] < crashAt) ++hit;
        const Outcome before = hit == 0 ? Outcome{} : changes[hit - 1].after;
        EXPECT_TRUE(got == before || got == changes[hit].after)
            << "crash at step " << crashAt << " in \"" << changes[hit].what << "\": resumed depth " << got.depth;
    }
}

class SaveFileTest : public PlayFixture {};

// Where each card lies, whatever the order of the records.
template <class Cards>
std::vector<std::tuple<int, int, int>> position(const Cards& cards) {
    std::vector<std::tuple<int, int, int>> placed = gametest::layout(cards);
    std::sort(placed.begin(), placed.end());
    return placed;
}

std::span<const std::uint8_t, game::kSnapshotSize> snapshotIn(const std::string& bytes, int k) {
    return std::span<const std::uint8_t, game::kSnapshotSize>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()) + k * game::kSnapshotSize, game::kSnapshotSize);
}

// With the writer held up, as by a slow disk, a move and its undo are played: the frame loop
// changes no byte of the directory, yet reads the positions back at once.
TEST_F(SaveFileTest, AMoveAndItsUndoWithTheWriterHeldChangeNoFileOnTheFrameLoop) {
    const std::string storePath = dir.path() + SettingsStore::kFileName;
    const std::string saveFile = dir.path() + game::SaveStore::kFileName;
    settings().open(storePath);
    settings().setString("FirstGameCheck", "Magic");
    settings().setInt("SettingSuits", 4);
    settings().setInt("SettingCardFace", 1);
    settings().setInt("SettingCardBack", 1);
    ASSERT_NE(startDealt(), nullptr);
    engine::Writer::shared().flush();
    const std::optional<std::string> saveBefore = testfiles::readFile(saveFile);
    const std::optional<std::string> storeBefore = testfiles::readFile(storePath);
    ASSERT_TRUE(saveBefore && storeBefore);
    const size_t entries = testfiles::entryCount(dir.path());
    const std::vector<game::Card> dealt = engine->table().deck;

    std::vector<game::Card> moved;
    {
        testfiles::WriterHold hold;
        dragTopCardTo(4, 13);
        ASSERT_EQ(engine->undoDepth, 1);
        moved = engine->table().deck;
        EXPECT_EQ(position(engine->saveFile().snapshot(1)), position(moved));
        EXPECT_EQ(testfiles::readFile(saveFile), saveBefore);
        EXPECT_EQ(testfiles::readFile(storePath), storeBefore);
        EXPECT_EQ(testfiles::entryCount(dir.path()), entries);

        engine->pushUndoFkt();
        stepSeconds(0.2f);
        ASSERT_EQ(engine->undoDepth, 0);
        EXPECT_EQ(position(engine->table().deck), position(dealt));
        EXPECT_EQ(testfiles::readFile(saveFile), saveBefore);
        EXPECT_EQ(testfiles::readFile(storePath), storeBefore);
        EXPECT_EQ(testfiles::entryCount(dir.path()), entries);
    }
    // The writer made the move and the undo, in that order.
    EXPECT_EQ(committedDepth(), 0);
    EXPECT_EQ(saveSize(), 4992u);
    SettingsStore reopened;
    reopened.open(storePath);
    EXPECT_EQ(reopened.getInt("UndoCounter"), 0);
    const std::optional<std::string> saved = testfiles::readFile(saveFile);
    ASSERT_TRUE(saved && saved->size() == 4992u);
    EXPECT_EQ(position(snapshotIn(*saved, 0)), position(dealt));
    EXPECT_EQ(position(snapshotIn(*saved, 1)), position(moved)) << "the undone move's snapshot stays behind the key";
}

}  // namespace
}  // namespace playtest
