// The renderer's native init entry: the first surface launches the app with the window's
// asset set and design resolution; a same-size surface restores graphics; a new size lays
// the screen out again.

#include <cmath>
#include <string>
#include <vector>

#include "app/CardGameApp.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "scene/MenuController.h"
#include "tests/app/AppFixture.h"

namespace {

using apptest::AppTest;
using scene::MenuController;

// Counts the notifications the entry posts.
class NotificationCounter {
public:
    // Each callback captures this, so the counter must stay at its address while registered. The
    // name is captured by value because the loop variable changes, and it points to a string
    // literal that outlives the callback.
    NotificationCounter() {
        for (const char* name : {"event_come_to_foreground", "event_orientation_changed"})
            engine::NotificationCenter::shared().addObserver(this, name, [this, name](void*) { posted.push_back(name); });
    }
    // Runs before the members are destroyed, so no callback can reach the list after it is gone.
    ~NotificationCounter() { engine::NotificationCenter::shared().removeAllObservers(this); }
    std::vector<std::string> posted;
};

// One window size in pixels with the values a launch must derive from it.
struct WindowCase {
    int width, height;
    const char* assetSet;
    // Long side divided by short side whichever way the window is turned: 800x480 and 480x800 both
    // give 1.6667.
    float aspectRatio;
    // Upright size in points, with the short side as the width even for a wide window.
    float portraitWidth, portraitHeight;
    // The same two sides turned to match the window, so 800x480 has portrait 192x320 but design
    // 320x192.
    float designWidth, designHeight;
};

class LaunchWindowTest : public AppTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LaunchWindowTest, ChoosesAssetSetAndDesignResolution) {
    const WindowCase& c = GetParam();
    launch(c.width, c.height);
    app::CardGameApp* application = app::CardGameApp::sharedInstance();
    ASSERT_NE(application, nullptr);
    const bool hd = std::string(c.assetSet) == "hd";
    // The table holds rounded figures, so the tolerances must cover the rounding: 1600 / 899 is
    // 1.77976 and is listed as 1.7798.
    EXPECT_NEAR(application->aspectRatio, c.aspectRatio, 1e-4);
    EXPECT_NEAR(application->portraitDesignSize.width, c.portraitWidth, 0.01);
    EXPECT_NEAR(application->portraitDesignSize.height, c.portraitHeight, 0.01);
    const engine::Size design = director().getWinSize();
    EXPECT_NEAR(design.width, c.designWidth, 0.01);
    EXPECT_NEAR(design.height, c.designHeight, 0.01);
    EXPECT_EQ(store().getBool("isHD"), hd);
    // The tile size doubles with the larger asset set, so it must agree with the isHD flag checked
    // above.
    EXPECT_EQ(store().getInt("tileSize"), hd ? 54 : 27);
    // These two keys keep the window in pixels as it was passed in, neither scaled to points nor
    // turned upright.
    EXPECT_EQ(store().getInt("realWinSize"), c.width);
    EXPECT_EQ(store().getInt("realWinSizeHeight"), c.height);
    const std::string set = c.assetSet;
    // The order counts, since a file is looked up path by path: the chosen set comes before its
    // FreeCell folder and the folders shared by both sets.
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(),
              (std::vector<std::string>{set, set + "/FreeCell", "lan", "sounds", "fonts"}));
}

