/*
 * Decides what a new drawing surface means and acts on it. With no view yet, it creates the view
 * and runs the application object; with the same frame size, it reloads the graphics; with another
 * size, it updates the frame, design resolution, settings and menu. The last two paths end by
 * posting a notification for the rest of the app. The application object lives in one
 * function-local holder, which stays empty until the first surface.
 */
#include "app/SurfaceInit.h"

#include <jni.h>

#include <exception>
#include <memory>

#include "app/CardGameApp.h"
#include "app/LaunchLayout.h"
#include "engine/base/NotificationCenter.h"
#include "engine/glue/RendererGlue.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "platform/log/AndroidLog.h"
#include "scene/MenuController.h"

namespace app {
namespace {

constexpr const char* kComeToForeground = "event_come_to_foreground";
constexpr const char* kOrientationChanged = "event_orientation_changed";

class EngineViewBackend final : public ViewBackend {
public:
    bool hasView() const override { return engine::glue::hasView(); }
    void createView(int width, int height) override { engine::glue::createView(width, height); }
    void reloadGraphics() override { engine::glue::reloadGraphics(); }
};

std::unique_ptr<CardGameApp>& applicationOwner() {
    static std::unique_ptr<CardGameApp> application;
    return application;
}

engine::View& view() { return engine::Director::getInstance().getView(); }

bool frameSizeIs(int width, int height) {
    const engine::Size frame = view().getFrameSize();
    // Exact comparison works because both sides come from whole pixel counts, which a float holds
    // exactly up to 16777216.
    return frame.width == static_cast<float>(width) && frame.height == static_cast<float>(height);
}

// The first surface of the process.
void startApplication(ViewBackend& backend, int width, int height) {
    backend.createView(width, height);
    applicationOwner() = std::make_unique<CardGameApp>();
    applicationOwner()->run();
}

// The surface was re-created with the size it had: its GL objects are gone.
void restoreGraphics(ViewBackend& backend) {
    if (!applicationOwner()) return;
    // Graphics are rebuilt before the notification, so its observers find usable GL objects.
    backend.reloadGraphics();
    engine::NotificationCenter::shared().postNotification(kComeToForeground);
}

void applyDesignResolution(int width, int height) {
    const CardGameApp* application = applicationOwner().get();
    if (!application) return;
    const engine::Size design = designResolutionFor(application->portraitDesignSize, static_cast<float>(width),
                                                    static_cast<float>(height));
    engine::Director::getInstance().setDesignResolutionSize(design.width, design.height);
}

// The surface changed its size, as when the device turns.
void changeSurfaceSize(int width, int height) {
    // The stored size decides the next call's path: after a turn from 1080 x 1920 to 1920 x 1080,
    // another surface of 1920 x 1080 takes the restore path.
    view().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (menu) menu->threadSafeRefresh();
    applyDesignResolution(width, height);
    settingsRelayoutHook()();
    if (menu) {
        menu->updateRotationNew(menu->orientationCode, menu->previousOrientationCode);
        // Updated only after the menu has used the old value, so the next change compares against
        // the orientation just laid out.
        menu->previousOrientationCode = menu->orientationCode;
    }
    engine::NotificationCenter::shared().postNotification(kOrientationChanged);
}

}  // namespace

ViewBackend& engineViewBackend() {
    static EngineViewBackend backend;
    return backend;
}

void surfaceInit(ViewBackend& backend, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Asked first, because the frame size can only be compared once a view exists.
    if (!backend.hasView()) {
        startApplication(backend, width, height);
    } else if (frameSizeIs(width, height)) {
        restoreGraphics(backend);
    } else {
        changeSurfaceSize(width, height);
    }
}

CardGameApp* applicationObject() { return applicationOwner().get(); }

void destroyApplicationObject() { applicationOwner().reset(); }

Hook<void()>& settingsRelayoutHook() {
    static Hook<void()> hook;
    return hook;
}

}  // namespace app

extern "C" JNIEXPORT void JNICALL Java_at_qvl_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                             jint height) {
    // A C++ exception must not unwind into the JVM, so both handlers log it and let the renderer's
    // call return normally.
    try {
        app::surfaceInit(app::engineViewBackend(), width, height);
    } catch (const std::exception& error) {
        platform::logPrint(platform::LogPriority::Error, "SurfaceInit", "nativeInit failed: %s", error.what());
    } catch (...) {
        platform::logWrite(platform::LogPriority::Error, "SurfaceInit", "nativeInit failed");
    }
}
