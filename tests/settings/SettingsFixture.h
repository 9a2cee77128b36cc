#pragma once
// The real settings screen in the main scene as the launch routine makes it, with the
// activity's calls of the settings (the new-game flag, the yes/no question, the allowed
// orientation) recorded in order; touches go through the dispatcher at window pixels.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "scene/SceneFixture.h"
#include "settings/Settings.h"
#include "settings/SettingsScrollView.h"
#include "widgets/BatchMenuItem.h"
#include "widgets/ScrollView.h"

namespace settingstest {

// A window size the app is launched for, named for the test's name.
struct Window {
    const char* name;
    int width, height;
    friend void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }
};

// The node's own box on screen, in design points.
inline engine::Rect drawnBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect({0.f, 0.f, size.width, size.height});
}

// One call into the activity: the method and its arguments as text.
struct ActivityCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const ActivityCall&) const = default;
};

class SettingsTest : public scenetest::SceneTest {
public:
    void SetUp() override {
        SceneTest::SetUp();
        settings::Settings::Factory::install(nullptr);  // the real screen
        for (const char* method : kRecorded) {
            platform::jni::setHostHandler(method, [this, method](std::span<const platform::jni::HostArg> args) {
                ActivityCall call{method, {}};
                for (const auto& arg : args)
                    call.args.push_back(std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                                                        : std::get<std::string>(arg));
                calls.push_back(call);
                return false;
            });
        }
    }
    void TearDown() override {
        for (const char* method : kRecorded) platform::jni::setHostHandler(method, nullptr);
        SceneTest::TearDown();
    }

    void launchWith(const std::map<std::string, int>& ints = {}, int width = 540, int height = 960) {
        launchLoaded(width, height, ints);
        ASSERT_NE(frame(), nullptr);
        ASSERT_NE(frame()->panel, nullptr);
        ASSERT_NE(page(), nullptr);
    }

    static settings::Settings* frame() { return settings::Settings::sharedInstance(); }
    static settings::SettingsScrollView* page() { return settings::SettingsScrollView::sharedInstance(); }

    // The player's way in: the bar's settings button.
    void openFromBar() {
        ASSERT_NE(menu()->settingsButton, nullptr);
        tapOn(menu()->settingsButton);
        stepSeconds(0.3f);
        ASSERT_TRUE(frame()->isOpen());
    }

    // Scrolls the page so that the node sits in the middle of the view, then taps it.
    void tapRow(const engine::Node* item) {
        ASSERT_NE(item, nullptr);
        widgets::ScrollView* view = page()->scrollView;
        const float middle = view->getViewSize().height * 0.5f;
        view->setContentOffset({0.f, middle - item->getPositionY()}, false);
        step();
        tapOn(item);
        step();
    }

    static bool shows(const engine::Sprite* sprite, const char* frameName) {
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName));
    }
    // Both batch sprites of the item show the frame.
    static bool itemShows(const widgets::BatchMenuItem* item, const char* frameName) {
        return shows(page()->normalSprite(item), frameName) && shows(page()->selectedSprite(item), frameName);
    }

    std::vector<ActivityCall> callsOf(const std::string& method) const {
        std::vector<ActivityCall> found;
        for (const ActivityCall& call : calls)
            if (call.method == method) found.push_back(call);
        return found;
    }

    // The new-game flag and the yes/no question, in order.
    std::vector<ActivityCall> questions() const {
        std::vector<ActivityCall> found;
        for (const ActivityCall& call : calls)
            if (call.method != "setOrientationsAllowed") found.push_back(call);
        return found;
    }

    static constexpr const char* kRecorded[] = {"setNewGame", "showDialog", "setOrientationsAllowed"};
    std::vector<ActivityCall> calls;
};

}  // namespace settingstest
