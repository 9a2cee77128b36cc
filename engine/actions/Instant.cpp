/*
 * Actions that change their target in a single step: visibility, position or removal from the
 * parent. They ignore the progress value and do nothing without a target.
 */
#include "engine/actions/Instant.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
// Show and Hide are each other's reverse; neither looks at whether the node was visible before.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }
Place* Place::clone() const { return create(position_); }
// Sets an absolute position, so running it again changes nothing further.
void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
// Carries the cleanup choice over, so the clone removes its target in the same way.
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float t) {
    // The manager keeps the target alive until its update ends.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
