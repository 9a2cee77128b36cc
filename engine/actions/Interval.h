#pragma once
// The simple timed actions: wait, move, scale, rotate, fade and tint. Each reads its start
// value from the target at its first step and, at every step, sets start + delta x t, so a
// running action overrides other writes to the same property.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    using ActionInterval::ActionInterval;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, {}), end_(position) {}

private:
    Vec2 end_;
};

// Scales x and y from the start scale to an end scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), end_(scaleX, scaleY) {}

    Vec2 start_;
    Vec2 end_;
};

// Multiplies the start scale by a factor per axis (zero and negative factors allowed).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // Null when a factor is 0, which cannot be undone.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 0.f, 0.f), factor_(factorX, factorY) {}

private:
    Vec2 factor_;
};

// Turns by an angle in degrees (clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}

private:
    float angle_;
    float start_ = 0.f;
};

// Turns the shortest way (at most 180 degrees either side) to an angle and ends exactly on
// it: from 0 to -270 it turns +90 and the final rotation reads -270.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The signed turn in (-180, 180] from `from` to an angle equivalent to `to`.
    static float shortestTurn(float from, float to);

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

private:
    float end_;
    float start_ = 0.f;
    float turn_ = 0.f;
};

// Changes the opacity to a value; steps round to the nearest integer.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t end_;
    uint8_t start_ = 0;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Changes the colour to a value; each channel steps like FadeTo.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace engine
