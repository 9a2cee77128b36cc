/*
 * Checks a typed key-value store that keeps its values in memory and saves them as one
 * property-list file. Setters change memory, commitIfDirty() hands a copy to the background
 * writer, and flush() and commitInt() report whether the data reached the file. Most tests write
 * through one store and read through a second one opened on the same path, which proves that the
 * values came from disk. The rest cover failed writes, races between frames and commit points,
 * damaged files, and leftovers of killed processes.
 */
#include "engine/base/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "WriterHold.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Writer.h"
#include "platform/log/AndroidLog.h"

namespace {

using engine::SettingsStore;

// path_ is built from dir_ and so must follow it. The store is opened on a path where no file
// exists yet, which must work as an empty store.
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { store_.open(path_); }

    testfiles::TempDir dir_;
    const std::string path_ = dir_ / SettingsStore::kFileName;
    SettingsStore store_;
};

TEST_F(SettingsStoreTest, UnwrittenAndMistypedKeysReadTheDefault) {
    // One key per type; the table below then reads each of them through all four getters.
    store_.setInt("SettingCardFace", 3);
    store_.setBool("SettingTapToMove", true);
    store_.setFloat("volume", 0.7f);
    store_.setString("lanfile", "de");

    struct Case {
        const char* key;
        bool b;
        int i;
        float f;
        std::string s;
    };
    // Each key answers only the type it was written with; the rest read the defaults.
    const Case cases[] = {
        {"never written", false, 0, 0.0f, ""},
        {"settingcardface", false, 0, 0.0f, ""},  // keys are case-sensitive
        {"SettingCardFace", false, 3, 0.0f, ""},
        {"SettingTapToMove", true, 0, 0.0f, ""},
        {"volume", false, 0, 0.7f, ""},
        {"lanfile", false, 0, 0.0f, "de"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store_.getBool(c.key), c.b) << c.key;
        EXPECT_EQ(store_.getInt(c.key), c.i) << c.key;
        EXPECT_EQ(store_.getFloat(c.key), c.f) << c.key;
        EXPECT_EQ(store_.getString(c.key), c.s) << c.key;
    }
    // A value of another type counts as missing, so the caller's default comes back and nothing is
    // converted: the float 0.7 does not become the integer 0.
    EXPECT_TRUE(store_.getBool("lanfile", true));
    EXPECT_EQ(store_.getInt("volume", 5), 5);
    EXPECT_EQ(store_.getFloat("SettingCardFace", 1.5f), 1.5f);
    EXPECT_EQ(store_.getString("SettingTapToMove", "fallback"), "fallback");
    EXPECT_EQ(store_.getInt("SettingCardFace", 5), 3);

    // The last write decides the type: the integer 3 is gone, and the string "4" is not parsed as
    // a number.
    store_.setString("SettingCardFace", "4");  // a new write may change the type
    EXPECT_EQ(store_.getInt("SettingCardFace"), 0);
    EXPECT_EQ(store_.getString("SettingCardFace"), "4");
}

TEST_F(SettingsStoreTest, ValuesAndTheirTypesSurviveAReopen) {
    store_.setBool("isHD", true);
    store_.setBool("FirstHint", false);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    store_.setInt("totalTime", -2147483647 - 1);
    store_.setInt("UndoCounter", 2147483647);
    store_.setFloat("ratio", 1.7777778f);
    store_.setString("BackgroundImage", "Größe <&> 🂡");
    store_.setString("empty", "");
    ASSERT_TRUE(store_.flush());

    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_TRUE(reopened.getBool("isHD"));
    EXPECT_FALSE(reopened.getBool("FirstHint", true));  // stored false, not missing
    EXPECT_EQ(reopened.getInt("totalTime"), -2147483647 - 1);
    EXPECT_EQ(reopened.getInt("UndoCounter"), 2147483647);
    // Compared exactly, so the text form has to carry enough digits to give back the same float.
    EXPECT_EQ(reopened.getFloat("ratio"), 1.7777778f);
    EXPECT_EQ(reopened.getString("BackgroundImage"), "Größe <&> 🂡");
    // An empty string is a stored value, so the default "x" must not replace it.
    EXPECT_EQ(reopened.getString("empty", "x"), "");
    // The type survives the file too: a real number is still no integer after reloading.
    EXPECT_EQ(reopened.getInt("ratio", -1), -1);

    // The file is one property-list dictionary with typed values.
    auto root = engine::PropertyList::readDictionary(path_);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->at("UndoCounter").type(), engine::Value::Type::Integer);
    EXPECT_EQ(root->at("ratio").type(), engine::Value::Type::Real);
    EXPECT_EQ(root->at("isHD").type(), engine::Value::Type::Bool);
    EXPECT_EQ(root->at("BackgroundImage").type(), engine::Value::Type::String);
}

