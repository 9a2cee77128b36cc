#pragma once
// The main scene as the launch routine makes it, on the generated assets: the application
// shell launched for a window size, stand-ins for the side screens that record what the main
// scene asks of them, the activity's calls answered by recording host handlers, and whole
// frames of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/CardGameApp.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Writer.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/View.h"
#include "game/GameEngine.h"
#include "platform/jni/HostHandlers.h"
#include "scene/MenuController.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "screens/WinAnimation.h"
#include "screens/Tutorial.h"
#include "settings/Settings.h"

namespace scenetest {

using scene::MenuController;

// Calls made on the stand-in screens, by name, in order.
inline std::vector<std::string>& screenCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class FakeStatistik : public screens::Statistik {
public:
    static FakeStatistik* create() { return engine::initAutoreleased(new FakeStatistik()); }
    bool init() override { return engine::Layer::init(); }  // records calls; builds no panel
    bool isOpen() const override { return open; }
    void showStatistik(bool show) override {
        screenCalls().push_back("showStatistik");
        open = show;
    }
    void pushCloseStatistics(engine::Ref*) override {
        screenCalls().push_back("pushCloseStatistics");
        open = false;
    }
    bool open = false;
};

class FakeDailyChallenge : public screens::DailyChallenge {
public:
    static FakeDailyChallenge* create() { return engine::initAutoreleased(new FakeDailyChallenge()); }
    bool isOpen() const override { return open; }
    void openDailyChallenge() override {
        screenCalls().push_back("openDailyChallenge");
        open = true;
    }
    void pushCloseDailyChallenge(engine::Ref*) override {
        screenCalls().push_back("pushCloseDailyChallenge");
        open = false;
    }
    void pushCloseRewards(engine::Ref*) override { screenCalls().push_back("pushCloseRewards"); }
    bool open = false;
};

class FakeSettings : public settings::Settings {
public:
    static FakeSettings* create() { return engine::initAutoreleased(new FakeSettings()); }
    void openSettigs() override {}  // builds no panel
    void showSettings(bool open) override {
        screenCalls().push_back(open ? "showSettings" : "hideSettings");
        openFlag = open;
        setVisible(open);
    }
    // Like the real frame after a change of mode, closing may start a new game first.
    void pushCloseSettings(engine::Ref*) override {
        screenCalls().push_back("pushCloseSettings");
        if (newGameOnClose && openFlag) {
            if (MenuController* menu = MenuController::sharedInstance()) menu->pushNewGame(this);
        }
        openFlag = 0;
        setVisible(false);
    }
    void pushCloseSettingsFast(engine::Ref*) override {
        screenCalls().push_back("pushCloseSettingsFast");
        openFlag = 0;
        setVisible(false);
    }
    bool newGameOnClose = false;
};

class FakeTutorial : public screens::Tutorial {
public:
    static FakeTutorial* create() { return engine::initAutoreleased(new FakeTutorial()); }
    void pushCloseTutorial(engine::Ref*) override { screenCalls().push_back("pushCloseTutorial"); }
};

class SceneTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        screenCalls().clear();
        screens::Statistik::Factory::install([] { return statistik = FakeStatistik::create(); });
        screens::DailyChallenge::Factory::install([] { return calendar = FakeDailyChallenge::create(); });
        settings::Settings::Factory::install([] { return settingsScreen = FakeSettings::create(); });
        // No card show unless a test asks for one: a won game closes as its last card lands.
        screens::WinAnimation::Factory::install([]() -> screens::WinAnimation* { return nullptr; });
        for (const char* method : {"closeApp", "showAd", "hideAd", "showInterstitial"}) {
            platform::jni::setHostHandler(method, [this, method](std::span<const platform::jni::HostArg>) {
                ++activityCalls[method];
                return false;
            });
        }
    }

    void TearDown() override {
        for (const char* method : {"closeApp", "showAd", "hideAd", "showInterstitial"})
            platform::jni::setHostHandler(method, nullptr);
        screens::Statistik::Factory::install(nullptr);
        screens::DailyChallenge::Factory::install(nullptr);
        settings::Settings::Factory::install(nullptr);
        screens::WinAnimation::Factory::install(nullptr);
        statistik = nullptr;
        calendar = nullptr;
        settingsScreen = nullptr;
        AppTest::TearDown();
    }

    // The first surface, or a change of its size. The player has closed the welcome popup
    // once before, unless the test starts as a fresh installation.
    void launch(int width = 1080, int height = 1920) {
        AppTest::launch(width, height);
        if (!freshInstall) store().setString("firstAd", "test");
    }

    // Launches for the window and steps until loading has finished and the first layout ran.
    // The settings given are written after the launch's defaults, before stage one reads them.
    MenuController* launchLoaded(int width = 540, int height = 960, const std::map<std::string, int>& ints = {},
                                 const std::map<std::string, std::string>& strings = {}) {
        launch(width, height);
        for (const auto& [key, value] : ints) store().setInt(key, value);
        for (const auto& [key, value] : strings) store().setString(key, value);
        stepSeconds(2.4f);
        return menu();
    }

    static MenuController* menu() { return MenuController::sharedInstance(); }
    static game::GameEngine* play() { return menu() ? menu()->playLayer : nullptr; }

    // The main scene anew in the same process, as after a restart: loading runs again over
    // the settings and save file the last one left.
    MenuController* restartMainScene() {
        director().replaceScene(MenuController::createScene());
        step();
        stepSeconds(2.4f);
        return menu();
    }

    // The save file, once the writer has made every change handed to it so far.
    std::string saveFilePath() const {
        engine::Writer::shared().flush();
        return engine::FileUtils::shared().getWritablePath() + "kartendata.data";
    }

    // --- touches where a node is drawn -----------------------------------------------------
    // The window pixel (y down) of a design point.
    static engine::Vec2 toWindow(const engine::Vec2& design) {
        const engine::View& view = director().getView();
        const engine::Size frame = view.getFrameSize();
        const engine::Size size = view.getDesignResolutionSize();
        return {design.x * frame.width / size.width, (size.height - design.y) * frame.height / size.height};
    }
    // The design point at the centre of a node as drawn.
    static engine::Vec2 drawnCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // A tap as the host delivers it: window pixels through the view's transform.
    void tap(const engine::Vec2& design) {
        const engine::Vec2 at = toWindow(design);
        const int id = 7;
        auto& touches = director().getTouchDispatcher();
        touches.handleTouchesBegin(&id, &at.x, &at.y, 1);
        step();
        touches.handleTouchesEnd(&id, &at.x, &at.y, 1);
        step();
    }
    void tapOn(const engine::Node* node) { tap(drawnCentre(node)); }

    static std::uint8_t opacityOf(const engine::Node* node) { return node ? node->getOpacity() : 0; }

    // A move the play layer makes itself, tapped with tap-to-move on: the top card of the
    // first column that has a target goes there.
    void makeMoveOnTheTable(MenuController* m) {
        store().setBool("SettingTapToMove", true);
        game::GameEngine* play = m->playLayer;
        const int before = m->moves;
        for (int pile = 1; pile <= game::kColumns && m->moves == before; ++pile) {
            const int top = play->table().topIndex(pile);
            if (top < 0) continue;
            const game::CardSprite* card = play->cardSprite(top);
            engine::Vec2 at = card->getParent()->convertToWorldSpace(card->getPosition());
            // The play layer's hit square sits above the finger.
            at.y -= play->hitRaise();
            tap(at);
            stepSeconds(0.6f);
        }
    }

public:
    // The stand-ins the main scene made, for the arrange steps of case tables.
    inline static FakeStatistik* statistik = nullptr;
    inline static FakeDailyChallenge* calendar = nullptr;
    inline static FakeSettings* settingsScreen = nullptr;

protected:
    std::map<std::string, int> activityCalls;
    bool freshInstall = false;  // "firstAd" stays as the launch left it
};

}  // namespace scenetest
