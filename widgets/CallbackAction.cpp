/*
 * Builds autoreleased actions through make() and runs the stored function when the action
 * executes. The node variant keeps its own pair of functions, since they take an argument the
 * inherited ones lack, and so overrides clone() and execute().
 */
#include "widgets/CallbackAction.h"

namespace widgets {

// --- CallbackAction ---------------------------------------------------------------------

CallbackAction* CallbackAction::create(std::function<void()> callable) {
    return make(nullptr, nullptr, std::move(callable));
}

CallbackAction* CallbackAction::make(engine::Ref* target, std::function<void()> memberCall,
                                     std::function<void()> callable) {
    return engine::autoreleased(new CallbackAction(target, std::move(memberCall), std::move(callable)));
}

// Passing the held target on lets the copy hold it too, so its bound pointer stays valid if the
// original goes first.
CallbackAction* CallbackAction::clone() const { return make(holder_.get(), function_, callable_); }

void CallbackAction::execute() {
    // Testing before the call matters: calling an empty std::function throws.
    if (function_) {
        function_();
    } else if (callable_) {
        callable_();
    }
}

// --- NodeCallbackAction -----------------------------------------------------------------

NodeCallbackAction* NodeCallbackAction::create(NodeFunction callable) {
    return make(nullptr, nullptr, std::move(callable));
}

NodeCallbackAction* NodeCallbackAction::make(engine::Ref* target, NodeFunction memberCall, NodeFunction callable) {
    return engine::autoreleased(new NodeCallbackAction(target, std::move(memberCall), std::move(callable)));
}

NodeCallbackAction* NodeCallbackAction::clone() const {
    // The base class functions are empty here, so only this pair needs copying.
    return make(holder_.get(), nodeMemberCall_, nodeCallable_);
}

void NodeCallbackAction::execute() {
    engine::Node* node = getTarget();
    if (nodeMemberCall_) {
        nodeMemberCall_(node);
    } else if (nodeCallable_) {
        nodeCallable_(node);
    }
}

}  // namespace widgets
