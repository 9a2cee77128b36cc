// Taps in window pixels where a control is drawn, through the view's and the nodes' real
// transforms: the control fires and the table under it takes nothing. Every menu of the main
// scene darkens the button a finger holds.

#include <functional>
#include <string>

#include "SceneFixture.h"
#include "engine/nodes/MenuItem.h"

namespace scenetest {
namespace {

// Sends touches to the window pixel where a control is drawn and checks that the control itself
// reacts, by its tint, by a popup opening or closing, by the count of games or by the undo depth.
// PressTintTest splits a tap into press and release so that the held state can be looked at; the
// plain tests use whole taps. In the tint cases the screen has to be brought up first and the
// button looked up after it, since the win popup's buttons can only be found while that popup
// exists.
class TouchRoutingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m = launchLoaded(540, 960);
        ASSERT_NE(m, nullptr);
        played = store().getInt("PlayedGames");
    }

    MenuController* m = nullptr;
    int played = 0;
};

// The colours of a menu item's normal and selected image.
struct ImageColours {
    engine::Color3B normal, selected;
};
ImageColours coloursOf(const engine::MenuItemSprite* item) {
    return {item->getNormalImage()->getColor(), item->getSelectedImage()->getColor()};
}

// What brings the button on screen.
enum class Shown { Bar, BarHiddenAfterAMove, PlayPopup, WinPopup };

struct PressCase {
    const char* name;
    Shown shown;
    // Called after show(), when the controller's pointers and the popup's children are in place.
    std::function<engine::MenuItemSprite*(MenuController*)> button;
};

// A free function beside the type, found by argument-dependent lookup; without it the test library
// would print the case as raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressTintTest : public TouchRoutingTest, public ::testing::WithParamInterface<PressCase> {
protected:
    void show(Shown shown) {
        switch (shown) {
            // Nothing to do: the loaded scene already has its bar up.
            case Shown::Bar: break;
            case Shown::BarHiddenAfterAMove:
                // The move comes before the hiding, so that there is something to take back when
                // the quick undo button is looked for.
                makeMoveOnTheTable(m);
                m->pushHide(nullptr);
                stepSeconds(0.5f);
                break;
            case Shown::PlayPopup:
                m->pushPlay(nullptr);
                stepSeconds(0.5f);
                break;
            case Shown::WinPopup:
                m->gewonnen();
                // Much longer than the half second of the other screens: the two parts add up to
                // 3.5 s, or 210 frames.
                stepSeconds(2.9f + 0.6f);
                break;
        }
    }
    void press(const engine::Vec2& design) { touch(design, &engine::TouchDispatcher::handleTouchesBegin); }
    void release(const engine::Vec2& design) { touch(design, &engine::TouchDispatcher::handleTouchesEnd); }

private:
    void touch(const engine::Vec2& design, void (engine::TouchDispatcher::*phase)(const int*, const float*, const float*, int)) {
        const engine::Vec2 at = toWindow(design);
        // Press and release share one id, so the dispatcher sees them as the same finger; with
        // different ids the release would not end the press.
        const int id = 3;
        (director().getTouchDispatcher().*phase)(&id, &at.x, &at.y, 1);
        // One frame after each phase, so the scene has run before the test looks at the result.
        step();
    }
};

// Held, both images of the button show (200, 200, 200); released on it, (255, 255, 255).
TEST_P(PressTintTest, AHeldButtonIsDarkenedUntilReleased) {
    show(GetParam().shown);
    engine::MenuItemSprite* button = GetParam().button(m);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // Measured once, before the press, so that the release lands on the same point whatever the
    // button does while held.
    const engine::Vec2 at = drawnCentre(button);
    press(at);
    // With the frame inside press() the finger has been down for six frames, so a tint that only
    // flashes up at the touch would fail here.
    step(5);
    const engine::Color3B pressed{200, 200, 200}, white{255, 255, 255};
    EXPECT_TRUE(coloursOf(button).normal == pressed);
    EXPECT_TRUE(coloursOf(button).selected == pressed);
    release(at);
    EXPECT_TRUE(coloursOf(button).normal == white);
    EXPECT_TRUE(coloursOf(button).selected == white);
}

