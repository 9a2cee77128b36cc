/*
 * Wraps a timed action and changes the progress it receives, leaving its duration alone. The
 * wrapper starts and stops the inner action along with itself, and each update sends t through the
 * chosen curve first. The curves keep 0 at 0 and 1 at 1, so the inner action still begins and ends
 * at its usual points.
 */
#include "engine/actions/Ease.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace ease {

float in(float t, float rate) { return std::pow(t, rate); }

// With rate 2, t = 0.25 gives 0.5, where the "in" curve gives 0.0625.
float out(float t, float rate) { return std::pow(t, 1.f / rate); }

float inOut(float t, float rate) {
    if (t < 0.5f) return 0.5f * std::pow(2.f * t, rate);
    // Both halves meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.f - 0.5f * std::pow(2.f - 2.f * t, rate);
}

float apply(EaseCurve curve, float t, float rate) {
    switch (curve) {
        case EaseCurve::In: return in(t, rate);
        case EaseCurve::Out: return out(t, rate);
        case EaseCurve::InOut: return inOut(t, rate);
    }
    return t;
}

}  // namespace ease

namespace {

// Has to be constexpr, because reverse uses the result as a template argument.
constexpr EaseCurve mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::In: return EaseCurve::Out;
        case EaseCurve::Out: return EaseCurve::In;
        case EaseCurve::InOut: return EaseCurve::InOut;
    }
    return curve;
}

constexpr const char* curveName(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::In: return "EaseIn";
        case EaseCurve::Out: return "EaseOut";
        case EaseCurve::InOut: return "EaseInOut";
    }
    return "Ease";
}

// A rate must be positive and finite: 0 or less would give infinite positions at t = 0.
float sanitizedRate(float rate, EaseCurve curve) {
    // NaN fails the comparison and infinity fails isfinite, so both are replaced as well.
    if (rate > 0.f && std::isfinite(rate)) return rate;
    log("%s: rate %g replaced by 1", curveName(curve), static_cast<double>(rate));
    return 1.f;
}

}  // namespace

// Reads the duration through the pointer at once, so create must turn null away before
// constructing.
ActionEase::ActionEase(ActionInterval* action, float rate, EaseCurve curve)
    : ActionInterval(action->getDuration()), inner_(action), rate_(sanitizedRate(rate, curve)), curve_(curve) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (target_) inner_->update(ease::apply(curve_, t, rate_));
}

template <EaseCurve C>
Ease<C>* Ease<C>::create(ActionInterval* action, float rate) {
    if (!action) {
        log("%s: null action", curveName(C));
        return nullptr;
    }
    return autoreleased(new Ease(action, rate));
}

template <EaseCurve C>
Ease<C>* Ease<C>::clone() const {
    // Clones the inner action too, because it holds its own target and progress state. A null
    // inner clone makes create log and return null.
    return create(inner_->clone(), rate_);
}

template <EaseCurve C>
ActionEase* Ease<C>::reverse() const {
    ActionInterval* back = inner_->reverse();
    if (!back) return nullptr;
    // The result can be a different class, which is why the return type is the common base.
    return Ease<mirrored(C)>::create(back, rate_);
}

// The template bodies are visible only here and the header declares these instances extern, so a
// new curve needs its own line in both places.
template class Ease<EaseCurve::In>;
template class Ease<EaseCurve::Out>;
template class Ease<EaseCurve::InOut>;

}  // namespace engine
