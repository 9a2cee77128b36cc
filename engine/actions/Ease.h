#pragma once
// Ease wrappers: run a timed action with its progress reshaped by a curve of a given rate.
//   EaseIn:    t^rate
//   EaseOut:   t^(1/rate)
//   EaseInOut: 0.5 (2t)^rate for t < 0.5, else 1 - 0.5 (2 - 2t)^rate

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

enum class EaseCurve { In, Out, InOut };

namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float apply(EaseCurve curve, float t, float rate);
}  // namespace ease

// Base of the wrappers: forwards start and stop to the inner action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    float getRate() const { return rate_; }
    EaseCurve getCurve() const { return curve_; }

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    ActionEase(ActionInterval* action, float rate, EaseCurve curve);

    RefPtr<ActionInterval> inner_;
    float rate_;
    EaseCurve curve_;
};

template <EaseCurve C>
class Ease : public ActionEase {
public:
    // Null when `action` is null. A rate that is not positive and finite becomes 1.
    static Ease* create(ActionInterval* action, float rate);
    Ease* clone() const override;
    // The mirrored curve (in <-> out, in-out stays) over the reversed inner action; null
    // when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    Ease(ActionInterval* action, float rate) : ActionEase(action, rate, C) {}
};

using EaseIn = Ease<EaseCurve::In>;
using EaseOut = Ease<EaseCurve::Out>;
using EaseInOut = Ease<EaseCurve::InOut>;

extern template class Ease<EaseCurve::In>;
extern template class Ease<EaseCurve::Out>;
extern template class Ease<EaseCurve::InOut>;

}  // namespace engine
