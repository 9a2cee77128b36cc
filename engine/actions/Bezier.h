#pragma once
// Movement along a cubic Bezier curve that starts at the target's position.

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Control points and end relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    // The same curve travelled backwards from its end.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The point at t of the cubic curve 0, c1, c2, end (relative coordinates).
    static Vec2 pointAt(const BezierConfig& config, float t);

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

    BezierConfig config_;  // relative
    Vec2 start_;
};

// Control points and end in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, {}), absolute_(config) {}

private:
    BezierConfig absolute_;
};

}  // namespace engine
