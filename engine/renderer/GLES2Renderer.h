#pragma once
// The OpenGL ES 2 backend. Quads are collected during the frame and drawn at endFrame;
// consecutive quads with the same texture, shader, blend mode and scissor state share one
// draw call, in submission order. It is also the texture backend of its context.
//
// Construct it with a GL context current. When the context is lost, call
// invalidateGLObjects(); once a new one is current, recreateGLObjects() and then
// TextureCache::reloadAllTextures().

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
    // Bands go up only for RGBA8888 textures within maxTextureSize(); others are made whole.
    unsigned createEmptyTexture(const TextureUpload& upload) override;
    bool fillTextureRows(unsigned handle, const TextureUpload& upload, int firstRow, int rowCount) override;
    void deleteTexture(unsigned handle) override;
    void setTextureFilter(unsigned handle, bool antialias) override;

    // Quads one draw call can hold (16-bit indices).
    static constexpr size_t kMaxQuadsPerDraw = 16384;

    // On: each frame redraws only the rectangles where its quads differ from the last frame's
    // (the whole surface when the frame setup changed), giving the pixels of a whole redraw.
    // The picture is redrawn in the bound framebuffer when its caller tells the age of that
    // framebuffer's content (setTargetAge), else in an offscreen buffer of the surface's size
    // that is then copied whole to the bound framebuffer. Off (the default): every frame is
    // drawn whole, straight into the bound framebuffer.
    void setRedrawsOnlyChanges(bool on);
    // How many drawn frames ago the bound framebuffer's pixels were drawn by this renderer
    // (1: the last frame's; 0: unknown), as the window system reports it before a frame; a
    // negative age: not known for this target (the offscreen buffer is used).
    void setTargetAge(int age) { targetAge_ = age; }

    struct Area {
        int x = 0, y = 0, width = 0, height = 0;  // surface pixels, y up
        bool operator==(const Area&) const = default;
    };
    // The rectangles the last frame redrew; none when nothing differed from the frame before.
    const std::vector<Area>& lastRedrawnAreas() const { return lastRedrawn_; }
    // Rectangles a frame's changes are gathered in; more are merged.
    static constexpr size_t kMaxAreas = 4;

private:
    // A texture of the given size holding bytes (null: contents undefined); 0 on failure.
    unsigned makeTexture(PixelFormat format, bool antialias, int width, int height, const void* bytes);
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

    // What a quad is drawn with, besides its vertices.
    struct QuadKey {
        unsigned handle = 0;
        uint64_t contents = 0;  // changes with every upload or filter change of the handle
        BlendMode blend = BlendMode::Straight;
        bool textured = false;
        Scissor scissor;
        bool operator==(const QuadKey&) const = default;
    };
    struct Offscreen {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        int width = 0, height = 0;
    };

    bool buildPrograms();
    bool buildBuffers();
    void deleteGLObjects();
    void resolveTextures();
    void uploadVertices();
    void drawWhole();
    void drawChanges();
    bool prepareOffscreen();
    void deleteOffscreen();
    Area surfaceArea() const;
    std::vector<QuadKey> quadKeys() const;
    std::vector<Area> changedAreas(const std::vector<QuadKey>& keys) const;
    std::vector<Area> areasToRedraw(std::vector<Area> changed, int age) const;
    Area pixelBounds(const std::vector<QuadVertex>& vertices, size_t quad) const;
    void redraw(const std::vector<Area>& areas);
    void drawBatches();
    void copyOffscreenTo(int framebuffer, size_t firstVertex);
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

    // Redrawing only what changed.
    bool redrawsOnlyChanges_ = false;
    int targetAge_ = -1;
    Offscreen offscreen_;
    bool haveLastFrame_ = false;  // the fields below hold the last drawn frame
    bool lastOffscreen_ = false;
    FrameSetup lastSetup_;
    std::vector<QuadVertex> lastVertices_;
    std::vector<QuadKey> lastKeys_;
    std::vector<std::vector<Area>> recentChanges_;  // of the last drawn frames, newest first
    std::unordered_map<unsigned, uint64_t> handleContents_;
    uint64_t nextContents_ = 0;
    Scissor redrawArea_;  // enabled while a frame redraws one rectangle
    std::vector<Area> lastRedrawn_;

    // GL state during endFrame.
    const Program* currentProgram_ = nullptr;
    Scissor appliedScissor_;
    int appliedBlend_ = -1;
    unsigned boundTexture_ = 0;
};

}  // namespace engine
