#pragma once
// The bitmap-font label factory that takes a font size: the label is scaled by
// size x 1.0625 / 62 (the fonts are drawn at 62 pixels) and wraps at 1000 of its unscaled
// units. A later setWidth changes only the wrap width, in unscaled units, and a later
// setScale replaces the scale.

#include <string>

#include "engine/nodes/LabelBMFont.h"

namespace widgets {

class SizedLabel {
public:
    static constexpr float kWrapWidth = 1000.f;

    // The scale of a label of font size `size`.
    static constexpr float scaleForSize(float size) { return size * 1.0625f / 62.f; }

    // Autoreleased; null (with a log line) when the font is missing. A size that is not
    // positive and finite is logged and leaves the label unscaled.
    static engine::LabelBMFont* create(const std::string& text, const std::string& fntFile, float size,
                                       engine::TextAlignment alignment = engine::TextAlignment::Left);
};

}  // namespace widgets