TEST_F(SettingsStoreTest, CommitsOnlyWhenSomethingChanged) {
    // Plays one frame and then waits for the writer, so the file checks that follow see the
    // finished result.
    auto commitFrame = [this] {
        store_.commitIfDirty();
        engine::Writer::shared().flush();
    };
    commitFrame();
    EXPECT_FALSE(std::filesystem::exists(path_));  // nothing written yet

    store_.setInt("lastMoves", 1);
    commitFrame();
    ASSERT_TRUE(std::filesystem::exists(path_));

    // Deleting the file makes an unneeded write visible: with nothing changed since the last
    // commit, it must not reappear.
    std::filesystem::remove(path_);
    commitFrame();
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_TRUE(store_.flush());  // flush writes regardless
    EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(SettingsStoreTest, AFailedCommitKeepsTheChangesForALaterOne) {
    const std::string dir = dir_ / "later";
    // Moves the store to a file whose directory is missing, which makes the first write fail.
    store_.open(dir + "/settings.plist");
    store_.setInt("lastPoints", 10);
    {
        platform::LogCapture capture;
        EXPECT_FALSE(store_.flush());  // the directory does not exist
        EXPECT_TRUE(capture.contains("failed") || capture.contains("cannot"));
    }
    std::filesystem::create_directories(dir);
    store_.commitIfDirty();  // retried only after the next write, not every frame
    engine::Writer::shared().flush();
    EXPECT_FALSE(std::filesystem::exists(dir + "/settings.plist"));
    store_.setInt("lastMoves", 3);
    // The new write makes the store dirty again, and this commit carries both values, including
    // the one from the failed attempt. Nothing waits for the writer before the open below, so
    // opening has to take queued writes into account.
    store_.commitIfDirty();

    SettingsStore reopened;
    reopened.open(dir + "/settings.plist");
    EXPECT_EQ(reopened.getInt("lastPoints"), 10);
    EXPECT_EQ(reopened.getInt("lastMoves"), 3);
}

// The frame loop only hands its commit over: no byte of the directory changes until the
// writer runs, and frames handed over while it is busy are written once, with the newest values.
TEST_F(SettingsStoreTest, AFrameCommitTouchesNoFileUntilTheWriterRunsAndQueuedFramesAreWrittenOnce) {
    store_.setInt("lastMoves", 0);
    ASSERT_TRUE(store_.flush());
    // The exact bytes before the three frames, compared twice: while the writer is held and with
    // the previous generation afterwards.
    const std::optional<std::string> before = testfiles::readFile(path_);
    {
        // Keeps the writer busy until the end of the block, so the three commits pile up behind
        // it.
        testfiles::WriterHold hold;
        for (int frame = 1; frame <= 3; ++frame) {
            store_.setInt("lastMoves", frame);
            store_.commitIfDirty();
        }
        // Reads come from memory and show the newest value although nothing has been written yet.
        EXPECT_EQ(store_.getInt("lastMoves"), 3);
        EXPECT_EQ(testfiles::readFile(path_), before);
        EXPECT_EQ(testfiles::entryCount(dir_.path()), 1u);  // no temporary file, no previous generation
    }
    // One write: the file it replaced is the one from before the three frames.
    EXPECT_EQ(testfiles::readFile(path_ + SettingsStore::kPreviousSuffix), before);
    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_EQ(reopened.getInt("lastMoves"), 3);
}

// A commit point written by a job on the writer is never undone by a frame's copy taken
// before it and written after it.
TEST_F(SettingsStoreTest, AFrameCopyOlderThanAWrittenCommitPointIsDropped) {
    store_.setInt("UndoCounter", 4);
    ASSERT_TRUE(store_.flush());
    {
        testfiles::WriterHold hold;
        // Queued behind the hold, so it runs after the frame below has taken its copy but before
        // that copy's turn to be written.
        engine::Writer::shared().submit([this] { return store_.commitInt("UndoCounter", 5); });
        store_.setInt("lastMoves", 9);
        store_.commitIfDirty();  // its copy still holds "UndoCounter" 4
        // The commit point is still waiting in the queue, so memory must not show 5 yet.
        EXPECT_EQ(store_.getInt("UndoCounter"), 4);
    }
    EXPECT_EQ(store_.getInt("UndoCounter"), 5);
    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_EQ(reopened.getInt("UndoCounter"), 5);
    // Dropping the older copy must not lose the other change it carried: both values have to be in
    // the file.
    EXPECT_EQ(reopened.getInt("lastMoves"), 9);
}

// A commit point that cannot be written keeps its old value, in memory and in every later
// commit, while the other changes are written.
TEST_F(SettingsStoreTest, AFailedCommitPointKeepsItsOldValueInLaterCommits) {
    const std::string dir = dir_ / "store";
    std::filesystem::create_directories(dir);
    store_.open(dir + "/settings.plist");
    store_.setInt("UndoCounter", 4);
    ASSERT_TRUE(store_.flush());
    // Renaming the directory makes the write fail while keeping the existing file for later.
    std::filesystem::rename(dir, dir_ / "away");  // the directory is gone for a moment
    {
        platform::LogCapture capture;
        EXPECT_FALSE(store_.commitInt("UndoCounter", 5));
    }
    std::filesystem::rename(dir_ / "away", dir);
    // The new value is taken over in memory only once it is on disk. Otherwise a later ordinary
    // commit would save the 5 that was reported as failed.
    EXPECT_EQ(store_.getInt("UndoCounter"), 4);
    store_.setInt("lastMoves", 2);
    store_.commitIfDirty();
    // The flush follows an ordinary commit, so both ways of saving have to write the old value 4.
    ASSERT_TRUE(store_.flush());
    SettingsStore reopened;
    reopened.open(dir + "/settings.plist");
    EXPECT_EQ(reopened.getInt("UndoCounter"), 4);
    EXPECT_EQ(reopened.getInt("lastMoves"), 2);
    // The same commit point works once the directory is back, so a failure does not block the key
    // for good.
    EXPECT_TRUE(store_.commitInt("UndoCounter", 5));
    reopened.open(dir + "/settings.plist");
    EXPECT_EQ(reopened.getInt("UndoCounter"), 5);
}

TEST_F(SettingsStoreTest, WritesFromFourThreadsWhileFramesCommitAreAllKept) {
    constexpr int kThreads = 4;
    constexpr int kKeysPerThread = 400;
    // Counts the threads that are still writing; the main thread plays frames until it reaches
    // zero.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int k = 0; k < kKeysPerThread; ++k) {
                // Thread and index together make the key unique, so no thread can hide another's
                // lost write.
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(k);
                switch (k % 4) {
                    case 0: store_.setInt(key, k); break;
                    case 1: store_.setString(key, std::to_string(k)); break;
                    // Halves are exact in a float, so the comparison after reloading can use ==.
                    case 2: store_.setFloat(key, static_cast<float>(k) + 0.5f); break;
                    default: store_.setBool(key, true); break;
                }
                // One key per thread written 400 times; the last value, 399, must win over those
                // caught by commits in between.
                store_.setInt("counter" + std::to_string(t), k);  // overwritten again and again
            }
            --running;
        });
    }
    while (running.load() > 0) store_.commitIfDirty();  // the frame loop
    for (auto& w : writers) w.join();
    store_.commitIfDirty();  // the frame after the last write

    SettingsStore reopened;
    reopened.open(path_);
    int missing = 0;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(reopened.getInt("counter" + std::to_string(t)), kKeysPerThread - 1);
        for (int k = 0; k < kKeysPerThread; ++k) {
            const std::string key = "t" + std::to_string(t) + "-" + std::to_string(k);
            bool ok = false;
            switch (k % 4) {
                // The default -1 matches no index, so a missing key counts as an error even for k
                // = 0. The other types need no such value, because their built-in defaults differ
                // from everything stored.
                case 0: ok = reopened.getInt(key, -1) == k; break;
                case 1: ok = reopened.getString(key) == std::to_string(k); break;
                case 2: ok = reopened.getFloat(key) == static_cast<float>(k) + 0.5f; break;
                default: ok = reopened.getBool(key); break;
            }
            if (!ok) ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))  // no temporary file left over
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
    std::string valid;
    {
        // A separate store produces a genuine file, which the "cut short" case then truncates by
        // 20 characters.
        SettingsStore writer;
        writer.open(dir_ / "valid.plist");
        writer.setInt("totalTime", 1234);
        writer.setString("lanfile", "fr");
        ASSERT_TRUE(writer.flush());
        valid = *testfiles::readFile(dir_ / "valid.plist");
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut short", valid.substr(0, valid.size() - 20)},
        {"garbage", std::string("\x00\xff\x13garbage\x7f", 12)},
        {"empty", ""},
        {"array root", "<plist><array><integer>1</integer></array></plist>"},
    };
    for (const Case& c : cases) {
        testfiles::TempDir dir;
        const std::string path = dir / "settings.plist";
        testfiles::writeFile(path, c.bytes);
        // The first backup name is already taken, so the damaged file has to move on to
        // ".corrupt-2" and leave this one alone.
        testfiles::writeFile(path + ".corrupt-1", "an older bad file");

        platform::LogCapture capture;
        SettingsStore store;
        store.open(path);
        EXPECT_EQ(store.getInt("totalTime"), 0) << c.what;
        EXPECT_EQ(store.getString("lanfile"), "") << c.what;
        size_t logged = 0;
        // Adds 1 for each line naming the backup; the expected total of 1 means the move is
        // logged, and not repeatedly.
        for (const auto& line : capture.lines()) logged += line.message.find(".corrupt-2") != std::string::npos;
        EXPECT_EQ(logged, 1u) << c.what;

        // Writing after the failed load must work normally, while the set-aside copy keeps the
        // damaged bytes exactly.
        store.setInt("lastMoves", 5);
        ASSERT_TRUE(store.flush()) << c.what;
        EXPECT_EQ(testfiles::readFile(path + ".corrupt-2"), c.bytes) << c.what;
        EXPECT_EQ(testfiles::readFile(path + ".corrupt-1"), "an older bad file") << c.what;
        SettingsStore reopened;
        reopened.open(path);
        EXPECT_EQ(reopened.getInt("lastMoves"), 5) << c.what;
    }
}

