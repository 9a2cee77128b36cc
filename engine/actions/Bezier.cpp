/*
 * Moves a node along a cubic curve. Starting the action records the node's position, and each
 * update adds the curve's offset at t to that fixed point, so rounding errors do not build up from
 * step to step. The variant with absolute points converts them to offsets at its start and then
 * shares the same update.
 */
#include "engine/actions/Bezier.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

float cubic(float p0, float p1, float p2, float p3, float t) {
    const float u = 1.f - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config));
}
BezierBy* BezierBy::clone() const { return create(getDuration(), config_); }

BezierBy* BezierBy::reverse() const {
    const Vec2 end = config_.endPosition;
    // Seen from the old end, the control points swap order and all points shift by -end. With
    // points (0,10), (10,10) and end (10,0), the result is (0,10), (-10,10) and (-10,0).
    return create(getDuration(), {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

Vec2 BezierBy::pointAt(const BezierConfig& c, float t) {
    return {cubic(0.f, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
            cubic(0.f, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (target_) target_->setPosition(start_ + pointAt(config_, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}
// Passes on the absolute points, since config_ depends on where this action started.
BezierTo* BezierTo::clone() const { return create(getDuration(), absolute_); }

void BezierTo::startWithTarget(Node* target) {
    // Must run first, because it sets start_, which the subtraction below uses.
    BezierBy::startWithTarget(target);
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
               absolute_.endPosition - start_};
}

}  // namespace engine
