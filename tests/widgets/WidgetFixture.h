#pragma once
// The engine test fixture (a running scene, a recording renderer, 1/60 s frames) with
// touches fed to the dispatcher in design points.

#include <cstdint>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/TouchDispatcher.h"

namespace widgets::test {

using engine::test::kFrame;

class WidgetFixture : public engine::test::EngineFixture {
protected:
    static engine::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    static void touchDown(float x, float y, int id = 1) { touches().touchesBegan({{id, {x, y}}}); }
    static void touchMove(float x, float y, int id = 1) { touches().touchesMoved({{id, {x, y}}}); }
    static void touchUp(float x, float y, int id = 1) { touches().touchesEnded({{id, {x, y}}}); }
    static void touchCancel(float x, float y, int id = 1) { touches().touchesCancelled({{id, {x, y}}}); }

    // A white texture of 64 x 64 pixels and sprites cut from it.
    engine::Texture2D* texture() {
        if (!texture_) {
            texture_ = engine::RefPtr<engine::Texture2D>(new engine::Texture2D);
            texture_->release();
            const std::vector<uint8_t> pixels(64 * 64 * 4, 255);
            texture_->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, 64, 64, {64, 64});
        }
        return texture_.get();
    }
    engine::Sprite* sprite(float width, float height) {
        return engine::Sprite::createWithTexture(texture(), {0.f, 0.f, width, height});
    }

private:
    engine::RefPtr<engine::Texture2D> texture_;
};

}  // namespace widgets::test
