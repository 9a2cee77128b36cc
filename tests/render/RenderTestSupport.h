#pragma once
// Shared helpers of the renderer tests: a real GLES2 context with a renderer, quads in
// design points, colour comparison and scratch files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace rendertest {

using engine::BlendMode;
using engine::Color4B;
using engine::DrawCommand;
using engine::Rect;
using engine::Texture2D;

inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
    const auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

// A quad over rect (design points) showing the texture's uv rectangle, whose top row is
// the image's top row (v grows downwards in the image).
inline DrawCommand quad(Rect rect, Color4B color, Texture2D* texture = nullptr,
                        BlendMode blend = BlendMode::Straight, Rect uv = {0, 0, 1, 1}) {
    DrawCommand command;
    command.quad.bl = {{rect.minX(), rect.minY()}, uv.minX(), uv.maxY(), color};
    command.quad.br = {{rect.maxX(), rect.minY()}, uv.maxX(), uv.maxY(), color};
    command.quad.tl = {{rect.minX(), rect.maxY()}, uv.minX(), uv.minY(), color};
    command.quad.tr = {{rect.maxX(), rect.maxY()}, uv.maxX(), uv.minY(), color};
    command.texture = texture;
    command.blend = blend;
    return command;
}

// A texture made from RGBA pixels, owned by the returned pointer.
inline engine::RefPtr<Texture2D> pixelTexture(const std::vector<Color4B>& pixels, int width, int height,
                                              bool nearest = true) {
    engine::RefPtr<Texture2D> texture(new Texture2D);
    texture->release();
    texture->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, width, height,
                          {float(width), float(height)});
    if (nearest) texture->setAliasTexParameters();
    return texture;
}

// A file path unique to the running test and process, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& suffix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("render_" + std::string(info->name()) + "_" + std::to_string(::getpid()) + "_" +
                 std::to_string(++serial) + suffix);
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A 64x64 pixel context whose viewport shows 32x32 design points (2 pixels a point).
class GLRenderTest : public ::testing::Test {
protected:
    static constexpr int kPixels = 64;
    static constexpr float kPoints = 32.f;

    void SetUp() override {
        std::string whyNot;
        context_ = engine::HeadlessGLContext::create(kPixels, kPixels, &whyNot);
        if (!context_) GTEST_SKIP() << "no headless GLES2 context: " << whyNot;
        renderer_ = std::make_unique<engine::GLES2Renderer>();
        ASSERT_TRUE(renderer_->isReady());
    }

    void TearDown() override {
        engine::TextureCache::shared().removeAllTextures();
        renderer_.reset();
        context_.reset();
        Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    }

    engine::FrameSetup frame(Color4B clear = {0, 0, 0, 255}) const {
        engine::FrameSetup setup;
        setup.viewportWidth = setup.viewportHeight = kPixels;
        setup.designSize = {kPoints, kPoints};
        setup.clearColor = clear;
        return setup;
    }

    void draw(const std::vector<DrawCommand>& commands, Color4B clear = {0, 0, 0, 255}) {
        renderer_->beginFrame(frame(clear));
        for (const DrawCommand& command : commands) renderer_->submit(command);
        renderer_->endFrame();
    }

    // The pixel at design point (x, y), y up.
    Color4B pixelAtPoint(float x, float y) const {
        const float scale = kPixels / kPoints;
        return context_->pixelAt(int(x * scale), kPixels - 1 - int(y * scale));
    }

    std::unique_ptr<engine::HeadlessGLContext> context_;
    std::unique_ptr<engine::GLES2Renderer> renderer_;
};

}  // namespace rendertest
