#pragma once
// Scenes drawn through the Director on a real GLES2 context: a 64 x 64 pixel frame showing
// a 32 x 32 point design (2 pixels a point). Skips when no headless context can be made.

#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/View.h"

namespace engine::test {

class DirectorPixelFixture : public EngineFixture {
protected:
    static constexpr int kPixels = 64;

    void SetUp() override {
        EngineFixture::SetUp();
        std::string whyNot;
        context_ = HeadlessGLContext::create(kPixels, kPixels, &whyNot);
        if (!context_) GTEST_SKIP() << "no headless GLES2 context: " << whyNot;
        gles_ = std::make_unique<GLES2Renderer>();
        ASSERT_TRUE(gles_->isReady());
        director().setRenderer(gles_.get());
        director().getView().setFrameSize({kPixels, kPixels});
        director().setDesignResolutionSize(32, 32);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        TextureCache::shared().removeAllTextures();
        gles_.reset();
        context_.reset();
    }

    // The pixel at design point (x, y), y up.
    Color4B at(float x, float y) const { return context_->pixelAt(int(x * 2), kPixels - 1 - int(y * 2)); }

    std::unique_ptr<HeadlessGLContext> context_;
    std::unique_ptr<GLES2Renderer> gles_;
};

}  // namespace engine::test
