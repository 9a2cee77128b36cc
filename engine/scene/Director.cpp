#include "engine/scene/Director.h"

#include <chrono>

#include "engine/base/FrameChange.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/View.h"

namespace engine {
namespace {

// Decoded pixels uploaded a frame: a 2048 x 2048 sheet goes up over four frames rather than
// holding one frame for all of its 16 MiB.
constexpr size_t kUploadBytesPerFrame = size_t{4} << 20;

}  // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return *instance;
}

Director::Director()
    : view_(std::make_unique<View>()),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>(*view_)),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      // A frame whose own work took longer leaves its uploads to the next one.
      uploadPacer_(std::chrono::milliseconds(5)) {}

Director::~Director() = default;

void Director::setRenderer(Renderer* renderer) {
    FrameChange::mark();
    renderer_ = renderer;
    view_->setRenderer(renderer);
}

void Director::setDesignResolutionSize(float width, float height) { view_->setDesignResolutionSize(width, height); }
Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }
Size Director::getVisibleSize() const { return view_->getVisibleSize(); }
Vec2 Director::getVisibleOrigin() const { return view_->getVisibleOrigin(); }
void Director::setContentScaleFactor(float factor) { view_->setContentScaleFactor(factor); }
float Director::getContentScaleFactor() const { return view_->getContentScaleFactor(); }

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        log("Director: animation interval %f refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene refused");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    FrameChange::mark();
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene refused");
        return;
    }
    nextScene_ = scene;
}

void Director::setNextScene() {
    if (!nextScene_) return;
    RefPtr<Scene> next = std::move(nextScene_);
    endRunningScene();
    runningScene_ = next;
    FrameChange::mark();
    next->onEnter();
}

// The running scene leaves the stage; it stays alive until its exit and cleanup are done.
void Director::endRunningScene() {
    if (!runningScene_) return;
    RefPtr<Scene> old = std::move(runningScene_);
    FrameChange::mark();
    old->onExit();
    old->cleanup();
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    if (animating_) return;
    nextDeltaZero_ = true;  // before the loop can see it running
    animating_ = true;
}

void Director::mainLoop(float dt) {
    drewLastFrame_ = false;
    if (!animating_) return;
    if (nextDeltaZero_ || !(dt >= 0.f)) {
        dt = 0.f;
        nextDeltaZero_ = false;
    }
    const auto start = std::chrono::steady_clock::now();
    FrameQueue::shared().drain(dt);
    actionManager_->update(dt);
    scheduler_->update(dt);
    setNextScene();
    drawSceneIfChanged();
    AutoreleasePool::shared().clear();
    SettingsStore::shared().commitIfDirty();
    // What goes up now draws from the next frame.
    if (uploadPacer_.uploadsAfter(std::chrono::steady_clock::now() - start))
        TextureCache::shared().uploadLoaded(kUploadBytesPerFrame);
}

// The flag is cleared before drawing: a change made while drawing (a texture uploaded on first
// use) draws the next frame again.
void Director::drawSceneIfChanged() {
    if (!renderer_ || (skipsUnchangedFrames_ && !FrameChange::isMarked())) return;
    FrameChange::take();
    drawScene();
    drewLastFrame_ = true;
}

void Director::drawScene() {
    FrameSetup setup;
    const PixelRect viewport = view_->getViewPortRect();
    setup.viewportX = viewport.x;
    setup.viewportY = viewport.y;
    setup.viewportWidth = viewport.width;
    setup.viewportHeight = viewport.height;
    setup.designSize = view_->getDesignResolutionSize();
    setup.surfaceWidth = static_cast<int>(view_->getFrameSize().width);
    setup.surfaceHeight = static_cast<int>(view_->getFrameSize().height);
    renderer_->beginFrame(setup);
    if (runningScene_) {
        RefPtr<Scene> scene = runningScene_;  // a node may replace the scene while drawing
        scene->visit(*renderer_, AffineTransform::identity());
    }
    renderer_->endFrame();
}

void Director::reset() {
    nextScene_.reset();
    endRunningScene();
    touchDispatcher_->clear();
    keypadDispatcher_->removeAllDelegates();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    if (view_->isScissorEnabled()) view_->disableScissor();
    animating_ = true;
    nextDeltaZero_ = false;
    skipsUnchangedFrames_ = false;
    drewLastFrame_ = false;
    FrameChange::mark();
}

}  // namespace engine
