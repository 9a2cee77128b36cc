/*
 * Drives the game library from a desktop process by calling its exported Java entries directly,
 * with null for the Java environment and objects. startLibrary comes first and stopLibrary last;
 * in between, surfaceInit and requestNewGame forward to one entry each, and pickBackground decodes
 * an image on a worker thread. One static thread object holds that worker, so at most one decode
 * runs at a time.
 */
#include "host/LibraryEntries.h"

#include <SDL.h>
#include <jni.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "app/StateManager.h"
#include "app/bridge/NativeHooks.h"
#include "engine/renderer/Image.h"
#include "engine/glue/RendererGlue.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/SdlAudioOutput.h"

// The library's exported entries (libfreecell.so).
extern "C" {
// Declared by hand with C linkage, so the linker matches names only: a changed parameter list at
// the definition would go unnoticed.
jint JNI_OnLoad(JavaVM* vm, void* reserved);
void Java_at_qvl_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject renderer, jint width, jint height);
void Java_at_qvl_Tessaroon_AppActivity_InitCricket(JNIEnv* env, jobject self, jobject activity);
void Java_at_qvl_Tessaroon_AppActivity_nativeInitGPG(JNIEnv* env, jobject self, jobject activity);
void Java_at_qvl_Tessaroon_AppActivity_nativeSetInches(JNIEnv* env, jobject self, jint inches);
void Java_at_qvl_Tessaroon_AppActivity_nativeSetRealDisplaySize(JNIEnv* env, jobject self, jint width, jint height);
void Java_at_qvl_Tessaroon_AppActivity_nativeOnStart(JNIEnv* env, jobject self);
void Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(JNIEnv* env, jobject self, jboolean replay);
}

namespace host {
namespace {

// The diagonal of the main display in whole inches, as the activity reports it.
int displayInches(int width, int height) {
    float ddpi = 0.f, hdpi = 0.f, vdpi = 0.f;
    // 0 stands for an unknown size. Otherwise the fraction is dropped: 1920 x 1080 at 96 dpi is
    // 22.9 inches and gives 22.
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) != 0 || ddpi <= 0.f) return 0;
    return static_cast<int>(std::hypot(static_cast<float>(width), static_cast<float>(height)) / ddpi);
}

std::thread& pickerThread() {
    static std::thread thread;
    return thread;
}

void joinPicker() {
    // joinable() is false before the first pick and after a join, so a repeated call does nothing.
    if (pickerThread().joinable()) pickerThread().join();
}

}  // namespace

void startLibrary() {
    JNI_OnLoad(nullptr, nullptr);
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        Java_at_qvl_Tessaroon_AppActivity_nativeSetRealDisplaySize(nullptr, nullptr, mode.w, mode.h);
        Java_at_qvl_Tessaroon_AppActivity_nativeSetInches(nullptr, nullptr, displayInches(mode.w, mode.h));
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        CkConfig::setDefaultOutput(std::make_shared<platform::SdlAudioOutput>());
    Java_at_qvl_Tessaroon_AppActivity_InitCricket(nullptr, nullptr, nullptr);
    Java_at_qvl_Tessaroon_AppActivity_nativeInitGPG(nullptr, nullptr, nullptr);
    Java_at_qvl_Tessaroon_AppActivity_nativeOnStart(nullptr, nullptr);
}

void surfaceInit(int width, int height) {
    Java_at_qvl_engine_EngineRenderer_nativeInit(nullptr, nullptr, width, height);
}

void requestNewGame(bool replay) {
    Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(nullptr, nullptr, replay ? JNI_TRUE : JNI_FALSE);
}

void pickBackground(const std::string& pngPath) {
    // Assigning to a thread that is still joinable ends the program, so the earlier decode is
    // waited for, which can block the caller.
    joinPicker();
    pickerThread() = std::thread([pngPath] {
        const std::optional<engine::Image> decoded = engine::Image::fromFile(pngPath);
        if (!decoded || decoded->empty()) {
            std::fprintf(stderr, "freecell: the picked image %s cannot be read\n", pngPath.c_str());
            return;
        }
        auto image = std::make_shared<app::CustomBackgroundImage>();
        image->width = decoded->width();
        image->height = decoded->height();
        image->pixels.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
        // Four bytes per pixel: a 100 x 50 image copies 20000 bytes.
        std::memcpy(image->pixels.data(), decoded->pixels().data(), image->pixels.size() * 4);
        app::handOverBackground(pngPath, std::move(image));
    });
}

void stopLibrary() {
    // A worker still joinable at static destruction would end the program, and a late one could
    // hand over its image during shutdown.
    joinPicker();
    engine::glue::onPause();
    // No games-services callback may run into static teardown.
    app::StateManager::ReleaseServices();
    CkShutdown();
}

}  // namespace host
