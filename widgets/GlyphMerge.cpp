/*
 * Moves the children of one label into another, folding the label's position, scale, opacity and
 * visibility into each glyph.
 */
#include "widgets/GlyphMerge.h"

#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/LabelBMFont.h"

namespace widgets {

void mergeGlyphs(engine::LabelBMFont* label, engine::LabelBMFont* shared) {
    if (!label || !shared) return;
    const engine::Vec2 l = label->getPosition();
    const float sx = label->getScaleX();
    const float sy = label->getScaleY();
    // Taken out one after the other; each is kept alive while it moves.
    const std::vector<engine::RefPtr<engine::Node>> glyphs(label->getChildren().begin(), label->getChildren().end());
    float q = 0.f;
    bool first = true;
    for (const engine::RefPtr<engine::Node>& glyph : glyphs) {
        // No cleanup, because the glyph lives on under its new parent.
        label->removeChild(glyph.get(), false);
        glyph->setOpacity(label->getOpacity());
        glyph->setVisible(label->isVisible());
        glyph->setScaleX(sx);
        glyph->setScaleY(sy);
        glyph->setAnchorPoint({0.5f, 0.5f});
        const engine::Vec2 g = glyph->getPosition();
        if (first) {
            glyph->setPosition(l.x + g.x * sx, l.y + 0.5f * g.y * sy);
            // Later glyphs are lowered by this share of the first glyph's height. With height 50,
            // q is 20; at l.y 100, g.y 30 and sy 0.5, the first glyph lands at 107.5, a later one
            // at 100 + 15 - 10 = 105.
            q = glyph->getContentSize().height / 2.5f;
            first = false;
        } else {
            glyph->setPosition(l.x + g.x * sx, l.y + g.y * sy - q * sy);
        }
        shared->addChild(glyph.get());
    }
    if (label->getChildrenCount() == 0) label->removeFromParentAndCleanup(true);
}

}  // namespace widgets
