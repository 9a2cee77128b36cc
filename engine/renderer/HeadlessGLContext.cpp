/*
 * Brings up EGL without a window system and gives the GL context a texture-backed framebuffer to
 * draw into. The display and config are found once and kept, while the context, texture and
 * framebuffer can be torn down and rebuilt from them any number of times. A step that fails leaves
 * a reason in whyNot and returns false, and whatever was half built goes through destroy().
 * Reading back uses the framebuffer bound in the current context and turns GL's bottom-up rows
 * into top-down ones.
 */
#include "engine/renderer/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/renderer/Image.h"

namespace engine {
namespace {

// Matches whole names in a space-separated list, since one extension's name can be the start of
// another's: a hit followed by '_' is passed over and the search goes on behind it. A null list,
// which EGL gives when it has no client extensions to report, counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + length, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

EGLConfig chooseConfig(EGLDisplay display) {
    // EGL_SURFACE_TYPE has to be given even when it does not matter, because EGL assumes
    // EGL_WINDOW_BIT when it is left out.
    const EGLint surfaceTypes[] = {EGL_PBUFFER_BIT, EGL_DONT_CARE};
    for (EGLint surfaceType : surfaceTypes) {
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, surfaceType,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, so the count decides.
        if (eglChooseConfig(display, attributes, &config, 1, &count) && count > 0) return config;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height, std::string* whyNot) {
    std::string reason;
    std::unique_ptr<HeadlessGLContext> context;
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        reason = "unsupported framebuffer size";
    } else {
        context.reset(new HeadlessGLContext(width, height));
        // Dropping the object runs its destructor, which releases a context that start() had
        // already made.
        if (!context->start(reason)) context.reset();
    }
    if (!context && whyNot) *whyNot = reason;
    return context;
}

// The surfaceless display is one per process, shared by every context on it, so it is
// never terminated here; the driver stays loaded until the process ends.
HeadlessGLContext::~HeadlessGLContext() { destroy(); }

bool HeadlessGLContext::start(std::string& whyNot) {
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        whyNot = "EGL does not offer EGL_MESA_platform_surfaceless";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        whyNot = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        whyNot = "the surfaceless EGL display cannot be initialised";
        return false;
    }
    // Stored only after initialisation succeeded, so recreate() can take a non-null display_ as
    // usable.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        whyNot = "EGL cannot bind the OpenGL ES API";
        return false;
    }
    config_ = chooseConfig(display);
    if (!config_) {
        whyNot = "no EGL config for OpenGL ES 2 with 8-bit RGBA";
        return false;
    }
    return createContext(whyNot) && createFramebuffer(whyNot);
}

bool HeadlessGLContext::createContext(std::string& whyNot) {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    auto display = static_cast<EGLDisplay>(display_);
    EGLContext context = eglCreateContext(display, static_cast<EGLConfig>(config_), EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        whyNot = "eglCreateContext failed for OpenGL ES 2";
        return false;
    }
    // Kept before the context is made current, so that destroy() can release it if the next step
    // fails.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        whyNot = "the context cannot be made current without a surface";
        return false;
    }
    return true;
}

// Needs the new context to be current and leaves the framebuffer bound, ready for drawing. The
// texture gets storage but no defined contents, so a frame has to clear it or cover it.
bool HeadlessGLContext::createFramebuffer(std::string& whyNot) {
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        whyNot = "the offscreen framebuffer is incomplete";
        return false;
    }
    // GL takes its first viewport from the surface a context is made current with; there is none
    // here, so it is set by hand.
    glViewport(0, 0, width_, height_);
    return true;
}

// Does nothing when the context is already gone. display_ and config_ stay, as recreate() builds
// on them.
void HeadlessGLContext::destroy() {
    if (!context_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // Released first, because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    context_ = nullptr;
    framebuffer_ = colorTexture_ = 0;
}

bool HeadlessGLContext::recreate() {
    destroy();
    std::string whyNot;
    if (!display_ || !config_ || !createContext(whyNot) || !createFramebuffer(whyNot)) {
        log("HeadlessGLContext: recreate failed: %s", whyNot.empty() ? "no display" : whyNot.c_str());
        // Clears away a context whose framebuffer could not be made, so isAlive() is false after a
        // failure.
        destroy();
        return false;
    }
    return true;
}

bool HeadlessGLContext::makeCurrent() {
    if (!context_) return false;
    auto display = static_cast<EGLDisplay>(display_);
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) return false;
    // Binds the framebuffer again in case other code left a different one bound; the viewport is
    // left as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

std::vector<uint8_t> HeadlessGLContext::readPixels() const {
    if (!context_) return {};
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(stride * height_);
    // Rows must be packed tightly to fit the buffer: with an alignment of 8 left by other code, a
    // 3-pixel row of 12 bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL's first row is the bottom one, so in a 4-row image the top row comes from row 3.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[y * stride], &bottomUp[(height_ - 1 - y) * stride], stride);
    return topDown;
}

// Outside the framebuffer, or without a context, the answer is transparent black. y is flipped, as
// GL counts rows from the bottom.
Color4B HeadlessGLContext::pixelAt(int x, int y) const {
    if (!context_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

bool HeadlessGLContext::saveScreenshot(const std::string& path) const {
    return Image(width_, height_, readPixels()).savePng(path);
}

}  // namespace engine
