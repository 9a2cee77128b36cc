#pragma once
// The real settings screen on a headless GLES2 surface of the window's size: still frames
// are read back, and a node of the screen is drawn once shown and once hidden to find every
// pixel it changes inside and outside a rectangle of the screen.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/PixelViewBackend.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/renderer/TextureCache.h"
#include "settings/SettingsFixture.h"

namespace settingstest {

class SettingsPixelTest : public SettingsTest {
protected:
    void TearDown() override {
        dropRunningScene();
        engine::TextureCache::shared().removeAllTextures();
        SettingsTest::TearDown();
        gl_.renderer.reset();
        gl_.context.reset();
    }

    // Launches on the GL surface and waits for the end of loading; false without a context.
    bool launchOnSurface(int width, int height) {
        app::surfaceInit(gl_, width, height);
        if (!gl_.context) return false;
        store().setString("firstAd", "test");  // no welcome popup over the table
        stepSeconds(2.4f);
        return true;
    }

    // The frame opened as from the bar, with nothing on it that moves between still frames.
    void openStill() {
        openFromBar();
        stepSeconds(0.5f);
        if (frame()->seeMoreLabel) frame()->seeMoreLabel->stopAllActions();
    }

    // A frame drawn without advancing the clock, as RGBA rows, top row first.
    std::vector<uint8_t> drawStill() {
        director().mainLoop(0.f);
        return gl_.context->readPixels();
    }

    // The pixels the node changes when shown, inside and outside the rectangle (design
    // points); the node is shown again afterwards.
    apptest::PixelChanges changesOf(engine::Node* node, const engine::Rect& rect) {
        node->setVisible(true);
        const std::vector<uint8_t> shown = drawStill();
        node->setVisible(false);
        const std::vector<uint8_t> hidden = drawStill();
        node->setVisible(true);
        const engine::PixelRect box =
            director().getView().designToPixels(rect.minX(), rect.minY(), rect.size.width, rect.size.height);
        return apptest::changedPixels(shown, hidden, gl_.context->width(), gl_.context->height(), box);
    }

    // The panel's rectangle on screen, in design points.
    static engine::Rect panelRect() { return drawnBox(frame()->panel); }

    // The part of the panel the page shows its content in: the page's view within the panel.
    static engine::Rect pageRect() {
        const engine::Rect view = page()->clipRect(), panel = panelRect();
        const float left = std::max(view.minX(), panel.minX()), right = std::min(view.maxX(), panel.maxX());
        const float bottom = std::max(view.minY(), panel.minY()), top = std::min(view.maxY(), panel.maxY());
        return {left, bottom, std::max(right - left, 0.f), std::max(top - bottom, 0.f)};
    }

    apptest::PixelViewBackend gl_;
};

}  // namespace settingstest
