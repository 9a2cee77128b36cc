#pragma once
// Presents a drawn frame by copying only the rectangle the renderer redrew from the back
// buffer to the window (GLX_MESA_copy_sub_buffer). The back buffer is then not swapped, so it
// keeps the last drawn frame and the renderer redraws only what changed in it. After the
// window changed size or was shown again, two frames are swapped: the first may still be
// drawn into buffers of the old size (the window system fits them to the window at a swap),
// the second is drawn whole into the fitted ones. Where the window system offers no such copy
// (no GLX context, no extension), every frame is swapped.

#include <SDL.h>

#include <vector>

#include "engine/renderer/GLES2Renderer.h"

namespace host {

class SubBufferPresenter {
public:
    // Call with the window's GL context current.
    explicit SubBufferPresenter(SDL_Window* window);

    // How many drawn frames ago the back buffer's pixels were drawn, for the renderer: 1 while
    // frames are copied, 0 after a swap, -1 when every frame is swapped.
    int backBufferAge() const;
    // The window changed size or was shown again: the next two frames are swapped.
    void windowChanged() { swapsLeft_ = 2; }
    // A frame must be drawn even when nothing on screen changed: the window's picture is not
    // yet the one of its new size.
    bool wantsFrame() const { return swapsLeft_ > 0; }
    // The window lost its pixels: the next frame is copied whole.
    void windowExposed() { copyWhole_ = true; }
    // Shows the frame just drawn, whose redrawn rectangles (surface pixels, y up) are given.
    void present(const std::vector<engine::GLES2Renderer::Area>& redrawn);

private:
    using Display = void;
    using CopySubBuffer = void (*)(Display*, unsigned long, int, int, int, int);
    using CurrentDisplay = Display* (*)();
    using CurrentDrawable = unsigned long (*)();

    SDL_Window* window_;
    CopySubBuffer copySubBuffer_ = nullptr;
    CurrentDisplay currentDisplay_ = nullptr;
    CurrentDrawable currentDrawable_ = nullptr;
    int swapsLeft_ = 1;      // frames to swap before copying again (the first frame, too)
    bool swapped_ = false;   // the last frame was swapped
    bool copyWhole_ = false;
};

}  // namespace host
