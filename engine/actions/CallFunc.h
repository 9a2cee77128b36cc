#pragma once
// Instant actions that call program code: CallFunc calls a function without arguments,
// CallFuncN one that receives the node the action runs on. Either is built from any
// callable or from a reference-counted object and one of its member functions; that object
// is retained for as long as the action exists.

#include <functional>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    // An empty callable makes an action that does nothing.
    static CallFunc* create(std::function<void()> function);
    template <class T>
    static CallFunc* create(T* object, void (T::*method)()) {
        static_assert(std::is_base_of_v<Ref, T>, "the object must be reference counted");
        return create(object, [object, method] { (object->*method)(); });
    }

    CallFunc* clone() const override;
    // Runs the call once.
    void update(float t) override;

protected:
    CallFunc(Ref* holder, std::function<void()> function)
        : holder_(holder), function_(std::move(function)) {}
    static CallFunc* create(Ref* holder, std::function<void()> function);

    // What update runs; the action is kept alive while it runs.
    virtual void execute();

    RefPtr<Ref> holder_;  // the object of a member-function call
    std::function<void()> function_;
};

class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    template <class T>
    static CallFuncN* create(T* object, void (T::*method)(Node*)) {
        static_assert(std::is_base_of_v<Ref, T>, "the object must be reference counted");
        return create(object, [object, method](Node* node) { (object->*method)(node); });
    }

    CallFuncN* clone() const override;

protected:
    CallFuncN(Ref* holder, std::function<void(Node*)> function)
        : CallFunc(holder, nullptr), nodeFunction_(std::move(function)) {}
    static CallFuncN* create(Ref* holder, std::function<void(Node*)> function);

    // Calls the function with the target.
    void execute() override;

private:
    std::function<void(Node*)> nodeFunction_;
};

}  // namespace engine
