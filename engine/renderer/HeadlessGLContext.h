#pragma once
// A GLES2 context without a window, on Mesa's surfaceless EGL platform, drawing into an
// offscreen framebuffer of a fixed size. destroy() and recreate() stand in for the loss
// and the return of an app's drawing surface: every GL object dies with the context.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class HeadlessGLContext {
public:
    // A current context with its framebuffer bound, or null with the reason in *whyNot.
    static std::unique_ptr<HeadlessGLContext> create(int width, int height, std::string* whyNot = nullptr);
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isAlive() const { return context_ != nullptr; }

    // Destroys the context and its framebuffer.
    void destroy();
    // A fresh context and framebuffer of the same size, made current; false with a log line.
    bool recreate();
    bool makeCurrent();

    // The framebuffer as RGBA rows, top row first.
    std::vector<uint8_t> readPixels() const;
    // One pixel, (0, 0) the top-left one.
    Color4B pixelAt(int x, int y) const;
    bool saveScreenshot(const std::string& path) const;

private:
    HeadlessGLContext(int width, int height) : width_(width), height_(height) {}
    bool start(std::string& whyNot);
    bool createContext(std::string& whyNot);
    bool createFramebuffer(std::string& whyNot);

    int width_;
    int height_;
    void* display_ = nullptr;  // EGLDisplay
    void* config_ = nullptr;   // EGLConfig
    void* context_ = nullptr;  // EGLContext
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
};

}  // namespace engine