// The first flush writes the file with 11; the second turns that file into the previous generation
// and writes 12. The counter therefore tells which of the two was loaded, while AllWins is 3 in
// both.
TEST_F(SettingsStoreTest, AnUnusableFileGivesWayToItsPreviousGeneration) {
    store_.setInt("AllWins", 3);
    store_.setInt("UndoCounter", 11);
    ASSERT_TRUE(store_.flush());
    store_.setInt("UndoCounter", 12);
    ASSERT_TRUE(store_.flush());
    const std::string previous = path_ + ".previous";
    ASSERT_TRUE(std::filesystem::exists(previous));

    // damage() alters the files before the store is opened; the two numbers are what the store
    // must then report, with 0 and 0 meaning that neither file was usable.
    struct Case {
        const char* what;
        std::function<void()> damage;
        int allWins;
        int undoCounter;
    };
    const Case cases[] = {
        {"current intact", [] {}, 3, 12},
        {"current cut short", [&] { testfiles::writeFile(path_, testfiles::readFile(path_)->substr(0, 40)); }, 3, 11},
        {"current missing (killed between the renames)", [&] { std::filesystem::remove(path_); }, 3, 11},
        {"both unreadable", [&] {
             testfiles::writeFile(path_, "garbage");
             testfiles::writeFile(previous, "garbage");
         }, 0, 0},
    };
    // Both generations are saved once and rewritten for each case, since a case may destroy either
    // of them.
    const std::string current = *testfiles::readFile(path_);
    const std::string older = *testfiles::readFile(previous);
    for (const Case& c : cases) {
        testfiles::writeFile(path_, current);
        testfiles::writeFile(previous, older);
        c.damage();
        SettingsStore reopened;
        reopened.open(path_);
        EXPECT_EQ(reopened.getInt("AllWins"), c.allWins) << c.what;
        EXPECT_EQ(reopened.getInt("UndoCounter"), c.undoCounter) << c.what;
        // Files set aside by one case are removed, so they do not build up from case to case.
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            if (entry.path().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(entry.path());
        }
    }
}

