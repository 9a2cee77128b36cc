/*
 * Runs a stored callable when the action is updated. The update goes through the virtual execute,
 * so the variant that passes the node changes only that step and leaves the base callable empty.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return create(nullptr, std::move(function));
}

CallFunc* CallFunc::create(Ref* holder, std::function<void()> function) {
    return autoreleased(new CallFunc(holder, std::move(function)));
}

// The holder goes along because a member-function callable captures only a raw pointer; the clone
// must retain the object itself.
CallFunc* CallFunc::clone() const { return create(holder_.get(), function_); }

void CallFunc::update(float t) {
    // The callable may drop the last other reference to this action, which would destroy the
    // callable while it is still running.
    RefPtr<CallFunc> keepAlive(this);
    execute();
}

void CallFunc::execute() {
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return create(nullptr, std::move(function));
}

CallFuncN* CallFuncN::create(Ref* holder, std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(holder, std::move(function)));
}

CallFuncN* CallFuncN::clone() const { return create(holder_.get(), nodeFunction_); }

void CallFuncN::execute() {
    if (nodeFunction_) nodeFunction_(target_);
}

}  // namespace engine
