#pragma once
// Plain rectangles for the rules that test overlap; the play layer passes bounding boxes.

#include "game/model/Card.h"

namespace game {

struct Rect {
    float x = 0.0f;  // lower left corner
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Point centre() const { return {x + w / 2, y + h / 2}; }
    // Closed rectangles: touching edges count as overlap.
    bool intersects(const Rect& o) const {
        return !(x + w < o.x || o.x + o.w < x || y + h < o.y || o.y + o.h < y);
    }
};

// Distance between two cards of one tableau column: 9 points at HD factor 1, 30 at 2.
constexpr float rowStep(int hdFactor) { return hdFactor == 2 ? 30.0f : 9.0f * static_cast<float>(hdFactor); }

}  // namespace game
