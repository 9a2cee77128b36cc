/*
 * Shows a drawn frame either by a buffer swap or by one copy of the box around the redrawn areas.
 * The constructor looks the GLX functions up at run time and keeps them all or none, so
 * copySubBuffer_ alone tells the other methods which way is open. present() records in swapped_
 * what it did, and backBufferAge() turns that into the renderer's hint for the next frame.
 */
#include "host/SubBufferPresenter.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <string_view>

namespace host {
namespace {

// Compares whole space-separated names, so a longer name that merely contains this one does not
// match; a null list counts as empty.
bool listed(const char* extensions, std::string_view name) {
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

template <class F>
F glxFunction(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

}  // namespace

SubBufferPresenter::SubBufferPresenter(SDL_Window* window) : window_(window) {
    using QueryExtensions = const char* (*)(::Display*, int);
    const auto currentDisplay = glxFunction<CurrentDisplay>("glXGetCurrentDisplay");
    const auto currentDrawable = glxFunction<CurrentDrawable>("glXGetCurrentDrawable");
    const auto queryExtensions = glxFunction<QueryExtensions>("glXQueryExtensionsString");
    const auto copySubBuffer = glxFunction<CopySubBuffer>("glXCopySubBufferMESA");
    if (!currentDisplay || !currentDrawable || !queryExtensions || !copySubBuffer) return;
    auto* display = static_cast<::Display*>(currentDisplay());
    if (!display || !currentDrawable()) return;  // the context is no GLX context
    // A looked-up address can be non-null even for a function the driver lacks, so the extension
    // string decides.
    if (!listed(queryExtensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return;
    copySubBuffer_ = copySubBuffer;
    currentDisplay_ = currentDisplay;
    currentDrawable_ = currentDrawable;
}

int SubBufferPresenter::backBufferAge() const {
    if (!copySubBuffer_) return -1;
    return swapped_ ? 0 : 1;
}

void SubBufferPresenter::present(const std::vector<engine::GLES2Renderer::Area>& redrawn) {
    if (!copySubBuffer_ || swapsLeft_ > 0) {
        SDL_GL_SwapWindow(window_);
        swapped_ = true;
        if (swapsLeft_ > 0) --swapsLeft_;
        return;
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // The box starts inside out: the first area replaces it, and with no area and no whole copy
    // due it stays empty and nothing is copied. At 540x960, areas of 100x50 at (10,20) and 40x40
    // at (200,300) give 230x320 at (10,20).
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    if (swapped_ || copyWhole_) {
        x0 = y0 = 0;
        x1 = width;
        y1 = height;
    }
    for (const engine::GLES2Renderer::Area& area : redrawn) {
        x0 = std::min(x0, area.x);
        y0 = std::min(y0, area.y);
        x1 = std::max(x1, area.x + area.width);
        y1 = std::max(y1, area.y + area.height);
    }
    swapped_ = copyWhole_ = false;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x1 <= x0 || y1 <= y0) return;
    copySubBuffer_(currentDisplay_(), currentDrawable_(), x0, y0, x1 - x0, y1 - y0);
}

}  // namespace host
