/*
 * Creates a bitmap-font label and turns the requested font size into a node scale.
 */
#include "widgets/SizedLabel.h"

#include <cmath>

#include "engine/base/Log.h"

namespace widgets {

engine::LabelBMFont* SizedLabel::create(const std::string& text, const std::string& fntFile, float size,
                                        engine::TextAlignment alignment) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, fntFile, kWrapWidth, alignment);
    if (!label) return nullptr;
    // The finite test is needed as well, because infinity passes the first comparison. Size 31
    // gives a scale of 0.53125.
    if (size > 0.f && std::isfinite(size)) {
        label->setScale(scaleForSize(size));
    } else {
        engine::log("SizedLabel: font size %f refused for \"%s\"; the label stays unscaled", size, text.c_str());
    }
    return label;
}

}  // namespace widgets
