#pragma once
// Hands the platform's back key to key-enabled handlers, the most recently registered
// first. Handlers are retained while registered and while called; handlers added or removed
// during a dispatch take effect after it.

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    // The reference-counted object that owns this handler (usually the handler itself).
    virtual Ref* keypadDelegateOwner() = 0;
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates() { handlers_.clear(); }
    bool isRegistered(const KeypadDelegate* delegate) const;

    // The host's and glue's entry point for the back key.
    void dispatchBackClicked();

private:
    struct Handler {
        KeypadDelegate* delegate;
        RefPtr<Ref> owner;
    };
    std::vector<Handler> handlers_;  // newest first
};

}  // namespace engine
