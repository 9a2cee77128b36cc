/*
 * Turns calls from the platform's rendering thread into calls on the director, its dispatchers,
 * the renderer and the application object. The state shared between calls is one GlueState:
 * createView fills it, and until then pause and resume return early and the renderer switches do
 * nothing. Each frame measures its own delta and runs the director's main loop. The JNI functions
 * at the end are thin wrappers over the same functions; the multi-touch ones first copy their Java
 * arrays.
 */
#include "engine/glue/RendererGlue.h"

#include <jni.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/FrameChange.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Writer.h"
#include "engine/glue/Application.h"
#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/View.h"

namespace engine::glue {
namespace {

using Clock = std::chrono::steady_clock;

// What the glue keeps between calls. lastFrame means something only while haveLastFrame is true.
struct GlueState {
    // Owned here; Texture2D and the director are handed the raw pointer, so it has to outlive
    // their use of it.
    std::unique_ptr<GLES2Renderer> renderer;
    bool viewCreated = false;
    bool haveLastFrame = false;
    Clock::time_point lastFrame;
};

GlueState& state() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // sources are initialised.
    static GlueState s;
    return s;
}

}  // namespace

bool hasView() { return state().viewCreated; }

void createView(int width, int height) {
    GlueState& s = state();
    Director& director = Director::getInstance();
    // Done before the early return, so a later call with a new surface size still reaches the
    // view.
    director.getView().setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    if (s.viewCreated) return;
    s.renderer = std::make_unique<GLES2Renderer>();
    // A renderer that is not ready is still installed, and viewCreated still becomes true; the log
    // line is the only sign here.
    if (!s.renderer->isReady()) log("renderer: OpenGL ES 2 objects could not be created; frames stay empty");
    Texture2D::setBackend(s.renderer.get());
    director.setRenderer(s.renderer.get());
    // Images decode on the loader thread; the frame loop only uploads them.
    TextureCache::shared().setLoadInBackground(true);
    s.viewCreated = true;
}

void reloadGraphics() {
    GlueState& s = state();
    if (!s.renderer) return;
    // The old GL names are dropped before new objects are made, and textures come last because
    // they upload through this renderer, the backend set in createView.
    s.renderer->invalidateGLObjects();
    s.renderer->recreateGLObjects();
    TextureCache::shared().reloadAllTextures();
    // Without the mark, a host that skips unchanged frames could leave the rebuilt picture
    // undrawn.
    FrameChange::mark();
}

bool launchFailed() {
    const Application* app = Application::getInstance();
    // With no application object this is false, so frames run without one.
    return app && app->launchFailed();
}

bool renderFrame() {
    if (launchFailed()) return false;
    GlueState& s = state();
    const Clock::time_point now = Clock::now();
    // The delta is 0 on the first frame and on the first one after onResume. Otherwise it is the
    // elapsed seconds: 16 ms gives 0.016, while a 3 s stall is cut to 0.25 below.
    float dt = s.haveLastFrame ? std::chrono::duration<float>(now - s.lastFrame).count() : 0.f;
    // A stall (debugger, suspended process) must not fast-forward every animation.
    if (dt > 0.25f) dt = 0.25f;
    // Stores the real time, not the capped one, so the part of a stall that was cut off is not
    // carried into the next frame.
    s.lastFrame = now;
    s.haveLastFrame = true;
    Director& director = Director::getInstance();
    director.mainLoop(dt);
    return director.drewLastFrame();
}

void setSkipUnchangedFrames(bool skip) { Director::getInstance().setSkipsUnchangedFrames(skip); }

void setRedrawOnlyChanges(bool on) {
    // Before createView there is no renderer and the setting is dropped, not remembered; a host
    // has to call this after the view exists.
    if (state().renderer) state().renderer->setRedrawsOnlyChanges(on);
}

void setTargetAge(int age) {
    if (state().renderer) state().renderer->setTargetAge(age);
}

std::vector<GLES2Renderer::Area> lastRedrawnAreas() {
    return state().renderer ? state().renderer->lastRedrawnAreas() : std::vector<GLES2Renderer::Area>{};
}

