/*
 * Turns a string into glyph sprites placed by a bitmap font's metrics. The setters store their
 * value and run rebuild, which drops the children, breaks the decoded text into lines with advance
 * as the measure, and passes each line to addGlyphs. Metrics are in page pixels and are divided by
 * the content scale, so the layout is in points. The font and its page must be set before the
 * text, because rebuild stops early without a font.
 */
#include "engine/nodes/LabelBMFont.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// A glyph rectangle the page really holds.
bool onPage(const Rect& rect, const Texture2D* page) {
    // On a page 256 pixels wide, a glyph at x 250 with width 10 ends at 260, so it gets no sprite;
    // the pen still moves past it.
    return rect.maxX() <= float(page->pixelsWide()) && rect.maxY() <= float(page->pixelsHigh());
}

}  // namespace

LabelBMFont* LabelBMFont::create() { return initAutoreleased(new LabelBMFont()); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    BMFontConfiguration* font = BMFontConfiguration::cached(fntFile);
    if (!font) return nullptr;
    Texture2D* page = TextureCache::shared().addImage(font->getAtlasPath());
    if (!page) {
        log("LabelBMFont: page image of \"%s\" cannot be loaded", fntFile.c_str());
        return nullptr;
    }
    LabelBMFont* label = create();
    label->initWithFont(fntFile, font, page);
    // Width and alignment go straight into the fields, so the setString below does the only
    // rebuild.
    label->width_ = width;
    label->alignment_ = alignment;
    label->setString(text);
    return label;
}

bool LabelBMFont::init() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool LabelBMFont::initWithFont(const std::string& fntFile, BMFontConfiguration* font, Texture2D* page) {
    font_ = font;
    fntFile_ = fntFile;
    setTexture(page);
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    rebuild();
}

void LabelBMFont::setWidth(float width) {
    width_ = width;
    rebuild();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    rebuild();
}

void LabelBMFont::addChild(Node* child, int localZOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Runs before the base call, so the batch already has the sprite's texture when it takes the
    // child. A label that has a texture keeps its own.
    if (!getTexture() && sprite && sprite->getTexture()) setTexture(sprite->getTexture());
    SpriteBatchNode::addChild(child, localZOrder, tag);
}

float LabelBMFont::advance(char32_t previous, char32_t current) const {
    const BMFontGlyph* glyph = font_->glyph(current);
    if (!glyph) return 0.f;
    // A previous of 0 adds no kerning. With xAdvance 20, kerning -2 and scale 2 the result is 9.
    // This must match how addGlyphs moves its pen, or lines would be broken and aligned by widths
    // other than those drawn.
    return (glyph->xAdvance + (previous ? font_->kerning(previous, current) : 0.f)) / contentScale();
}

void LabelBMFont::rebuild() {
    // Comes before the font check, so a new text, width or alignment also clears glyphs that were
    // moved into a label without a font.
    removeAllChildrenWithCleanup(true);
    if (!font_) return;
    const std::vector<char32_t> text = decodeUtf8(text_);
    const std::vector<TextLine> lines =
        breakLines(text, [this](char32_t previous, char32_t current) { return advance(previous, current); }, width_);

    const float lineHeight = font_->getLineHeight() / contentScale();
    const float width = widestLine(lines);
    const float height = text.empty() ? 0.f : lineHeight * float(lines.size());
    setContentSize({width, height});

    char32_t missing = 0;
    // The y axis points up, so the first line starts at the full height: three lines of 16 points
    // have their tops at 48, 32 and 16.
    float top = height;
    for (const TextLine& line : lines) {
        addGlyphs(text, line, alignedOffset(alignment_, width, line.width), top, missing);
        top -= lineHeight;
    }
    // addGlyphs keeps the first character without a glyph across all lines, so a rebuild logs at
    // most one.
    if (missing)
        log("LabelBMFont: \"%s\" has no glyph for U+%04X", fntFile_.c_str(),
            unsigned(missing));
}

void LabelBMFont::addGlyphs(const std::vector<char32_t>& text, const TextLine& line, float left, float top,
                            char32_t& missing) {
    const float scale = contentScale();
    float pen = left;
    for (size_t i = line.begin; i < line.end; ++i) {
        const char32_t c = text[i];
        const BMFontGlyph* glyph = font_->glyph(c);
        if (!glyph) {
            if (!missing) missing = c;
            continue;
        }
        // Kerning moves the pen before the sprite is placed, so it shifts this glyph and those
        // after it. The first character of a line gets none.
        pen += i > line.begin ? font_->kerning(text[i - 1], c) / scale : 0.f;
        const Rect rect = glyph->rect;
        if (rect.size.width > 0.f && rect.size.height > 0.f && onPage(rect, getTexture())) {
            Sprite* sprite = Sprite::createWithTexture(getTexture(), pixelsToPoints(rect));
            const Size size = sprite->getContentSize();
            // The position is the sprite's centre, and yOffset counts down from the line's top:
            // top 48, yOffset 4 at scale 2 and a height of 20 points give y = 48 - 2 - 10 = 36.
            sprite->setPosition(pen + glyph->xOffset / scale + size.width * 0.5f,
                                top - glyph->yOffset / scale - size.height * 0.5f);
            SpriteBatchNode::addChild(sprite, 0, int(i));
        }
        pen += glyph->xAdvance / scale;
    }
}

}  // namespace engine
