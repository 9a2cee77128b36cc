// Resuming the saved game at the resting places of the layout in use, and corrupt save
// files replaced by a new deal.

#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "game/model/Snapshot.h"
#include "platform/log/AndroidLog.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

// Reads the file byte for byte; a file that cannot be opened gives an empty vector, not an error.
std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file, so a shortened vector also shortens the file and an empty one leaves
// zero bytes. The stream closes on return, which puts the bytes in place before the next start()
// reads them.
void writeFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

class ResumeTest : public PlayFixture {
protected:
    // Deals, then drags the top card of column 4 into free cell 1: depth 1 on file.
    void playOneMove() {
        // A failing ASSERT returns from this helper alone; the test that called it runs on.
        ASSERT_NE(startDealt(), nullptr);
        dragTopCardTo(4, 13);
        ASSERT_EQ(engine->undoDepth, 1);
    }
};

TEST_F(ResumeTest, PlacesEveryCardAtItsStoredRestingPlaceOfTheLayoutInUse) {
    playOneMove();
    // Copied before the restart and keyed by cardId, so the comparison below does not rely on the
    // deck keeping its order.
    std::map<int, game::Card> stored;
    for (const game::Card& c : engine->table().deck) stored[c.cardId] = c;

    // Current positions (bytes 0-7 of every record) play no part in a resume.
    std::vector<char> bytes = readFile(savePath());
    for (int i = 0; i < 52; ++i) {
        const float junk = -12345.f;
        // Depth 1 resumes snapshot 1, which begins at byte 52 * 48 = 2496; record i lies 48 * i
        // bytes further on. Only the first float of each record is overwritten.
        std::memcpy(&bytes[game::kSnapshotSize + 48 * i], &junk, 4);
    }
    writeFile(savePath(), bytes);

    // Wider than high, so the cards are expected at their landscape resting places.
    designSize(480.f, 320.f);
    // Drops the calls recorded during the deal, so the single false expected below can only come
    // from the resume.
    host.stopTimes.clear();
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(engine->dealing);
    EXPECT_TRUE(engine->inputEnabled);  // at once, no deal
    EXPECT_EQ(host.stopTimes, std::vector<bool>{false});
    EXPECT_TRUE(engine->landscapeLayout);
    EXPECT_EQ(engine->undoDepth, 1);
    step(1);
    for (int i = 0; i < 52; ++i) {
        const auto* sprite = engine->cardSprite(i);
        const game::Card& s = stored.at(sprite->cardId);
        const game::Card& now = engine->table().deck[i];
        EXPECT_EQ(now.column, s.column);
        EXPECT_EQ(now.row, s.row);
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(s.landscapePosition.x, s.landscapePosition.y)) << i;
        EXPECT_FALSE(sprite->getChildByName("Back")->isVisible());
    }
    EXPECT_EQ(engine->table().deck[top(13)].column, 13);
    // Two snapshots of 2496 bytes, the deal and the move: the resume neither grows nor cuts the
    // file.
    EXPECT_EQ(saveSize(), 4992u);
    EXPECT_EQ(committedDepth(), 1);
}

// The settings change between the deal and the restart, so a resume that read the current ones
// would come up with one free cell instead of two. The count of the running game has its own key,
// "TmpSettingSuits", which the last corruption case below sets out of range.
TEST_F(ResumeTest, KeepsTheFreeCellsAndHandTheGameWasStartedWith) {
    settings().setInt("SettingSuits", 2);
    settings().setBool("SettingLeft", true);
    playOneMove();
    settings().setInt("SettingSuits", 1);
    settings().setBool("SettingLeft", false);
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(engine->dealing);
    EXPECT_EQ(engine->freeCellCount, 2);
    EXPECT_EQ(engine->handSign, -1);
    EXPECT_NE(engine->getChildByName("FreeCardStack2"), nullptr);
}

// The store file damaged after some moves and wins: its previous generation still holds the
// statistics and a depth the save file can give, so the game goes on instead of a new deal.
TEST_F(ResumeTest, ADamagedStoreFallsBackToItsPreviousGenerationAndTheGameResumes) {
    const std::string storePath = dir.path() + SettingsStore::kFileName;
    settings().open(storePath);
    settings().setString("FirstGameCheck", "Magic");
    settings().setInt("SettingSuits", 4);
    settings().setInt("SettingCardFace", 1);
    settings().setInt("SettingCardBack", 1);
    settings().setInt("AllWins", 7);
    settings().setInt("Siegesserie", 3);
    ASSERT_NE(startDealt(), nullptr);
    dragTopCardTo(4, 13);
    dragTopCardTo(5, 14);
    dragTopCardTo(6, 15);
    ASSERT_EQ(engine->undoDepth, 3);
    engine->removeFromParent();
    engine = nullptr;
    // The frame has to run before the flush, since it is what hands the commit to the writer. A
    // write still queued when the file is cut in half could replace the damaged text.
    step(1);
    engine::Writer::shared().flush();  // the frame's commit is written

    const std::string text = *testfiles::readFile(storePath);
    testfiles::writeFile(storePath, text.substr(0, text.size() / 2));
    settings().open(storePath);
    EXPECT_EQ(settings().getInt("AllWins"), 7);
    EXPECT_EQ(settings().getInt("Siegesserie"), 3);
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(engine->dealing);  // resumed, not dealt anew
    // The previous generation may be a commit behind the save file, so after three moves the depth
    // can be 2 instead of 3. The card in pile 13 came with the first move and is there at either
    // depth.
    EXPECT_GE(engine->undoDepth, 2);
    EXPECT_EQ(engine->table().deck[top(13)].column, 13);
}

