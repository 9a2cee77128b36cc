#pragma once
// The OpenGL ES 2 backend. Quads are collected during the frame and drawn at endFrame;
// consecutive quads with the same texture, shader, blend mode and scissor state share one
// draw call, in submission order. It is also the texture backend of its context.
//
// Construct it with a GL context current. When the context is lost, call
// invalidateGLObjects(); once a new one is current, recreateGLObjects() and then
// TextureCache::reloadAllTextures().

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class GLES2Renderer : public Renderer, public TextureBackend {
public:
    GLES2Renderer();
    // Deletes its GL objects, so the context must still be current unless
    // invalidateGLObjects() was called.
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    void beginFrame(const FrameSetup& setup) override;
    void submit(const DrawCommand& command) override;
    void setScissor(bool enabled, int x, int y, int width, int height) override;
    void endFrame() override;
    FrameStats lastFrameStats() const override { return stats_; }

    // Forgets every GL object of the lost context without deleting it, textures' included.
    void invalidateGLObjects();
    // Builds shaders and buffers in the current context and installs itself as the texture
    // backend; true when they already exist. False with a log line on failure.
    bool recreateGLObjects();
    bool isReady() const { return ready_; }

    // The largest texture side uploaded as is: the device's limit, or a lower cap (0: none).
    // Images are decoded no larger than this (Image::setMaxDecodedSide).
    int maxTextureSize() const;
    void setMaxTextureSizeCap(int pixels);

    // TextureBackend: textures larger than maxTextureSize() are scaled down to fit.
    unsigned createTexture(const TextureUpload& upload) override;
    void deleteTexture(unsigned handle) override;
    void setTextureFilter(unsigned handle, bool antialias) override;

    // Quads one draw call can hold (16-bit indices).
    static constexpr size_t kMaxQuadsPerDraw = 16384;

private:
    struct Scissor {
        bool enabled = false;
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Scissor&) const = default;
    };
    struct Batch {
        RefPtr<Texture2D> texture;  // null: coloured quads
        BlendMode blend;
        Scissor scissor;
        size_t firstQuad;
        size_t quadCount;
        unsigned handle = 0;  // resolved before drawing
    };
    struct Program {
        unsigned name = 0;
        int transform = -1;  // uniform: xy scale, zw offset from design points to clip space
    };

    bool buildPrograms();
    bool buildBuffers();
    void deleteGLObjects();
    void resolveTextures();
    void uploadVertices();
    void drawBatch(const Batch& batch);
    void applyScissor(const Scissor& scissor);
    void applyBlend(BlendMode blend);
    void useProgram(const Program& program);

    bool ready_ = false;
    Program textured_;
    Program coloured_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int deviceMaxTextureSize_ = 0;
    int sizeCap_ = 0;

    FrameSetup setup_;
    Scissor scissor_;
    std::vector<QuadVertex> vertices_;
    std::vector<Batch> batches_;
    FrameStats stats_;
    FrameStats counting_;
    // GL state during endFrame.
    const Program* currentProgram_ = nullptr;
    Scissor appliedScissor_;
    int appliedBlend_ = -1;
    unsigned boundTexture_ = 0;
};

}  // namespace engine
