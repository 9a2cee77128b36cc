#pragma once
// A text drawn with a bitmap font (.fnt): a sprite batch of the font's page whose children
// are the glyph sprites, one per drawn character, in string order. Characters without an
// image (spaces, or glyphs the font has without a rectangle) and newlines get no sprite;
// each sprite's tag is the index of its character in the decoded string.
//
// Layout is in the label's unscaled space, from the font's metrics alone (no GPU needed):
// lines of the font's line height, broken at "\n" and, with a wrap width, at spaces (a word
// wider than the width is broken where it must). The content size is the widest line by
// the number of lines; lines are aligned left, centred or right within the widest one.
// Glyph sprites have the anchor (0.5, 0.5). Colour and opacity cascade to the glyphs.
//
// A glyph sprite may be moved into another label of the same font and keeps drawing
// there; an empty label made without a font takes the font page of the first glyph it is
// given. Changing the text, width or alignment rebuilds the glyphs.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/TextLayout.h"

namespace engine {

class LabelBMFont : public SpriteBatchNode {
public:
    // An empty label without a font: a container for glyphs moved in from other labels.
    static LabelBMFont* create();
    // Autoreleased; null (with a log line) when the font or its page image is missing.
    // width > 0 is the wrap width in the label's unscaled units.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                               TextAlignment alignment = TextAlignment::Left);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // 0 (or less) wraps only at "\n".
    void setWidth(float width);
    float getWidth() const { return width_; }

    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }

    // Null for a label made without a font.
    BMFontConfiguration* getConfiguration() const { return font_.get(); }
    const std::string& getFntFile() const { return fntFile_; }

    // A label without a font adopts the texture of the first sprite given to it.
    using SpriteBatchNode::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

protected:
    LabelBMFont() = default;

private:
    bool initWithFont(const std::string& fntFile, BMFontConfiguration* font, Texture2D* page);
    float advance(char32_t previous, char32_t current) const;
    void rebuild();
    void addGlyphs(const std::vector<char32_t>& text, const TextLine& line, float left, float top,
                   char32_t& missing);

    RefPtr<BMFontConfiguration> font_;
    std::string fntFile_;
    std::string text_;
    float width_ = 0.f;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace engine