// In the "sd" rows the long side is 320 points and the short side follows: 320 / 1.6667 = 192. In
// the "hd" rows the short side is given, 640 or 750 by ratio, and the long side follows: 1080x1920
// gives 640 * 1.7778 = 1137.78, and 1200x1920 gives 750 * 1.6 = 1200. The square 899x899 has both
// sides below 900 and so takes "sd".
INSTANTIATE_TEST_SUITE_P(
    Windows, LaunchWindowTest,
    ::testing::Values(WindowCase{480, 800, "sd", 1.6667f, 192.f, 320.f, 192.f, 320.f},
                      WindowCase{800, 480, "sd", 1.6667f, 192.f, 320.f, 320.f, 192.f},
                      WindowCase{1080, 1920, "hd", 1.7778f, 640.f, 1137.78f, 640.f, 1137.78f},
                      WindowCase{1920, 1080, "hd", 1.7778f, 640.f, 1137.78f, 1137.78f, 640.f},
                      WindowCase{1200, 1920, "hd", 1.6f, 750.f, 1200.f, 750.f, 1200.f},
                      WindowCase{1536, 2048, "hd", 1.3333f, 750.f, 1000.f, 750.f, 1000.f},
                      // one side below 900 is not enough for "sd"
                      WindowCase{899, 1600, "hd", 1.7798f, 640.f, 1139.04f, 640.f, 1139.04f},
                      // a ratio just below 1.7 takes 750 points on the short side
                      WindowCase{1600, 960, "hd", 1.6667f, 750.f, 1250.f, 1250.f, 750.f},
                      WindowCase{899, 899, "sd", 1.f, 320.f, 320.f, 320.f, 320.f}));

TEST_F(AppTest, FirstSurfaceLaunchesIntoTheMainScene) {
    // Set before the launch, which turns the language into the "de" stored under lanfile.
    engine::Application::setCurrentLanguage(engine::LanguageType::German);
    // A different package name is stored first, so the check below proves that the launch
    // overwrites it.
    store().setString("GamePKGName", "at.qvl.Other");
    launch(1080, 1920);

    EXPECT_EQ(view_.createCalls, 1);
    EXPECT_EQ(app::applicationObject(), app::CardGameApp::sharedInstance());
    EXPECT_EQ(store().getString("GamePKGName"), "at.qvl.Tessaroon");
    EXPECT_EQ(store().getString("lanfile"), "de");
    EXPECT_EQ(store().getString("BundleIDSolitaire"), "at.qvl.Tessaroon");
    EXPECT_TRUE(store().getBool("iPhoneV"));
    EXPECT_EQ(store().getInt("PhonePerformance"), 4);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(app::CardGameApp::sharedInstance()->music, nullptr);

    MenuController* menu = MenuController::sharedInstance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(director().getRunningScene(), nullptr);
    // The menu must hang directly in the running scene; an instance that merely exists would not
    // be drawn.
    EXPECT_EQ(menu->getParent(), director().getRunningScene());
    EXPECT_EQ(menu->orientationCode, 1);
    EXPECT_EQ(menu->previousOrientationCode, 1);
}

TEST_F(AppTest, SameSizeBeforeTheApplicationExistsChangesNothing) {
    view_.createView(1080, 1920);  // a view without an application object
    NotificationCounter notifications;
    // The size equals that of the view, so this is the restore path, which has to stop before
    // reloading or posting when there is no application object.
    app::surfaceInit(view_, 1080, 1920);
    EXPECT_EQ(view_.reloadCalls, 0);
    EXPECT_EQ(app::applicationObject(), nullptr);
    EXPECT_TRUE(notifications.posted.empty());
}

TEST_F(AppTest, SameSizeRestoresGraphicsWithoutLayout) {
    launch(1080, 1920);
    MenuController* menu = MenuController::sharedInstance();
    // Codes 3 and 2 differ from the 1 that a launch or a new size sets, so a reset would show.
    menu->orientationCode = 3;
    menu->previousOrientationCode = 2;
    // Every whole-screen layout writes the design sides first; these marks show whether one ran.
    menu->designLong = menu->designShort = -1.f;
    NotificationCounter notifications;

    app::surfaceInit(view_, 1080, 1920);

    EXPECT_EQ(view_.reloadCalls, 1);
    // Still the one creation from launch(); the second surface reuses the view.
    EXPECT_EQ(view_.createCalls, 1);
    EXPECT_EQ(notifications.posted, std::vector<std::string>{"event_come_to_foreground"});
    EXPECT_EQ(menu->orientationCode, 3);
    EXPECT_EQ(menu->previousOrientationCode, 2);
    // Exact comparison is fine here, because -1 was assigned and not computed.
    EXPECT_EQ(menu->designLong, -1.f) << "no layout";
    EXPECT_EQ(menu->designShort, -1.f) << "no layout";
}

