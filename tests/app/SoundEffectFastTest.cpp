// Sound effects: the checks in their order, effects that start and overlap, and the master
// volume of the launch.

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/CardGameApp.h"
#include "app/SoundEffectFast.h"
#include "platform/audio/CkMixer.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/AudioFixture.h"

namespace {

using app::CardGameApp;
using app::SoundEffectFast;
using apptest::AppTest;

// States of the application's sound bank that the tests set up. NoApplication means launch has not
// run; None means it has, but the bank pointer is null.
enum class Bank { NoApplication, None, Loading, Failed, Loaded };

class SoundEffectFastTest : public AppTest {
protected:
    // The kit stops first; then the hold and fail switches are cleared so that they do not carry
    // into the next test, and the fixture's own teardown comes last.
    void TearDown() override {
        CkShutdown();
        platform::testing::holdBankLoading(false);
        platform::testing::failBankLoading(false);
        AppTest::TearDown();
    }

    void startKit() {
        CkConfig config;
        config.output = std::make_shared<platform::SilentAudioOutput>();
        ASSERT_TRUE(CkInit(&config));
    }

    // Launches with the application's bank in the given state, holding "Button".
    void prepare(Bank state) {
        // Returns before launch(), so there is no shared application instance to take a bank from.
        if (state == Bank::NoApplication) return;
        launch();
        CardGameApp* application = CardGameApp::sharedInstance();
        // A bank that launch made is destroyed and the pointer cleared, so the effect code sees
        // only the bank built here, or none.
        if (application->soundBank) application->soundBank->destroy();
        application->soundBank = nullptr;
        if (state == Bank::None) return;
        // Both switches are set before newBankAsync starts the load, so the load runs under them
        // from its beginning.
        platform::testing::holdBankLoading(state == Bank::Loading);
        platform::testing::failBankLoading(state == Bank::Failed);
        const std::string path = (root_ / "effects.ckb").string();
        const auto bytes = audiotest::encodeBank({audiotest::constantClip("Button", 1000, 44100)});
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the bank opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        application->soundBank = CkBank::newBankAsync(path.c_str(), CkPathType::FileSystem);
        // A held bank does not finish, so the wait below would run to its limit: 20000 sleeps of 1
        // ms, at least 20 s.
        if (state == Bank::Loading) return;
        for (int i = 0; i < 20000 && !application->soundBank->isLoaded() && !application->soundBank->isFailed(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    static size_t playing(const std::string& name) {
        size_t count = 0;
        for (const auto& voice : platform::testing::playingVoices()) count += voice.name == name;
        return count;
    }
};

struct EffectCase {
    const char* name;
    int index;
    Bank bank;
    bool starts;
};

class EffectCheckTest : public SoundEffectFastTest, public ::testing::WithParamInterface<EffectCase> {};

// Checks both the returned object and the voices, so an effect that sounds but returns null, or
// the reverse, fails.
TEST_P(EffectCheckTest, EffectStartsOnlyWhenEveryCheckPasses) {
    const EffectCase& c = GetParam();
    startKit();
    prepare(c.bank);
    SoundEffectFast* effect = SoundEffectFast::createSoundEffect(c.name, c.index);
    EXPECT_EQ(effect != nullptr, c.starts);
    EXPECT_EQ(playing("Button"), c.starts ? 1u : 0u);
}

// Each refused row breaks one condition and leaves the others met. Index 0 is refused while -1
// starts, so the check is not for positive values.
INSTANTIATE_TEST_SUITE_P(Checks, EffectCheckTest,
                         ::testing::Values(EffectCase{"", 2, Bank::Loaded, false},
                                           EffectCase{nullptr, 2, Bank::Loaded, false},
                                           EffectCase{"Button", 0, Bank::Loaded, false},
                                           EffectCase{"Button", 2, Bank::NoApplication, false},
                                           EffectCase{"Button", 2, Bank::None, false},
                                           EffectCase{"Button", 2, Bank::Loading, false},
                                           EffectCase{"Button", 2, Bank::Failed, false},
                                           EffectCase{"Button", 2, Bank::Loaded, true},
                                           EffectCase{"Button", -1, Bank::Loaded, true}));

// One voice at the end shows that the request made during loading was dropped, not queued to start
// later.
TEST_F(SoundEffectFastTest, EffectAskedWhileLoadingIsSkippedAndPlaysOnceLoaded) {
    startKit();
    prepare(Bank::Loading);
    EXPECT_EQ(SoundEffectFast::createSoundEffect("Button", 2), nullptr);
    platform::testing::holdBankLoading(false);
    CkBank* bank = CardGameApp::sharedInstance()->soundBank;
    for (int i = 0; i < 20000 && !bank->isLoaded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(SoundEffectFast::createSoundEffect("Button", 2), nullptr);
    EXPECT_EQ(playing("Button"), 1u);
}

TEST_F(SoundEffectFastTest, EffectsOverlapAndPlayWithTheSoundSettingOff) {
    startKit();
    prepare(Bank::Loaded);
    store().setBool("SettingSound", false);
    ASSERT_NE(SoundEffectFast::createSoundEffect("Button", 2), nullptr);
    ASSERT_NE(SoundEffectFast::createSoundEffect("Button", 2), nullptr);
    EXPECT_EQ(playing("Button"), 2u);
    step();  // the effect objects are released with the frame; their sounds play on
    EXPECT_EQ(playing("Button"), 2u);
}

// A non-null result tells that the checks passed, not that anything sounds.
TEST_F(SoundEffectFastTest, NameTheBankLacksStartsNothingAudible) {
    startKit();
    prepare(Bank::Loaded);
    EXPECT_NE(SoundEffectFast::createSoundEffect("Missing", 2), nullptr);
    EXPECT_TRUE(platform::testing::playingVoices().empty());
}

TEST_F(SoundEffectFastTest, LaunchSetsTheMasterVolume) {
    // Moves the volume away from 0.7 first, so the value read after launch must come from launch.
    CkMixer::getMaster()->setVolume(1.f);
    launch();
    EXPECT_FLOAT_EQ(CkMixer::getMaster()->getVolume(), 0.7f);
    SoundEffectFast::setMasterVolume(0.f);
    EXPECT_FLOAT_EQ(CkMixer::getMaster()->getVolume(), 0.f);
}

}  // namespace
