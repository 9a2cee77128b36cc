#pragma once
// Where the activity's native methods hand over to the subsystems that own the work
// (the app object, the main scene, the settings screen and games services).
// Each subsystem sets its hooks once it exists; until then the calls are safe no-ops.

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bridge/Hook.h"

namespace app {

// A picked background image: width × height pixels, each four bytes red, green, blue,
// alpha in memory order, rows in the order the activity sent them.
struct CustomBackgroundImage {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    int rotation = 0;  // non-zero: shown turned by 90 degrees
};

struct NativeHooks {
    static NativeHooks& shared();

    // Activity thread: the activity started (cancels the pending local notification).
    Hook<void()> enterForeground;
    // Frame loop, 0.2 s after the request: replay the deal (true) or start a new game.
    Hook<void(bool replay)> startNewGame;
    // Activity thread: whether the main scene exists; a new-game request without it is lost.
    Hook<bool()> mainSceneExists;
    // Activity thread: the main scene's bottom-bar variant, written at once.
    Hook<void(int variant)> changeBottomUI;
    // Activity thread: a validated background image for the settings screen to show.
    Hook<void(std::shared_ptr<const CustomBackgroundImage> image)> customBackground;
    // Activity thread: the text of a language-table key.
    Hook<std::string(const std::string& key)> localizedText;
    // Frame loop: start games services with the activity (a global reference, valid for the call).
    Hook<void(jobject activity)> initGamesServices;
};

// The native setBG once the Java arguments are read (any thread): logs the picked file's
// path and hands the checked image, when there is one, to the customBackground hook.
void handOverBackground(const std::string& path, std::shared_ptr<CustomBackgroundImage> image);

}  // namespace app