// One way to spoil a saved game. Each case sets either damage or settingsChange and leaves the
// other null, which the test skips. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct Corruption {
    const char* name;
    std::function<void(std::vector<char>&)> damage;
    std::function<void()> settingsChange;
    int resumed;        // the depth resumed, -1: a new deal
    const char* cause;  // in the one log line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Corruption; without it a failure prints the raw bytes of the struct.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class CorruptSaveTest : public ResumeTest, public testing::WithParamInterface<Corruption> {};

// The resume takes the deepest snapshot up to the stored depth that can be read and is valid. With
// "UndoCounter" at 5 and only snapshots 0 and 1 on file, the search ends at the absent snapshot 2
// and the game resumes at depth 1. A bad snapshot 0 or an unusable key leaves nothing to resume,
// hence the new deal.
TEST_P(CorruptSaveTest, ResumesTheDeepestValidSnapshotOrDealsANewGameAndSaysWhy) {
    const Corruption& c = GetParam();
    playOneMove();
    std::vector<char> bytes = readFile(savePath());
    if (c.damage) c.damage(bytes);
    writeFile(savePath(), bytes);
    if (c.settingsChange) c.settingsChange();
    engine->removeFromParent();
    engine = nullptr;

    // Capturing starts after the first game is gone, so the one line counted below belongs to the
    // restart.
    platform::LogCapture log;
    ASSERT_NE(start(), nullptr);
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.message.find("save") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line on the save file";
    EXPECT_TRUE(log.contains(c.cause)) << c.cause;
    EXPECT_EQ(engine->table().deck.size(), 52u);
    // Depth 0 is a resume too, of the untouched deal; only -1 goes on to the checks for a new one.
    if (c.resumed >= 0) {
        EXPECT_FALSE(engine->dealing);
        EXPECT_TRUE(engine->inputEnabled);
        EXPECT_EQ(engine->undoDepth, c.resumed);
        EXPECT_EQ(committedDepth(), c.resumed);
        // The file must fit the depth resumed: the 3000 bytes left by "TruncatedInTheMove" may not
        // stay as they are.
        EXPECT_EQ(std::int64_t(saveSize()), game::historyBytes(c.resumed));
        return;
    }
    EXPECT_TRUE(engine->dealing);
    EXPECT_EQ(engine->undoDepth, 0);
    EXPECT_EQ(committedDepth(), 0);
    // Fatal on purpose: the span below reads kSnapshotSize bytes from the buffer and would run
    // past the end of a shorter one. A new deal already takes up the room of two snapshots.
    ASSERT_EQ(saveSize(), 4992u);
    const std::vector<char> fresh = readFile(savePath());
    EXPECT_TRUE(game::isValidPosition(
        std::span<const std::uint8_t, game::kSnapshotSize>(reinterpret_cast<const std::uint8_t*>(fresh.data()),
                                                          game::kSnapshotSize),
        4));
    stepSeconds(1.5f);
    EXPECT_TRUE(engine->inputEnabled);
}

// Overwrites two bytes in place; offset + 2 must lie within the vector. Offsets count from the
// start of the file, so kSnapshotSize + 24 = 2520 is byte 24 of the first record in snapshot 1,
// and the deal in snapshot 0 stays whole.
void setInt16(std::vector<char>& bytes, size_t offset, int16_t v) { std::memcpy(&bytes[offset], &v, 2); }

// The file holds the deal and one move (depth 1).
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSaveTest,
    testing::Values(
        Corruption{"TruncatedInTheDeal", [](std::vector<char>& b) { b.resize(1000); }, nullptr, -1,
                   "ends inside snapshot 0"},
        Corruption{"TruncatedInTheMove", [](std::vector<char>& b) { b.resize(3000); }, nullptr, 0,
                   "ends inside snapshot 1"},
        Corruption{"Empty", [](std::vector<char>& b) { b.clear(); }, nullptr, -1, "ends inside snapshot 0"},
        Corruption{"Garbage", [](std::vector<char>& b) { std::fill(b.begin(), b.end(), char(0xFF)); }, nullptr, -1,
                   "snapshot 0 is not a valid position"},
        Corruption{"KeyBeyondTheFile", nullptr, [] { SettingsStore::shared().setInt("UndoCounter", 5); }, 1,
                   "ends inside snapshot 2"},
        Corruption{"NegativeKey", nullptr, [] { SettingsStore::shared().setInt("UndoCounter", -3); }, -1,
                   "\"UndoCounter\" is -3"},
        Corruption{"DuplicateCard",
                   [](std::vector<char>& b) {
                       // Record 1 is copied over record 0, so one card is there twice and another
                       // is missing, while the file keeps its size.
                       std::memcpy(&b[game::kSnapshotSize], &b[game::kSnapshotSize + 48], 48);
                   },
                   nullptr, 0, "snapshot 1 is not a valid position"},
        Corruption{"RankZero", [](std::vector<char>& b) { setInt16(b, game::kSnapshotSize + 24, 0); }, nullptr, 0,
                   "snapshot 1 is not a valid position"},
        Corruption{"PileSeventeen", [](std::vector<char>& b) { setInt16(b, game::kSnapshotSize + 34, 17); }, nullptr,
                   0, "snapshot 1 is not a valid position"},
        Corruption{"FreeCellCountOutOfRange", nullptr, [] { SettingsStore::shared().setInt("TmpSettingSuits", 7); },
                   -1, "free-cell count 7 cannot be played"}),
    [](const testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playtest
