/*
 * Checks the sound bank reader twice over: parseSoundBank directly on bytes in memory, and CkBank
 * loading the same bytes from files on its loader thread. Most cases start from twoClipBank(),
 * whose fixed layout lets a test damage one field by its offset. The asynchronous tests create a
 * bank, wait until it settles as loaded or failed, and only then look at its state, its sounds or
 * the log. Banks join banks_ for the fixture to destroy, unless the test destroys them itself.
 */
#include <cstdlib>
#include <functional>

#include "platform/log/AndroidLog.h"
#include "tests/platform/AudioFixture.h"

namespace {

using audiotest::AudioTest;
using audiotest::constantClip;
using audiotest::encodeBank;

// The damage offsets used below depend on this content. "Button" must stay the first clip and keep
// its six letters, or every field after the name moves.
std::vector<uint8_t> twoClipBank() {
    // Six interleaved samples over two channels make three frames. The last two are the 16-bit
    // extremes, so an error in sign or byte order shows.
    platform::SoundClip stereo{"takeCard", 22050, 2, {1, -2, 3, -4, 32767, -32768}};
    return encodeBank({constantClip("Button", 100, 4), stereo});
}

TEST(AudioBankFormat, ReadsClipsWithTheirLayout) {
    std::string error;
    const auto clips = platform::parseSoundBank(twoClipBank(), error);
    ASSERT_TRUE(clips) << error;
    ASSERT_EQ(clips->size(), 2u);
    EXPECT_EQ((*clips)[0].name, "Button");
    EXPECT_EQ((*clips)[0].frameCount(), 4);
    EXPECT_EQ((*clips)[1].name, "takeCard");
    EXPECT_EQ((*clips)[1].sampleRate, 22050);
    EXPECT_EQ((*clips)[1].channels, 2);
    EXPECT_EQ((*clips)[1].frameCount(), 3);
    EXPECT_EQ((*clips)[1].samples, (std::vector<int16_t>{1, -2, 3, -4, 32767, -32768}));
}

TEST(AudioBankFormat, RejectsMalformedFiles) {
    // Offsets into twoClipBank(): header 12 bytes; first clip name length at 12, name at 14,
    // rate at 20, channels at 24, frame count at 26, samples at 30 (8 bytes).
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Numbers are stored low byte first, so the index picks the size of the damage: b[8] = 3 makes
    // the clip count 3, while b[11] = 0xff makes it 0xff000002. Likewise b[29] = 0x7f turns 4
    // frames into 0x7f000004.
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }},
        {"truncated header", [](auto& b) { b.resize(10); }},
        {"version 2", [](auto& b) { b[4] = 2; }},
        {"more clips than present", [](auto& b) { b[8] = 3; }},
        {"huge clip count", [](auto& b) { b[11] = 0xff; }},
        {"name past the end", [](auto& b) { b[12] = 0xff; b[13] = 0xff; }},
        {"zero sample rate", [](auto& b) { b[20] = b[21] = b[22] = b[23] = 0; }},
        {"three channels", [](auto& b) { b[24] = 3; }},
        {"frames past the end", [](auto& b) { b[29] = 0x7f; }},
        {"truncated samples", [](auto& b) { b.pop_back(); }},
        {"stray trailing bytes", [](auto& b) { b.push_back(0); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one damage never adds to another.
        auto bytes = twoClipBank();
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(platform::parseSoundBank(bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(AudioTest, MalformedOrMissingBankFailsCleanlyWithALogLine) {
    platform::LogCapture log;
    auto bytes = twoClipBank();
    // Offset 24 is the low byte of the first clip's channel count, hence the "7 channels" expected
    // in the log.
    bytes[24] = 7;
    CkBank* bad = loadBank(bytes);
    CkBank* missing = CkBank::newBankAsync((dir_ / "absent.ckb").c_str(), CkPathType::FileSystem);
    banks_.push_back(missing);
    waitSettled(bad);
    waitSettled(missing);
    for (CkBank* bank : {bad, missing}) {
        EXPECT_TRUE(bank->isFailed());
        EXPECT_FALSE(bank->isLoaded());
        EXPECT_EQ(CkSound::newBankSound(bank, "Button"), nullptr);
    }
    EXPECT_TRUE(log.contains("7 channels"));
    EXPECT_TRUE(log.contains("absent.ckb"));
}

// A directory opens as a stream whose end lies at the largest offset; sizing a buffer
// for it must fail the load, not end the process from the loader thread.
TEST_F(AudioTest, ADirectoryInPlaceOfTheBankFailsTheLoad) {
    platform::LogCapture log;
    CkBank* directory = CkBank::newBankAsync(dir_.c_str(), CkPathType::FileSystem);
    banks_.push_back(directory);
    waitSettled(directory);
    EXPECT_TRUE(directory->isFailed());
    EXPECT_TRUE(log.contains("failed"));
}

TEST_F(AudioTest, ReadsASliceOfAnAssetFile) {
    std::vector<uint8_t> packed(16, 0xee);
    const auto bank = twoClipBank();
    // The bank lies between 16 filler bytes and 5 more, so it loads only if both offset and length
    // are respected.
    packed.insert(packed.end(), bank.begin(), bank.end());
    packed.resize(packed.size() + 5, 0xee);
    writeFile("packed.bin", packed);
    const char* previous = std::getenv("FREECELL_ASSET_DIR");
    const std::string restore = previous ? previous : "";
    setenv("FREECELL_ASSET_DIR", dir_.c_str(), 1);
    CkBank* slice = CkBank::newBankAsync("packed.bin", CkPathType::Asset, 16, static_cast<int>(bank.size()));
    // Starting at 16 with the length of the whole file, this slice reaches 16 bytes past the end
    // and must fail.
    CkBank* outside = CkBank::newBankAsync("packed.bin", CkPathType::Asset, 16, static_cast<int>(packed.size()));
    banks_.insert(banks_.end(), {slice, outside});
    previous ? setenv("FREECELL_ASSET_DIR", restore.c_str(), 1) : unsetenv("FREECELL_ASSET_DIR");
    waitSettled(slice);
    waitSettled(outside);
    EXPECT_TRUE(slice->isLoaded());
    EXPECT_NE(slice->findClip("takeCard"), nullptr);
    EXPECT_TRUE(outside->isFailed());
}

TEST_F(AudioTest, ForcedStatesHoldUntilReleasedAndDestroyAbandonsAHeldLoad) {
    platform::testing::holdBankLoading(true);
    CkBank* held = loadBank(twoClipBank());
    // Needs its own file name, as loadBank already uses bank.ckb. It stays out of banks_ because
    // it is destroyed below, and TearDown would destroy it again.
    CkBank* abandoned = CkBank::newBankAsync(writeFile("b2.ckb", twoClipBank()).c_str(), CkPathType::FileSystem);
    EXPECT_FALSE(held->isLoaded());
    EXPECT_FALSE(held->isFailed());
    abandoned->destroy();  // must not wait for the hold
    // Must be set before the hold is lifted, or the held load could finish successfully first.
    platform::testing::failBankLoading(true);
    platform::testing::holdBankLoading(false);
    waitSettled(held);
    EXPECT_TRUE(held->isFailed());
}

}  // namespace
