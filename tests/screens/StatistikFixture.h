#pragma once
// The real statistics screen in the main scene as the launch routine makes it (540 x 960,
// the hd set), with the other side screens as the scene tests' stand-ins; touches go
// through the dispatcher at window pixels, frames are whole 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/MenuItem.h"
#include "scene/SceneFixture.h"
#include "screens/Statistik.h"
#include "screens/StatistikScrollView.h"
#include "widgets/ScrollView.h"

namespace screenstest {

class StatistikTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        screens::Statistik::Factory::install(nullptr);  // the real screen
    }

    // Launches with the statistics keys given (written before loading reads the store).
    void launchWith(const std::map<std::string, int>& ints = {}) {
        launchLoaded(540, 960, ints);
        ASSERT_NE(screen(), nullptr);
        ASSERT_NE(screen()->panel, nullptr);
        ASSERT_NE(page(), nullptr);
    }

    static screens::Statistik* screen() { return screens::Statistik::sharedInstance(); }
    static screens::StatistikScrollView* page() { return screen() ? screen()->page : nullptr; }

    // Opens the screen the player's way, from the play popup's statistics button.
    void openFromPopup() {
        menu()->pushPlay(nullptr);
        stepSeconds(0.6f);
        tapOn(menu()->statisticItem);
        stepSeconds(0.3f);
    }

    // A finger down on the design point, then up on another one (the same by default).
    void press(const engine::Vec2& design) {
        const engine::Vec2 at = toWindow(design);
        director().getTouchDispatcher().handleTouchesBegin(&kFinger, &at.x, &at.y, 1);
        step();
    }
    void moveTo(const engine::Vec2& design) {
        const engine::Vec2 at = toWindow(design);
        director().getTouchDispatcher().handleTouchesMove(&kFinger, &at.x, &at.y, 1);
        step();
    }
    void release(const engine::Vec2& design) {
        const engine::Vec2 at = toWindow(design);
        director().getTouchDispatcher().handleTouchesEnd(&kFinger, &at.x, &at.y, 1);
        step();
    }

    // The texts of the page's value labels (anchor (1, 0.5)), in the order they were made.
    static std::vector<std::string> shownValues() {
        std::vector<std::string> values;
        for (const engine::Node* child : page()->contentLayer->getChildren()) {
            const auto* label = dynamic_cast<const engine::LabelBMFont*>(child);
            if (label && label->getAnchorPoint() == engine::Vec2(1.f, 0.5f)) values.push_back(label->getString());
        }
        return values;
    }

    // The bitmap-font labels of the page's content that hold no text of their own.
    static std::vector<const engine::LabelBMFont*> emptyLabels() {
        std::vector<const engine::LabelBMFont*> labels;
        for (const engine::Node* child : page()->contentLayer->getChildren()) {
            const auto* label = dynamic_cast<const engine::LabelBMFont*>(child);
            if (label && label->getString().empty()) labels.push_back(label);
        }
        return labels;
    }

    static constexpr int kFinger = 3;
};

}  // namespace screenstest