// A kill during an atomic write leaves its temporary file behind; the next write of the
// target reuses the name and opening the store removes every such file in its directory.
TEST_F(SettingsStoreTest, TemporaryFilesOfKilledWritesDoNotAccumulate) {
    store_.setInt("AllWins", 1);
    ASSERT_TRUE(store_.flush());
    const std::string text = std::string(64 * 1024, 'x');
    // Four kills but two different targets. Because the temporary name is reused, they leave two
    // files and not four.
    for (const std::string& target : {path_, path_, dir_ / "challangesComplete.plist", path_}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The file-size limit kills the child in the middle of writing its temporary file.
            rlimit limited{1024, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limited);
            // Set explicitly because a child inherits ignored signals; with SIGXFSZ ignored, the
            // write would return an error and the child would clean up.
            std::signal(SIGXFSZ, SIG_DFL);
            // Expected not to return. If it does, _exit() ends the child without running the
            // fixture's destructors a second time, and the status check below fails.
            engine::FileUtils::shared().writeFileAtomically(target, std::string_view(text));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child died inside the write; a normal exit would mean that nothing was
        // left behind to test.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    }
    // A leftover with a random ending, for a target not written in this test, so the clean-up has
    // to go by the name pattern. The next file merely resembles that pattern and must stay.
    testfiles::writeFile(dir_ / ".startDay.plist.tmp-Qx3b9Z", "left by an older version");
    testfiles::writeFile(dir_ / "notes.tmp", "not ours");
    // settings.plist, notes.tmp, and one temporary file per target.
    EXPECT_EQ(testfiles::entryCount(dir_.path()), 5u);

    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_EQ(reopened.getInt("AllWins"), 1);
    // Opening leaves settings.plist and notes.tmp; the three temporary files are gone.
    EXPECT_EQ(testfiles::entryCount(dir_.path()), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "notes.tmp"));
}

