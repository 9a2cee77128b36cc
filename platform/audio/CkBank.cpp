/*
 * Loads a sound bank on a background thread and then serves its clips by name. newBankAsync
 * resolves the path, fills a State and starts the thread, which waits at a gate shared by all
 * banks, reads the byte range, parses it and fills the clip map. The atomic status is the
 * hand-over: findClip touches the map only after seeing Loaded, and the map does not change from
 * then on, so lookups take no lock. The destructor cancels a load held at the gate, but waits for
 * one already reading.
 */
#include "platform/audio/CkBank.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/AndroidLog.h"

namespace {

enum class BankStatus { Loading, Loaded, Failed };

struct LoadGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    bool fail = false;
};

LoadGate& gate() {
    static LoadGate g;
    return g;
}

bool readFileSlice(const std::string& path, int offset, int length, std::vector<uint8_t>& bytes,
                   std::string& error) {
    // A directory opens too, with its end at the largest offset.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary | std::ios::ate);
    if (!in.is_open() || !in) {
        error = "cannot open";
        return false;
    }
    const std::streamoff size = in.tellg();
    // Testing offset > size first keeps size - offset from going negative, and subtracting avoids
    // an overflowing offset + length. With a size of 100 and an offset of 40, length 60 passes and
    // 61 is refused; length 0 gives a count of 60. A failed tellg returns -1, which is refused
    // here too.
    if (offset < 0 || length < 0 || offset > size || (length > 0 && length > size - offset)) {
        error = "range outside the file";
        return false;
    }
    const std::streamoff count = length > 0 ? length : size - offset;
    try {
        bytes.resize(static_cast<size_t>(count));
    } catch (const std::exception&) {  // the loader thread must not throw
        error = "too large to read";
        return false;
    }
    in.seekg(offset);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), count)) {
        error = "read failed";
        return false;
    }
    return true;
}

}  // namespace

struct CkBank::State {
    std::string path;
    int offset = 0;
    int length = 0;
    std::atomic<BankStatus> status{BankStatus::Loading};
    std::atomic<bool> cancelled{false};
    std::unordered_map<std::string, std::shared_ptr<const platform::SoundClip>> clips;  // set before Loaded

    void load();
    bool waitAtGate();
    void fail(const std::string& reason);
};

bool CkBank::State::waitAtGate() {
    LoadGate& g = gate();
    std::unique_lock lock(g.mutex);
    // Cancelling ends the wait even while the gate is held; otherwise the destructor's join would
    // never return.
    g.changed.wait(lock, [&] { return !g.hold || cancelled; });
    return !cancelled && !g.fail;
}

void CkBank::State::fail(const std::string& reason) {
    platform::logPrint(platform::LogPriority::Error, "Audio", "sound bank %s failed: %s", path.c_str(), reason.c_str());
    status = BankStatus::Failed;
}

void CkBank::State::load() {
    if (!waitAtGate()) {
        // A cancelled load ends as Failed without a log line, since destroying a held bank is not
        // an error.
        if (cancelled) status = BankStatus::Failed;
        else fail("forced failure");
        return;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!readFileSlice(path, offset, length, bytes, error)) return fail(error);
    auto parsed = platform::parseSoundBank(bytes, error);
    if (!parsed) return fail(error);
    for (auto& clip : *parsed) {
        // The name is copied out first because the clip is moved from on the next line. When names
        // repeat, try_emplace keeps the first clip.
        std::string name = clip.name;
        clips.try_emplace(std::move(name), std::make_shared<const platform::SoundClip>(std::move(clip)));
    }
    status = BankStatus::Loaded;
}

CkBank::CkBank(std::shared_ptr<State> state) : state_(std::move(state)) {
    loader_ = std::thread([s = state_] { s->load(); });
}

CkBank::~CkBank() {
    state_->cancelled = true;
    {
        // Taking the lock, even for an empty block, means the loader is either before its test of
        // cancelled or already asleep. Without it the notify could fall between the test and the
        // sleep and be lost, leaving join stuck.
        std::lock_guard lock(gate().mutex);
    }
    gate().changed.notify_all();
    if (loader_.joinable()) loader_.join();
}

CkBank* CkBank::newBankAsync(const char* path, CkPathType type, int offset, int length) {
    if (!path || !*path) return nullptr;
    auto state = std::make_shared<State>();
    state->path = platform::resolveAudioPath(path, type);
    state->offset = offset;
    state->length = length;
    return new CkBank(std::move(state));
}

bool CkBank::isLoaded() const { return state_->status == BankStatus::Loaded; }

bool CkBank::isFailed() const { return state_->status == BankStatus::Failed; }

std::shared_ptr<const platform::SoundClip> CkBank::findClip(std::string_view name) const {
    if (!isLoaded()) return nullptr;
    const auto it = state_->clips.find(std::string(name));
    return it == state_->clips.end() ? nullptr : it->second;
}

void CkBank::destroy() { delete this; }

namespace platform::testing {

void holdBankLoading(bool hold) {
    {
        std::lock_guard lock(gate().mutex);
        gate().hold = hold;
    }
    gate().changed.notify_all();
}

void failBankLoading(bool fail) {
    std::lock_guard lock(gate().mutex);
    gate().fail = fail;
}

}  // namespace platform::testing
