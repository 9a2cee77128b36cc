#pragma once
// The renderer's native init entry: the first drawing surface creates the view and the
// application object; a re-created surface of the same size restores the graphics; a
// surface of another size lays the screen out again. Runs on the rendering thread.

#include "app/bridge/Hook.h"

namespace app {

class CardGameApp;

// What the entry needs of the engine's view; tests put a recording renderer behind it.
class ViewBackend {
public:
    virtual ~ViewBackend() = default;
    virtual bool hasView() const = 0;
    // Sets the frame size and, the first time, creates the drawing backend.
    virtual void createView(int width, int height) = 0;
    // Rebuilds shaders, buffers and every texture after the GL objects were lost.
    virtual void reloadGraphics() = 0;
};

// The engine's renderer glue.
ViewBackend& engineViewBackend();

// A width or height of 0 or less is ignored.
void surfaceInit(ViewBackend& view, int width, int height);

// The application object made by the first surface, or null.
CardGameApp* applicationObject();
// Destroys the application object (tests); the next first surface makes a new one.
void destroyApplicationObject();

// Run on a change of surface size, before the main scene lays itself out: the settings
// content flags itself for relayout here once it exists.
Hook<void()>& settingsRelayoutHook();

}  // namespace app