TEST_F(SettingsStoreTest, EntriesOfTypesTheStoreDoesNotHoldAreSkipped) {
    testfiles::writeFile(path_, R"(<plist><dict>
        <key>Inches</key><integer>6</integer>
        <key>huge</key><integer>4294967296</integer>
        <key>list</key><array/>
        </dict></plist>)");
    // The fixture opened the store before this file existed, so it has to be opened again to load
    // it.
    store_.open(path_);
    EXPECT_EQ(store_.getInt("Inches"), 6);
    // 4294967296 is 2 to the power of 32 and does not fit an int. Cutting off the upper bits would
    // give 0, which the default of -1 tells apart from a skipped entry.
    EXPECT_EQ(store_.getInt("huge", -1), -1);
    // Entries that cannot be used do not make the file damaged, so it is not set aside.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, ResetForTestsForgetsValuesAndDetachesFromTheFile) {
    store_.setInt("a", 1);
    ASSERT_TRUE(store_.flush());
    store_.resetForTests();
    EXPECT_EQ(store_.getInt("a"), 0);
    store_.setInt("a", 2);
    // Without a file, flush() still reports success and the 2 stays in memory, which is why the
    // reopened file shows 1.
    EXPECT_TRUE(store_.flush());
    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_EQ(reopened.getInt("a"), 1);
}

}  // namespace