// Searches depth first: each child is compared by name before its own children are entered, and
// the first match ends the search. The result is null without a win popup, without a match, or
// when the match is not a MenuItemSprite.
engine::MenuItemSprite* winPopupButton(MenuController* m, const std::string& name) {
    // A std::function and not a plain lambda with auto, because the body has to call itself by
    // name.
    std::function<engine::Node*(engine::Node*)> find = [&](engine::Node* node) -> engine::Node* {
        for (engine::Node* child : node->getChildren()) {
            if (child->getNamed() == name) return child;
            if (engine::Node* found = find(child)) return found;
        }
        return nullptr;
    };
    return m->winPopup ? dynamic_cast<engine::MenuItemSprite*>(find(m->winPopup)) : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, PressTintTest,
    ::testing::Values(
        PressCase{"Play", Shown::Bar, [](MenuController* m) { return m->playButton; }},
        PressCase{"Hint", Shown::Bar, [](MenuController* m) { return m->hintButton; }},
        PressCase{"Undo", Shown::Bar, [](MenuController* m) { return m->undoButton; }},
        PressCase{"Settings", Shown::Bar, [](MenuController* m) { return m->settingsButton; }},
        PressCase{"Hide", Shown::Bar, [](MenuController* m) { return m->hideButton; }},
        PressCase{"QuickUndo", Shown::BarHiddenAfterAMove, [](MenuController* m) { return m->quickUndoButton; }},
        PressCase{"PlayPopupNewGame", Shown::PlayPopup, [](MenuController* m) { return m->newGameItem; }},
        PressCase{"PlayPopupCancel", Shown::PlayPopup, [](MenuController* m) { return m->cancelItem; }},
        PressCase{"WinPopupNewGame", Shown::WinPopup,
                  [](MenuController* m) { return winPopupButton(m, "WinPopupNewGame"); }},
        PressCase{"WinPopupShare", Shown::WinPopup, [](MenuController* m) { return winPopupButton(m, "WinPopupShare"); }},
        PressCase{"WinPopupVariant", Shown::WinPopup,
                  [](MenuController* m) { return winPopupButton(m, "WinPopupVariantButton"); }},
        PressCase{"WinPopupIcon", Shown::WinPopup, [](MenuController* m) { return m->iconSpider; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchRoutingTest, PlayButtonOpensThePopupAndItsItemsFire) {
    const int movesBefore = m->moves;
    tapOn(m->playButton);
    stepSeconds(0.5f);
    EXPECT_TRUE(m->playPopupOpen);
    // The tap must not reach the table as well: no move is counted and no card is selected.
    EXPECT_EQ(m->moves, movesBefore);
    EXPECT_EQ(m->playLayer->selectionIndices().size(), 0u);

    tapOn(m->cancelItem);
    stepSeconds(0.5f);
    EXPECT_FALSE(m->playPopupOpen);

    tapOn(m->playButton);
    stepSeconds(0.5f);
    tapOn(m->newGameItem);
    // Exactly one more than at launch, so opening the popup twice and cancelling it once started
    // no game.
    EXPECT_EQ(store().getInt("PlayedGames"), played + 1);
    EXPECT_FALSE(m->playPopupOpen);
}

TEST_F(TouchRoutingTest, UndoButtonTakesBackAMoveMadeOnTheTable) {
    makeMoveOnTheTable(m);
    ASSERT_GT(m->playLayer->getUndoState(), 0);
    // One more frame, so that the button's opacity can follow the new undo state before it is
    // read.
    step();
    ASSERT_EQ(opacityOf(m->undoButton), 216);
    const int depth = m->playLayer->getUndoState();
    tapOn(m->undoButton);
    stepSeconds(0.6f);
    // One tap takes back one step: after a single move the depth goes from 1 to 0.
    EXPECT_EQ(m->playLayer->getUndoState(), depth - 1);
}

TEST_F(TouchRoutingTest, QuickUndoShowsWhileTheBarIsHiddenAndFires) {
    makeMoveOnTheTable(m);
    ASSERT_GT(m->playLayer->getUndoState(), 0);
    // Hidden by a tap on the drawn button and not by calling pushHide, so this step goes through
    // the touch path too.
    tapOn(m->hideButton);
    stepSeconds(0.4f);
    ASSERT_FALSE(m->barShown);
    step();
    ASSERT_TRUE(m->quickUndoButton->isVisible());
    // The quick settings button must stay away while the quick undo button is shown.
    EXPECT_FALSE(m->quickSettingsButton->isVisible());
    const int depth = m->playLayer->getUndoState();
    tapOn(m->quickUndoButton);
    stepSeconds(0.6f);
    EXPECT_EQ(m->playLayer->getUndoState(), depth - 1);
    // Undoing this way must not bring the bar back.
    EXPECT_FALSE(m->barShown);
}

}  // namespace
}  // namespace scenetest
