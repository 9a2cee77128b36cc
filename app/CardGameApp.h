#pragma once
// The application object: the launch routine, the background and foreground handlers, the
// settings defaults and the statistics reset. One per process, created by the first
// drawing surface; the screens reach it through sharedInstance().

#include <string>

#include "engine/base/Geometry.h"
#include "engine/glue/Application.h"

class CkBank;
class CkSound;

namespace app {

struct LaunchLayout;

class CardGameApp : public engine::Application {
public:
    CardGameApp() = default;
    ~CardGameApp() override;

    // The object whose launch routine ran, or null before.
    static CardGameApp* sharedInstance();

    // The launch routine: asset set and design resolution from the window, search paths,
    // sound bank, master volume, drawing settings, language, settings defaults, main scene.
    // Without the chosen set's sprite sheets under the asset root it logs one error, writes
    // no setting and returns false: the game does not start.
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The activity started: cancels the pending local notification when they are on.
    // Reads no member; works before the application object exists.
    static void realNativeEnterForeground();

    // The defaults of every persisted setting and the first-run blocks, at every launch.
    void setUserDefaults();
    // The statistics reset of the statistics screen.
    void eraseAll();

    engine::Size portraitDesignSize;  // design resolution for an upright window
    std::string bundleId;             // copy of "BundleIDSolitaire", taken at every launch
    float aspectRatio = 1.f;          // the window's long side over its short side
    CkBank* soundBank = nullptr;      // the effects' bank, owned; loads in the background
    CkSound* music = nullptr;         // the music stream, made and owned by the main scene

private:
    void applyWindowLayout(const LaunchLayout& layout);
    void applyDrawingSettings();
    void scheduleReturnNotification();
    void saveMainSceneClock();

    void runFirstRunBlocks();
    void restoreMissingDailyRecords(bool blockRanBefore);
};

}  // namespace app
