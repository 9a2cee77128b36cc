#pragma once
// The twinkling sparkles of the win popup and of the popups' main buttons: small stars at
// random points of a node, each fading in and out after its own random pause while it turns.

#include "engine/scene/Node.h"

namespace scene {

struct SparkleField {
    float inset;        // the field starts this fraction of the size in from the lower-left corner
    float span;         // and is this fraction of the size wide and high
    float scale;        // of each sparkle
    long pauseModulus;  // pause = (random mod pauseModulus) / 50 s + pauseBase
    float pauseBase;
};

// The win popup's: anywhere on it.
inline constexpr SparkleField kPopupSparkles{0.f, 1.f, 0.7f, 3000, 1.f / 50.f};
// A button's: in its middle 80 %.
inline constexpr SparkleField kButtonSparkles{0.1f, 0.8f, 0.4f, 300, 1.75f};

// A random number below range, or 0 when the range is empty (the draw is made either way).
long randomBelow(long range);

// Adds count "Sparkle.png" sprites (named "Sparkle") to parent at z 50, at random points of
// the field over its content size, drawing x, y and the pause for each from the platform's
// generator. Nothing is added when the frame is missing; the draws are made anyway.
void addSparkles(engine::Node* parent, const SparkleField& field, int count = 20);

}  // namespace scene
