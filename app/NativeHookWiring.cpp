/*
 * Connects the native hooks to the scene, the settings and the text tables. installNativeHooks
 * stores one function for each hook it sets, and the functions that need the main scene look it up
 * when called. They can therefore be installed before that scene exists, and a request that
 * arrives without it is dropped.
 */
#include "app/NativeHookWiring.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/CardGameApp.h"
#include "app/LocalizedString.h"
#include "app/StateManager.h"
#include "platform/gpg/AndroidPlatformConfiguration.h"
#include "scene/MenuController.h"
#include "settings/SettingsScrollView.h"

namespace app {
namespace {

void startNewGame(bool replay) {
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu) return;
    if (replay) {
        menu->pushReplayGame(nullptr);
    } else {
        menu->pushNewGameWithoutChallenge();
    }
}

bool mainSceneExists() { return scene::MenuController::sharedInstance() != nullptr; }

// Lost without the main scene; the bar reads the byte when it next places the play button.
void changeBottomUI(int variant) {
    // The cast keeps the low eight bits, so 257 would arrive as 1.
    if (scene::MenuController* menu = scene::MenuController::sharedInstance())
        menu->bottomUIVariant = static_cast<std::uint8_t>(variant);
}

void initGamesServices(jobject activity) {
    gpg::AndroidPlatformConfiguration config;
    config.SetActivity(activity);
    // The empty callback ignores the outcome of the sign-in.
    StateManager::InitServices(config, nullptr, [](gpg::AuthOperation, gpg::AuthStatus) {});
}

}  // namespace

void installNativeHooks() {
    NativeHooks& hooks = NativeHooks::shared();
    hooks.enterForeground.set(&CardGameApp::realNativeEnterForeground);
    hooks.startNewGame.set(&startNewGame);
    hooks.mainSceneExists.set(&mainSceneExists);
    hooks.changeBottomUI.set(&changeBottomUI);
    // The lambda adapts the hook's std::string to the C string that create takes.
    hooks.localizedText.set([](const std::string& key) { return LocalizedString::create(key.c_str()); });
    hooks.initGamesServices.set(&initGamesServices);
    hooks.customBackground.set(&settings::SettingsScrollView::setCustomBG);
}

}  // namespace app
