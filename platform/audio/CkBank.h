#pragma once
// A bank of sound clips, read by a loader thread of its own. newBankAsync returns at once;
// isLoaded and isFailed may be read from any thread, afresh at every call.

#include <memory>
#include <string_view>
#include <thread>

#include "platform/audio/AudioPath.h"
#include "platform/audio/SoundClip.h"

class CkBank {
public:
    // length 0 reads from offset to the end of the file. Null for a missing path.
    static CkBank* newBankAsync(const char* path, CkPathType type = CkPathType::Asset, int offset = 0,
                                int length = 0);

    bool isLoaded() const;
    bool isFailed() const;
    // The clip of that name once loaded; null while loading, after a failure or for an unknown name.
    std::shared_ptr<const platform::SoundClip> findClip(std::string_view name) const;
    // Stops the loader (a held load is abandoned) and frees the bank; sounds made from it play on.
    void destroy();

    CkBank(const CkBank&) = delete;
    CkBank& operator=(const CkBank&) = delete;

private:
    struct State;
    explicit CkBank(std::shared_ptr<State> state);
    ~CkBank();

    std::shared_ptr<State> state_;
    std::thread loader_;
};

namespace platform::testing {

// While held, loaders wait before reading, so banks stay loading.
void holdBankLoading(bool hold);
// While set, loaders fail without reading.
void failBankLoading(bool fail);

}  // namespace platform::testing