TEST_F(AppTest, NewSizeLaysTheScreenOutAtOrientationOne) {
    launch(1080, 1920);
    MenuController* menu = MenuController::sharedInstance();
    menu->orientationCode = 3;
    menu->previousOrientationCode = 2;
    std::vector<std::string> order;
    // The hook refers to a local vector, so it is cleared right after the call, before the vector
    // goes out of scope.
    app::settingsRelayoutHook().set([&] { order.push_back("settings relayout"); });
    NotificationCounter notifications;

    menu->layoutReady = 1;  // the layout takes the codes it is given

    app::surfaceInit(view_, 1920, 1080);
    app::settingsRelayoutHook().set(nullptr);

    // A new size takes the layout path and does not reload graphics as a same-size surface does.
    EXPECT_EQ(view_.reloadCalls, 0);
    EXPECT_EQ(director().getView().getFrameSize().width, 1920.f);
    const engine::Size design = director().getWinSize();
    EXPECT_NEAR(design.width, 1137.78, 0.01);
    EXPECT_NEAR(design.height, 640.0, 0.01);
    // The whole-screen layout ran for the new design: its width is the short side now.
    EXPECT_NEAR(menu->designShort, 1137.78, 0.01);
    // The two names describe the upright screen. For 1920x1080 designShort holds the width of
    // 1137.78 and designLong the height of 640, so "short" is the larger number here.
    EXPECT_NEAR(menu->designLong, 640.0, 0.01);
    EXPECT_EQ(menu->orientationCode, 1);
    EXPECT_EQ(menu->previousOrientationCode, 1);
    EXPECT_EQ(order, std::vector<std::string>{"settings relayout"});
    // Only the orientation event is posted; the foreground event belongs to the same-size path.
    EXPECT_EQ(notifications.posted, std::vector<std::string>{"event_orientation_changed"});

    // Back to the upright size: the portrait design again.
    app::surfaceInit(view_, 1080, 1920);
    EXPECT_NEAR(director().getWinSize().height, 1137.78, 0.01);
}

TEST_F(AppTest, NewSizeWithoutMainSceneStillSetsSizesAndPosts) {
    launch(1080, 1920);
    // The menu goes away with its scene, which the assertion below confirms, so surfaceInit finds
    // an application but nothing to lay out.
    dropRunningScene();
    ASSERT_EQ(MenuController::sharedInstance(), nullptr);
    NotificationCounter notifications;

    app::surfaceInit(view_, 1920, 1080);

    // Frame size and design size are set on the view and director, so they must not depend on the
    // menu being there.
    EXPECT_EQ(director().getView().getFrameSize().height, 1080.f);
    EXPECT_NEAR(director().getWinSize().width, 1137.78, 0.01);
    EXPECT_EQ(notifications.posted, std::vector<std::string>{"event_orientation_changed"});
}

TEST_F(AppTest, SizesOfZeroOrLessAreIgnored) {
    // Each pair has one bad side, so a test of only width or only height would let one through. No
    // view may be created for them.
    for (const auto& [w, h] : {std::pair{0, 1920}, {1080, 0}, {-1, 1920}, {1080, -1920}}) {
        app::surfaceInit(view_, w, h);
        EXPECT_FALSE(view_.created) << w << "x" << h;
    }
    launch(1080, 1920);
    NotificationCounter notifications;
    // After a launch the same guard must keep the existing frame size and post nothing.
    app::surfaceInit(view_, 0, 0);
    EXPECT_EQ(director().getView().getFrameSize().width, 1080.f);
    EXPECT_TRUE(notifications.posted.empty());
}

}  // namespace
