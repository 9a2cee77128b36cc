/*
 * Rasterises a string with a FontFace and shows the result as the sprite's texture. The full
 * create stores the face, size, box and alignments first and calls setString last, because
 * updateTexture reads all of them.
 */
#include "engine/nodes/LabelTTF.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

constexpr float kDefaultFontSize = 12.f;

// Non-negative, finite sizes in points.
Size sanitized(const Size& size) {
    // NaN, infinite and negative lengths become 0, which stands for fitting the text: {-5, 40}
    // gives {0, 40}.
    const auto clean = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
    return {clean(size.width), clean(size.height)};
}

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextAlignment::Center, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment horizontal, VerticalTextAlignment vertical) {
    LabelTTF* label = initAutoreleased(new LabelTTF());
    if (!label) return nullptr;
    if (!std::isfinite(fontSize) || fontSize <= 0.f) {
        log("LabelTTF: font size %g invalid; using %g", double(fontSize), double(kDefaultFontSize));
        fontSize = kDefaultFontSize;
    }
    // May be null when no font loads; updateTexture then skips the drawing and leaves the sprite
    // without a texture.
    label->face_ = FontFace::forName(fontName);
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = sanitized(dimensions);
    label->horizontal_ = horizontal;
    label->vertical_ = vertical;
    label->setString(text);
    return label;
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    updateTexture();
}

void LabelTTF::updateTexture() {
    // Converts points to pixels on the way in and back on the way out: at scale 2 a 12-point font
    // is drawn at 24 pixels, and a raster 101 pixels wide measures 50.5 points.
    const float scale = contentScale();
    TextRaster raster;
    if (face_) {
        TextStyle style;
        style.pixelSize = fontSize_ * scale;
        style.box = dimensions_ * scale;
        style.horizontal = horizontal_;
        style.vertical = vertical_;
        raster = face_->rasterize(decodeUtf8(text_), style);
    }
    // The box when one is given; the text's size in points otherwise.
    const Size size(dimensions_.width > 0.f ? dimensions_.width : float(raster.width) / scale,
                    dimensions_.height > 0.f ? dimensions_.height : float(raster.height) / scale);

    RefPtr<Texture2D> texture;
    if (!raster.rgba.empty()) {
        texture = RefPtr<Texture2D>(new Texture2D());
        // The new object starts with a reference of its own besides the one RefPtr takes; dropping
        // it leaves RefPtr as the sole owner.
        texture->release();
        if (!texture->initWithData(raster.rgba.data(), PixelFormat::RGBA8888, raster.width, raster.height, size))
            texture.reset();
    }
    // Null when there are no pixels or the texture could not be made. The rectangle is set all the
    // same, so a given box keeps its size.
    setTexture(texture.get());
    setTextureRect({0.f, 0.f, size.width, size.height});
}

}  // namespace engine
