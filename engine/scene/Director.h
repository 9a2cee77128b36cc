#pragma once
// The frame loop and the owner of the engine's per-frame services: the view, the
// scheduler, the action manager and the touch and key dispatchers.
//
// mainLoop(dt) runs one frame, in this order: the cross-thread frame queue, the actions,
// the scheduler (per-frame updates, then timers), a pending scene change, drawing the
// running scene, the autorelease pool, the settings store's commit. The caller advances the
// clock: the host by real time, tests by 1/60 s.
//
// A host that presents only changed frames turns on skipping: every frame still runs in
// full, but only one marked in FrameChange is drawn.

#include <atomic>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/UploadPacer.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

class Director {
public:
    static Director& getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Not owned; null draws nothing.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    View& getView() { return *view_; }
    const View& getView() const { return *view_; }
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const;      // the design size
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const;

    // Seconds per frame the host aims for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // Makes the scene the running one at once (it enters); a running scene is replaced
    // the same way replaceScene does.
    void runWithScene(Scene* scene);
    // The scene takes over in the next frame, after the scheduler; the old one exits and is
    // cleaned up. Safe to call from inside the old scene's callbacks.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // While stopped mainLoop does nothing; queued cross-thread work waits.
    void stopAnimation();
    // Restarts the loop (from any thread); the first frame after it runs with a delta of 0.
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void mainLoop(float dt);

    // Off by default: every frame draws.
    void setSkipsUnchangedFrames(bool skip) { skipsUnchangedFrames_ = skip; }
    bool skipsUnchangedFrames() const { return skipsUnchangedFrames_; }
    // Whether the last mainLoop drew a frame (the caller presents only then).
    bool drewLastFrame() const { return drewLastFrame_; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager* getActionManager() { return actionManager_.get(); }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }

    // Tests: tears the running scene down (exit and cleanup), empties the dispatchers, the
    // scheduler and the action manager, restarts the animation and turns skipping off.
    void reset();

private:
    Director();
    ~Director();

    void setNextScene();
    void endRunningScene();
    void drawScene();
    void drawSceneIfChanged();

    std::unique_ptr<View> view_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    Renderer* renderer_ = nullptr;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    double animationInterval_ = 1.0 / 60.0;
    std::atomic<bool> animating_{true};
    std::atomic<bool> nextDeltaZero_{false};
    bool skipsUnchangedFrames_ = false;
    bool drewLastFrame_ = false;
    UploadPacer uploadPacer_;
};

}  // namespace engine
