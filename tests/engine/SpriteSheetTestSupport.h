#pragma once
// Small sprite sheets written by tests: an RGBA canvas painted with solid rectangles, saved
// as a PNG next to a property list of frames in the sheet format the assets use.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/PropertyList.h"
#include "engine/renderer/Image.h"
#include "engine_base/TestFiles.h"

namespace spritetest {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Value;
using engine::Vec2;

// Rows top-down, like the image file.
class Canvas {
public:
    Canvas(int width, int height, Color4B fill = {0, 0, 0, 0})
        : width_(width), height_(height), rgba_(size_t(width) * height * 4) {
        paint(0, 0, width, height, fill);
    }
    // (x, y) is the rectangle's top-left pixel.
    Canvas& paint(int x, int y, int w, int h, Color4B c) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col) {
                uint8_t* p = &rgba_[(size_t(row) * width_ + col) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return *this;
    }
    engine::Image image() const { return engine::Image(width_, height_, rgba_); }

private:
    int width_, height_;
    std::vector<uint8_t> rgba_;
};

inline std::string pointText(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "{%g,%g}", x, y);
    return text;
}

inline std::string rectText(const Rect& r) {
    return "{" + pointText(r.origin.x, r.origin.y) + "," + pointText(r.size.width, r.size.height) + "}";
}

// One frame entry: rect in texture pixels (unrotated size), offset of the trimmed centre,
// original size (the rectangle's size when empty).
inline Value frameEntry(Rect rect, bool rotated = false, Vec2 offset = {}, Size sourceSize = {}) {
    if (sourceSize.width <= 0.f) sourceSize = rect.size;
    Value::Dictionary entry;
    entry["frame"] = rectText(rect);
    entry["offset"] = pointText(offset.x, offset.y);
    entry["rotated"] = rotated;
    entry["sourceSize"] = pointText(sourceSize.width, sourceSize.height);
    const float cx = (sourceSize.width - rect.size.width) / 2 + offset.x;
    const float cy = (sourceSize.height - rect.size.height) / 2 - offset.y;
    entry["sourceColorRect"] = rectText({cx, cy, rect.size.width, rect.size.height});
    return entry;
}

// A private directory holding sheets, removed with the object.
class SheetDir {
public:
    std::string file(const std::string& name) const { return dir_ / name; }

    // Writes "<name>.png" and "<name>.plist"; returns the property list's path.
    std::string writeSheet(const std::string& name, const Canvas& canvas, const Value::Dictionary& frames) const {
        const engine::Image image = canvas.image();
        image.savePng(file(name + ".png"));
        Value::Dictionary metadata;
        metadata["format"] = 2;
        metadata["textureFileName"] = name + ".png";
        metadata["size"] = pointText(float(image.width()), float(image.height()));
        metadata["premultipliedAlpha"] = false;
        Value::Dictionary root;
        root["frames"] = frames;
        root["metadata"] = metadata;
        engine::PropertyList::writeFile(Value(root), file(name + ".plist"));
        return file(name + ".plist");
    }

private:
    testfiles::TempDir dir_;
};

}  // namespace spritetest
