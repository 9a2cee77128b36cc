#pragma once
// The renderer glue: what the platform's GL surface thread calls. On Android the engine's
// Java renderer class reaches these through its native methods; the desktop host calls them
// directly. All of them run on the rendering thread, the thread of the frame loop.

#include <vector>

#include "engine/renderer/GLES2Renderer.h"

namespace engine::glue {

// Whether the first surface has created the view.
bool hasView();
// The first surface: sets the frame size and creates the drawing backend on the current
// GL context, and has images load in the background from then on (TextureCache). Later
// calls only set the frame size.
void createView(int width, int height);
// The surface was re-created with its GL objects lost: rebuild shaders, buffers and every
// texture from its source.
void reloadGraphics();

// The application's launch routine refused to start (it logged why). From then on frames,
// pause and resume do nothing, so nothing is drawn and nothing is stored.
bool launchFailed();

// One frame; the delta comes from the monotonic clock (0 for the first frame). Returns
// whether the frame was drawn (always, unless the host skips unchanged frames).
bool renderFrame();

// The desktop host presents only frames in which something on screen changed: every frame
// still runs the engine's update, but an unchanged one is not drawn. The activity's renderer
// never turns this on and draws every frame it is asked for.
void setSkipUnchangedFrames(bool skip);
// The desktop host keeps the picture offscreen and redraws only the rectangle that changed
// (a software rasteriser pays for every pixel drawn); the activity's renderer never does.
void setRedrawOnlyChanges(bool on);
// How many drawn frames ago the window's back buffer was drawn (0: undefined), as the window
// system tells it before a frame; negative when it cannot tell (the picture is then kept
// offscreen and copied).
void setTargetAge(int age);
// The rectangles the last drawn frame redrew (surface pixels, y up), for a host that shows
// only those.
std::vector<GLES2Renderer::Area> lastRedrawnAreas();
// The window's pixels were lost (exposed, restored): the next frame is drawn.
void invalidateFrame();
// Seconds per frame the engine aims for.
double animationInterval();

// The activity pauses or resumes: stops or restarts the frame loop through the application
// object (only once the view exists). Pausing also commits the settings store.
void onPause();
void onResume();

// Touches in window pixels, y down.
void touchesBegin(int id, float x, float y);
void touchesEnd(int id, float x, float y);
void touchesMove(int count, const int* ids, const float* xs, const float* ys);
void touchesCancel(int count, const int* ids, const float* xs, const float* ys);

// A key press; 4 is the back key. Returns whether it was handled.
constexpr int kKeyBack = 4;
bool keyDown(int keyCode);

}  // namespace engine::glue
