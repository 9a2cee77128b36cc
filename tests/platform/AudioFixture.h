/*
 * Builds sound banks in memory, loads them through real files and renders the kit's output on
 * demand, so tests can compare exact samples without a sound device. encodeBank turns clips into
 * bytes, loadBank writes them to the test's own folder and starts the load, and waitSettled
 * bridges the gap to the loader thread. startKit must run before pullLeft, which needs the output
 * it creates. TearDown shuts the kit down before it destroys the banks and removes the folder.
 */
#pragma once
// Shared helpers of the audio kit tests: bank files written to a temporary folder, and a
// started kit whose silent output the test pulls frame by frame.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio/AudioKit.h"
#include "platform/audio/CkBank.h"
#include "platform/audio/CkMixer.h"
#include "platform/audio/CkSound.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/audio/SoundClip.h"

namespace audiotest {

constexpr int kRate = 44100;

inline platform::SoundClip constantClip(std::string name, int16_t value, int frames, int rate = kRate) {
    return {std::move(name), rate, 1, std::vector<int16_t>(static_cast<size_t>(frames), value)};
}

// Appends the lowest bytes of v, low byte first: put(out, 0x1234, 2) adds 0x34, then 0x12.
inline void put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> encodeBank(const std::vector<platform::SoundClip>& clips) {
    std::vector<uint8_t> out = {'F', 'C', 'K', 'B'};
    put(out, 1, 4);
    put(out, clips.size(), 4);
    for (const auto& c : clips) {
        put(out, c.name.size(), 2);
        out.insert(out.end(), c.name.begin(), c.name.end());
        put(out, static_cast<uint64_t>(c.sampleRate), 4);
        put(out, static_cast<uint64_t>(c.channels), 2);
        put(out, static_cast<uint64_t>(c.frameCount()), 4);
        // Stored as two's complement, so -2 becomes 0xfffe and is written as 0xfe, 0xff.
        for (int16_t s : c.samples) put(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

// Full scale is 32768, so -32768 gives exactly -1 and 32767 falls just short of 1.
inline float level(int16_t value) { return value / 32768.0f; }

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("fc_audio_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }

    void TearDown() override {
        CkShutdown();
        for (CkBank* b : banks_) b->destroy();
        // These switches are global, so one left on would hold or fail the loads of the next test.
        platform::testing::holdBankLoading(false);
        platform::testing::failBankLoading(false);
        std::filesystem::remove_all(dir_);
    }

    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // Every call writes the same bank.ckb, so an earlier bank must have settled before a test
    // loads the next one.
    CkBank* loadBank(const std::vector<uint8_t>& bytes) {
        CkBank* bank = CkBank::newBankAsync(writeFile("bank.ckb", bytes).c_str(), CkPathType::FileSystem);
        banks_.push_back(bank);
        return bank;
    }

    // Waits for the loader thread to settle the bank one way or the other.
    static void waitSettled(const CkBank* bank) {
        // Gives up after 20000 sleeps of a millisecond, at least 20 seconds.
        for (int i = 0; i < 20000 && !bank->isLoaded() && !bank->isFailed(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(bank->isLoaded() || bank->isFailed()) << "bank never settled";
    }

    CkBank* loadedBank(const std::vector<platform::SoundClip>& clips) {
        CkBank* bank = loadBank(encodeBank(clips));
        waitSettled(bank);
        EXPECT_TRUE(bank->isLoaded());
        return bank;
    }

    void startKit() {
        output_ = std::make_shared<platform::SilentAudioOutput>();
        CkConfig config;
        config.sampleRate = kRate;
        config.output = output_;
        ASSERT_TRUE(CkInit(&config));
    }

    // Left channel of the next frames mixed.
    std::vector<float> pullLeft(int frames) {
        const auto stereo = output_->pull(frames);
        std::vector<float> left(static_cast<size_t>(frames));
        // The output interleaves left and right, so frame i has its left sample at 2 * i.
        for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
        return left;
    }

    std::filesystem::path dir_;
    // Destroyed in TearDown. A test that creates a bank by hand must add it here or destroy it
    // itself.
    std::vector<CkBank*> banks_;
    std::shared_ptr<platform::SilentAudioOutput> output_;
};

}  // namespace audiotest
