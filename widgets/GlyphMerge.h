#pragma once
// The glyph merge of the scrolling pages: the glyph sprites of many bitmap-font labels move
// into one shared label of the same font, so that a page draws all its small texts in one
// batch.

namespace engine {
class LabelBMFont;
}

namespace widgets {

// Moves the glyphs of `label` (position L, scale s, anchor (0, 0.5)), first to last, into
// `shared`. Each glyph takes the label's opacity, visibility and scale and the anchor
// (0.5, 0.5); the first goes to (L.x + g.x s, L.y + 0.5 g.y s), with q its content height
// / 2.5, every later one to (L.x + g.x s, L.y + g.y s - q s), g being its place in the
// label. The emptied label is then removed from its parent with cleanup.
void mergeGlyphs(engine::LabelBMFont* label, engine::LabelBMFont* shared);

}  // namespace widgets
