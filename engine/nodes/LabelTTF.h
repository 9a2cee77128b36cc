#pragma once
// A text drawn with a TrueType font: FreeType draws it into a texture made from pixels
// (white, the glyph coverage as alpha), which the sprite shows tinted by its colour and
// opacity. A texture made from pixels keeps them, so it survives reloadAllTextures.
//
// Without dimensions the content size is the text's: the widest line by the lines' height.
// With dimensions the content size is the box (a height of 0 takes the text's height); the
// text wraps at the box width and is aligned in it horizontally and vertically; what does
// not fit is cut off. Sizes are in points, drawn at the content scale factor. Metrics need
// no GPU. A font that cannot be loaded is replaced by a default one (logged); with no font
// at all the label stays empty.

#include <memory>
#include <string>

#include "engine/nodes/FontFace.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextLayout.h"

namespace engine {

class LabelTTF : public Sprite {
public:
    // Autoreleased, never null.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment horizontal,
                            VerticalTextAlignment vertical = VerticalTextAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    const Size& getDimensions() const { return dimensions_; }
    TextAlignment getHorizontalAlignment() const { return horizontal_; }
    VerticalTextAlignment getVerticalAlignment() const { return vertical_; }

protected:
    LabelTTF() = default;

private:
    void updateTexture();

    std::shared_ptr<FontFace> face_;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextAlignment horizontal_ = TextAlignment::Center;
    VerticalTextAlignment vertical_ = VerticalTextAlignment::Top;
};

}  // namespace engine
