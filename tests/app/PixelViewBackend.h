#pragma once
// The drawing surface on a headless GLES2 context of the window's size, for pixel tests of
// the launched app: frames draw through the real GLES2 renderer and can be read back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/SurfaceInit.h"
#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace apptest {

class PixelViewBackend : public app::ViewBackend {
public:
    bool hasView() const override { return context != nullptr; }
    void createView(int width, int height) override {
        auto& director = engine::Director::getInstance();
        director.getView().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        if (context) return;
        context = engine::HeadlessGLContext::create(width, height, &whyNot);
        if (!context) return;
        renderer = std::make_unique<engine::GLES2Renderer>();
        director.setRenderer(renderer.get());
    }
    void reloadGraphics() override {}

    std::unique_ptr<engine::HeadlessGLContext> context;
    std::unique_ptr<engine::GLES2Renderer> renderer;
    std::string whyNot;
};

// Pixels that differ between two frames of RGBA rows (top row first), inside a box of GL
// pixels (counted from the bottom, one pixel of slack where its edge falls inside a pixel)
// and outside it.
struct PixelChanges {
    int inside = 0, outside = 0;
};

inline PixelChanges changedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                                  int height, const engine::PixelRect& box) {
    PixelChanges changes;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(row) * width + x) * 4;
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            const bool inside = x >= box.x - 1 && x <= box.x + box.width && y >= box.y - 1 && y <= box.y + box.height;
            (inside ? changes.inside : changes.outside) += 1;
        }
    }
    return changes;
}

}  // namespace apptest