void invalidateFrame() { FrameChange::mark(); }

double animationInterval() { return Director::getInstance().getAnimationInterval(); }

void onPause() {
    if (!state().viewCreated || launchFailed()) return;
    // The application goes first, so that writes it hands over while entering the background are
    // covered by the flushes below.
    if (Application* app = Application::getInstance()) app->onEnterBackground();
    // The store's values, and every other write still queued, are on disk before the app leaves.
    SettingsStore::shared().flush();
    // Comes last and blocks the rendering thread until the jobs queued up to here, including those
    // from the steps above, have run.
    Writer::shared().flush();
}

void onResume() {
    if (!state().viewCreated || launchFailed()) return;
    // Forgets the time before the pause, so the first frame back has a delta of 0 rather than the
    // time spent in the background.
    state().haveLastFrame = false;
    if (Application* app = Application::getInstance()) app->onEnterForeground();
}

void touchesBegin(int id, float x, float y) {
    // A single touch is passed as arrays of length one; the pointers refer to this call's
    // parameters and end with it.
    Director::getInstance().getTouchDispatcher().handleTouchesBegin(&id, &x, &y, 1);
}

void touchesEnd(int id, float x, float y) {
    Director::getInstance().getTouchDispatcher().handleTouchesEnd(&id, &x, &y, 1);
}

void touchesMove(int count, const int* ids, const float* xs, const float* ys) {
    if (count <= 0 || !ids || !xs || !ys) return;
    Director::getInstance().getTouchDispatcher().handleTouchesMove(ids, xs, ys, count);
}

void touchesCancel(int count, const int* ids, const float* xs, const float* ys) {
    if (count <= 0 || !ids || !xs || !ys) return;
    Director::getInstance().getTouchDispatcher().handleTouchesCancel(ids, xs, ys, count);
}

bool keyDown(int keyCode) {
    // False tells the caller that the key was not used here, so it can treat it in its own way.
    if (keyCode != kKeyBack) return false;
    Director::getInstance().getKeypadDispatcher().dispatchBackClicked();
    return true;
}

}  // namespace engine::glue

// The native methods of the engine's Java renderer and surface view. The native init entry
// itself belongs to the application shell.
namespace {

// Copies the three parallel Java arrays of a multi-touch event and hands them on; an event
// whose arrays disagree is dropped.
template <class Forward>
void forwardTouchArrays(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, Forward forward) {
    if (!env || !ids || !xs || !ys) return;
    const jsize n = env->GetArrayLength(ids);
    // Checked before copying: with 3 ids but 2 x values, the region call below would run past the
    // end of the shorter array.
    if (n <= 0 || env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) return;
    std::vector<int> i(n);
    std::vector<float> x(n), y(n);
    // The region calls copy into our own vectors, so there is no Java array to release on the way
    // out.
    env->GetIntArrayRegion(ids, 0, n, reinterpret_cast<jint*>(i.data()));
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    // A pending exception would make later JNI calls invalid and surface in Java on return, so it
    // is cleared and the event dropped.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return;
    }
    // The pointers are into local vectors and end with this call; the receiver has to copy what it
    // wants to keep.
    forward(static_cast<int>(n), i.data(), x.data(), y.data());
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    // The drawn-or-not result is discarded; the Java side gets no answer.
    engine::glue::renderFrame();
}

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) { engine::glue::onPause(); }

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    engine::glue::onResume();
}

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                            jfloat y) {
    engine::glue::touchesBegin(id, x, y);
}

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                          jfloat y) {
    engine::glue::touchesEnd(id, x, y);
}

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                           jfloatArray xs, jfloatArray ys) {
    forwardTouchArrays(env, ids, xs, ys, engine::glue::touchesMove);
}

JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                             jfloatArray xs, jfloatArray ys) {
    forwardTouchArrays(env, ids, xs, ys, engine::glue::touchesCancel);
}

JNIEXPORT jboolean JNICALL Java_at_qvl_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    // Maps to the JNI constants, so Java receives exactly 0 or 1.
    return engine::glue::keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
