/*
 * Moves a target's position, scale, rotation, opacity and colour from a progress value t.
 * startWithTarget() runs the base class first and then captures the target's current value, and
 * update() computes from that captured value rather than adding to the last result, so a long or
 * repeated step leaves no error behind. MoveTo and ScaleBy have no update() of their own: they
 * fill in the delta or end that the parent's update() reads. clone() and reverse() build new
 * actions from the configured values, never from the captured start.
 */
#include "engine/actions/Interval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Rounds before the cast, which would otherwise cut off the fraction: 0 to 255 at t = 0.5 gives
// 127.5 and so 128. The clamp matters when t lies outside 0 to 1, since converting an out-of-range
// float to uint8_t is undefined.
uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    const float value = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

}  // namespace

// --- DelayTime ---------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }
// A wait is the same backwards, so a reversed Sequence keeps its pauses.
DelayTime* DelayTime::reverse() const { return create(getDuration()); }

// --- MoveBy / MoveTo ---------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}
MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}
MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

// The delta is known only once the parent has read start_: from x = 10 to x = 50 it is 40. It is
// worked out again at each start, so one MoveTo can run from different places.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// --- ScaleTo / ScaleBy -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}
ScaleTo* ScaleTo::clone() const { return create(getDuration(), end_.x, end_.y); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(start_.x, end_.x, t));
    target_->setScaleY(lerp(start_.y, end_.y, t));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}
ScaleBy* ScaleBy::clone() const { return create(getDuration(), factor_.x, factor_.y); }

ScaleBy* ScaleBy::reverse() const {
    if (factor_.x == 0.f || factor_.y == 0.f) {
        log("ScaleBy: a zero factor has no reverse");
        return nullptr;
    }
    // The reciprocal undoes the factor: a scale of 2 times 4 ends at 8, and 8 times 0.25 is 2
    // again.
    return create(getDuration(), 1.f / factor_.x, 1.f / factor_.y);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the zero end scale given to the constructor. Because it uses the scale at this
    // start, repeated runs compound: a factor of 2 from scale 1 ends at 2, then at 4.
    end_ = {start_.x * factor_.x, start_.y * factor_.y};
}

// --- RotateBy / RotateTo -----------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}
RotateBy* RotateBy::clone() const { return create(getDuration(), angle_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -angle_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}
RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

float RotateTo::shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so both corrections below are needed. From 350 to 10
    // the difference is -340, which becomes +20; from 0 to 270 it becomes -90.
    float turn = std::fmod(to - from, 360.f);  // (-360, 360)
    if (turn > 180.f) turn -= 360.f;
    // The <= turns -180 into +180, so a half turn goes the same way whichever sign the difference
    // had.
    if (turn <= -180.f) turn += 360.f;
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = shortestTurn(start_, end_);
}

void RotateTo::update(float t) {
    // The last step sets end_ itself, because start plus turn can differ from it by whole turns:
    // from 350 to 10 the sum would read 370.
    if (target_) target_->setRotation(t >= 1.f ? end_ : start_ + turn_ * t);
}

// --- FadeTo / FadeIn / FadeOut -----------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }
// The reverse fades to 0, not to the opacity the node had before: a node that started at 100 ends
// at 0.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// --- TintTo ------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleased(new TintTo(duration, color));
}
TintTo* TintTo::clone() const { return create(getDuration(), end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The channels are rounded separately, each from its own start value.
    target_->setColor({lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t),
                       lerpChannel(start_.b, end_.b, t)});
}

}  // namespace engine
