#pragma once
// Instant actions that call back into program code when a sequence reaches them.
//
// CallbackAction is built from any callable without arguments, or from a reference-counted
// target and one of its member functions (the target is retained until the action is
// destroyed). NodeCallbackAction does the same with functions that receive the node the
// action runs on. When it runs, the member function is called if one was given, else the
// callable; an empty callable makes an action without effect.

#include <functional>
#include <type_traits>

#include "engine/actions/CallFunc.h"

namespace widgets {

class CallbackAction : public engine::CallFunc {
public:
    static CallbackAction* create(std::function<void()> callable);
    template <class T>
    static CallbackAction* create(T* target, void (T::*memberFunction)()) {
        static_assert(std::is_base_of_v<engine::Ref, T>, "the target must be reference counted");
        if (!target || !memberFunction) return create(std::function<void()>());
        return make(target, [target, memberFunction] { (target->*memberFunction)(); }, nullptr);
    }

    CallbackAction* clone() const override;

protected:
    // `memberCall` binds the held target's member function; `callable` is used without one.
    CallbackAction(engine::Ref* target, std::function<void()> memberCall, std::function<void()> callable)
        : CallFunc(target, std::move(memberCall)), callable_(std::move(callable)) {}
    static CallbackAction* make(engine::Ref* target, std::function<void()> memberCall,
                                std::function<void()> callable);

    void execute() override;

private:
    std::function<void()> callable_;
};

class NodeCallbackAction : public CallbackAction {
public:
    using NodeFunction = std::function<void(engine::Node*)>;

    static NodeCallbackAction* create(NodeFunction callable);
    template <class T>
    static NodeCallbackAction* create(T* target, void (T::*memberFunction)(engine::Node*)) {
        static_assert(std::is_base_of_v<engine::Ref, T>, "the target must be reference counted");
        if (!target || !memberFunction) return create(NodeFunction());
        return make(target, [target, memberFunction](engine::Node* node) { (target->*memberFunction)(node); },
                    nullptr);
    }

    NodeCallbackAction* clone() const override;

protected:
    NodeCallbackAction(engine::Ref* target, NodeFunction memberCall, NodeFunction callable)
        : CallbackAction(target, nullptr, nullptr),
          nodeMemberCall_(std::move(memberCall)),
          nodeCallable_(std::move(callable)) {}
    static NodeCallbackAction* make(engine::Ref* target, NodeFunction memberCall, NodeFunction callable);

    // Calls with the node the action runs on.
    void execute() override;

private:
    NodeFunction nodeMemberCall_;
    NodeFunction nodeCallable_;
};

}  // namespace widgets
