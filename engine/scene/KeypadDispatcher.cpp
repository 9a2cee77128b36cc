/*
 * Keeps the back-key handlers in one vector, newest first, and calls them from a copy of it.
 */
#include "engine/scene/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // Registering again changes nothing: the handler keeps its old place.
    if (!delegate || isRegistered(delegate)) return;
    handlers_.insert(handlers_.begin(), Handler{delegate, delegate->keypadDelegateOwner()});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::erase_if(handlers_, [delegate](const Handler& h) { return h.delegate == delegate; });
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [delegate](const Handler& h) { return h.delegate == delegate; });
}

void KeypadDispatcher::dispatchBackClicked() {
    // The copied owner references keep a handler alive, and still called, if an earlier one
    // removes it.
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h.delegate->keyBackClicked();
}

}  // namespace engine
