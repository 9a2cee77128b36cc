#pragma once
// The main scene with its popups and the real settings screen: the activity's store, share
// and app calls recorded with their arguments (the apps "installed" on the device are the
// test's to choose), a tutorial stand-in that opens and closes as the real screen does, and
// presses that stay down.

#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

namespace scenetest {

// Opens over the main scene and, when it closes, hands control back to the first-start
// chooser it was opened from.
class ClosingTutorial : public screens::Tutorial {
public:
    static ClosingTutorial* create() {
        ClosingTutorial* tutorial = engine::initAutoreleased(new ClosingTutorial());
        if (MenuController* m = MenuController::sharedInstance()) m->tutorialOpen = 1;
        return tutorial;
    }
    void pushCloseTutorial(engine::Ref*) override {
        screenCalls().push_back("pushCloseTutorial");
        const engine::RefPtr<ClosingTutorial> keep(this);
        removeFromParentAndCleanup(true);
        MenuController* m = MenuController::sharedInstance();
        if (!m) return;
        m->tutorialOpen = 0;
        if (m->firstStartHeadLabel) m->backFromTutorialPopUp();
    }
};

class PopupTest : public SceneTest {
protected:
    static constexpr const char* kRecorded[] = {"isOnDevice", "startApp", "openMarketURL", "sharePopUp",
                                                "gotoFacebookPage", "closeApp", "setNewGame", "showDialog"};

    void SetUp() override {
        SceneTest::SetUp();
        for (const char* method : kRecorded) {
            platform::jni::setHostHandler(method, [this, method](std::span<const platform::jni::HostArg> args) {
                std::string call = method;
                for (const auto& arg : args) {
                    call += " ";
                    call += std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg)
                                                                      : std::to_string(std::get<int>(arg));
                }
                const bool asked = std::string(method) == "isOnDevice";
                if (!asked) activity.push_back(call);
                return asked && !args.empty() && installed.count(std::get<std::string>(args[0])) > 0;
            });
        }
        screens::Tutorial::Factory::install([] { return ClosingTutorial::create(); });
        settings::Settings::Factory::install(nullptr);  // the real settings screen
    }

    void TearDown() override {
        for (const char* method : kRecorded) platform::jni::setHostHandler(method, nullptr);
        screens::Tutorial::Factory::install(nullptr);
        SceneTest::TearDown();
    }

    // A first launch of the app: the welcome popup comes up at load stage three.
    MenuController* launchFresh(int width = 540, int height = 960, const std::map<std::string, int>& ints = {}) {
        freshInstall = true;
        return launchLoaded(width, height, ints);
    }

    // The wins so far, with the check value that keeps the statistics from being reset.
    static void setWins(int wins) {
        const int others = store().getInt("AllWinsCheck") - store().getInt("AllWins");
        store().setInt("AllWins", wins);
        store().setInt("AllWinsCheck", others + wins);
    }

    void back() {
        director().getKeypadDispatcher().dispatchBackClicked();
        step();
    }

    // A finger put down on the node's centre and left there.
    void press(const engine::Node* node) {
        const engine::Vec2 at = toWindow(drawnCentre(node));
        director().getTouchDispatcher().handleTouchesBegin(&kFinger, &at.x, &at.y, 1);
        step();
    }
    // The finger slides to the window's corner, off every popup button, and lifts there.
    void slideOffAndLift() {
        const float x = 1.f, y = 1.f;
        director().getTouchDispatcher().handleTouchesMove(&kFinger, &x, &y, 1);
        step();
        director().getTouchDispatcher().handleTouchesEnd(&kFinger, &x, &y, 1);
        step();
    }

    static engine::Color3B imageColour(const engine::MenuItemSprite* item) {
        return item->getNormalImage()->getColor();
    }

    static std::string labelText(const engine::Node* node) {
        auto* label = dynamic_cast<const engine::LabelBMFont*>(node);
        return label ? label->getString() : std::string("(none)");
    }

    static std::vector<engine::Node*> namedChildren(const engine::Node* parent, const std::string& name) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (child->getNamed() == name) found.push_back(child);
        return found;
    }

public:
    // Where a node is drawn, for the case tables.
    static engine::Vec2 centreOf(const engine::Node* node) { return drawnCentre(node); }

    // The first node of that name below the node, at any depth.
    static engine::Node* findNamed(engine::Node* node, const std::string& name) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getNamed() == name) return child;
            if (engine::Node* found = findNamed(child, name)) return found;
        }
        return nullptr;
    }

protected:
    // A finger put down where the table takes the first column's top card: whether it picks
    // it. The touch is cancelled afterwards.
    bool tablePicksCard() {
        game::GameEngine* layer = play();
        const game::CardSprite* card = layer->cardSprite(layer->table().topIndex(1));
        engine::Vec2 design = card->getParent()->convertToWorldSpace(card->getPosition());
        design.y -= layer->hitRaise();  // the hit square sits above the finger
        const engine::Vec2 at = toWindow(design);
        auto& touches = director().getTouchDispatcher();
        touches.handleTouchesBegin(&kFinger, &at.x, &at.y, 1);
        step();
        const bool picked = !layer->selectionIndices().empty();
        touches.handleTouchesCancel(&kFinger, &at.x, &at.y, 1);
        stepSeconds(0.3f);
        return picked;
    }

    static constexpr int kFinger = 3;
    std::vector<std::string> activity;  // calls into the activity, with their arguments
    std::set<std::string> installed;    // packages the activity reports on the device
};

}  // namespace scenetest
