/*
 * Starts the game and carries it between foreground and background. onLaunch derives a layout from
 * the window's frame size, checks that the layout's sheets exist, and then fills the settings
 * store and sets up search paths, sound and drawing before the first scene runs. The background
 * handler stops the director and the sound and leaves flags and clock values in the store; the
 * foreground handler starts both again. The settings store is the state shared by all these steps,
 * and several of them read what an earlier one wrote.
 */
#include "app/CardGameApp.h"

#include "app/Edition.h"
#include "app/LaunchLayout.h"
#include "app/LocalNotification.h"
#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/CkBank.h"
#include "scene/MenuController.h"

namespace app {
namespace {

CardGameApp* g_sharedInstance = nullptr;

constexpr const char* kSoundBank = "sounds/allsoundeffects.ckb";
// The sheets the loading stages need, each a property list beside its texture, in every set.
constexpr const char* kRequiredSheets[] = {"SolitaireSheet", "AppSpecPlist", "BackBlacks"};
constexpr float kMasterVolume = 0.7f;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

LaunchLayout layoutForFrame() {
    const engine::Size frame = engine::Director::getInstance().getView().getFrameSize();
    return chooseLaunchLayout(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

// The first sheet file of the set missing under the asset root, or empty when all are there.
std::string missingSheetFile(const std::string& assetSet) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    // The path is built from the asset root and not looked up through the search paths, because
    // this check runs before applyWindowLayout sets them.
    const std::string folder = files.getAssetRoot() + "/" + assetSet + "/";
    for (const char* sheet : kRequiredSheets)
        for (const char* extension : {".plist", ".png"})
            if (const std::string path = folder + sheet + extension; !files.isFileExist(path)) return path;
    return {};
}

}  // namespace

CardGameApp::~CardGameApp() {
    // The pointer is cleared only by the object it names, so destroying one that never finished
    // its launch leaves a running one reachable.
    if (g_sharedInstance == this) g_sharedInstance = nullptr;
    // A launch that stopped at the asset check made no bank, so the pointer can still be null.
    if (soundBank) soundBank->destroy();
}

CardGameApp* CardGameApp::sharedInstance() { return g_sharedInstance; }

bool CardGameApp::onLaunch() {
    const LaunchLayout layout = layoutForFrame();
    if (const std::string missing = missingSheetFile(layout.assetSet); !missing.empty()) {
        engine::log("CardGameApp: the game's assets are missing (no \"%s\"); set FREECELL_ASSET_DIR to the "
                    "generated assets. The game does not start.",
                    missing.c_str());
        return false;
    }
    // Stored before setUserDefaults, which copies it to "BundleIDSolitaire" while the Version6
    // marker is not set.
    store().setString("GamePKGName", kPackageId);
    // Comes before setUserDefaults because that stores aspectRatio as "scaleFactor", and before
    // the scene because it sets the search paths.
    applyWindowLayout(layout);
    soundBank = CkBank::newBankAsync(kSoundBank, CkPathType::Asset, 0, 0);
    SoundEffectFast::setMasterVolume(kMasterVolume);
    applyDrawingSettings();
    // Set before the scene is created, since the screens reach this object through
    // sharedInstance().
    g_sharedInstance = this;
    // Replaces the stored language with the device's at every launch, before the scene asks for
    // its first texts.
    store().setString("lanfile", LocalizedString::getSystemLang());
    setUserDefaults();
    music = nullptr;
    engine::Director::getInstance().runWithScene(scene::MenuController::createScene());
    return true;
}

// Window size, aspect ratio, asset set, search paths and design resolution.
void CardGameApp::applyWindowLayout(const LaunchLayout& layout) {
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getView().getFrameSize();
    store().setInt("realWinSize", static_cast<int>(frame.width));
    store().setInt("realWinSizeHeight", static_cast<int>(frame.height));

    aspectRatio = layout.aspectRatio;
    portraitDesignSize = layout.portraitDesignSize;
    store().setBool("isHD", layout.hd);
    store().setInt("tileSize", layout.tileSize);
    store().setBool("iPhoneV", true);
    store().setInt("PhonePerformance", 4);

    engine::FileUtils::shared().setSearchPaths(layout.searchPaths());
    director.setContentScaleFactor(1.f);
    // A 1920 by 1080 window has the portrait size 640 by 1137.8, which comes back swapped as
    // 1137.8 by 640.
    const engine::Size design = designResolutionFor(portraitDesignSize, frame.width, frame.height);
    director.setDesignResolutionSize(design.width, design.height);
}

void CardGameApp::applyDrawingSettings() {
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    engine::Director::getInstance().setAnimationInterval(1.0 / 60.0);
}

void CardGameApp::onEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    CkSuspend();
    store().setBool("RealNoRotStart", true);
    store().setBool("noautorot", true);
    scheduleReturnNotification();
    saveMainSceneClock();
}

// The text of the first edition the activity says it is, 23 h 40 min from now.
void CardGameApp::scheduleReturnNotification() {
    if (!store().getBool("SettingLocalNoti")) return;
    for (const NotificationEdition& row : kNotificationEditions) {
        // A string_view promises no terminating zero, hence the std::string; the temporary lives
        // until the call has returned.
        if (!JNIMethods::isPKGID(std::string(row.packageId).c_str())) continue;
        const std::string text = LocalizedString::create(row.textKey);
        JNIMethods::showLocalNotification(text.c_str(), kNotificationDelay, kNotificationId);
        // One matching row ends the search, so at most one notification is scheduled, and none
        // when no row matches.
        return;
    }
}

void CardGameApp::saveMainSceneClock() {
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    // Without the main scene the clock values saved earlier stay in the store.
    if (!menu) return;
    store().setInt("lastTime", menu->playedTime);
    store().setInt("totalTime", menu->totalTime);
}

void CardGameApp::onEnterForeground() {
    engine::Director::getInstance().startAnimation();
    CkResume();
    store().setBool("RealNoRotStart", true);
    // Takes back the true that onLaunch and onEnterBackground stored; "RealNoRotStart" stays true
    // on both paths.
    store().setBool("noautorot", false);
}

void CardGameApp::realNativeEnterForeground() {
    // The id is the one scheduleReturnNotification used, so both calls name the same notification.
    if (store().getBool("SettingLocalNoti")) JNIMethods::cancelLocalNotification("aha", kNotificationId);
}

}  // namespace app
