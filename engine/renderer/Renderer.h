#pragma once
// The drawing interface nodes emit to. Nodes submit textured or coloured quads in
// draw order, in world (design) points; the backend maps them to the viewport.

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

enum class BlendMode : uint8_t {
    Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA: textures with premultiplied alpha
    Straight,       // SRC_ALPHA, ONE_MINUS_SRC_ALPHA: colour quads and straight-alpha textures
    Additive,       // SRC_ALPHA, ONE
};

struct QuadVertex {
    Vec2 position;      // world (design) points
    float u = 0.f;      // texture coordinates, 0..1 of the texture's pixel size
    float v = 0.f;
    Color4B color;      // tint with opacity; for Premultiplied quads the rgb is premultiplied
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

struct DrawCommand {
    Quad quad;
    Texture2D* texture = nullptr;  // null: an untextured coloured quad
    BlendMode blend = BlendMode::Straight;
    const char* tag = nullptr;     // optional name (a sprite frame's) kept by recording backends
};

struct FrameSetup {
    int viewportX = 0, viewportY = 0;           // in pixels
    int viewportWidth = 0, viewportHeight = 0;  // in pixels
    Size designSize;                            // world points covered by the viewport
    int surfaceWidth = 0, surfaceHeight = 0;    // pixels of the whole surface (0: the viewport's)
    Color4B clearColor{0, 0, 0, 255};
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const FrameSetup& setup) = 0;
    virtual void submit(const DrawCommand& command) = 0;
    // Scissor rectangle in viewport pixels; it takes effect for the quads submitted after it.
    virtual void setScissor(bool enabled, int x, int y, int width, int height) = 0;
    virtual void endFrame() = 0;

    // Counts of the last finished frame.
    virtual FrameStats lastFrameStats() const = 0;
};

}  // namespace engine
