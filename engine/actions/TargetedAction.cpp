/*
 * Passes its own progress on to an inner action that is started on a fixed node. The node it is
 * run on serves only as the base class's target, which tells update() whether the action is still
 * running.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction::TargetedAction(Node* target, FiniteTimeAction* action)
    : ActionInterval(action->getDuration()), forcedTarget_(target), inner_(action) {}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        // When both arguments are null, the message names the target.
        log("TargetedAction: null %s", target ? "action" : "target");
        return nullptr;
    }
    return autoreleased(new TargetedAction(target, action));
}

TargetedAction* TargetedAction::clone() const {
    // The copy shares the node but gets its own inner action, because that holds the state of a
    // run.
    return create(forcedTarget_.get(), inner_->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(forcedTarget_.get(), back) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (target_) inner_->update(t);
}

}  // namespace engine
