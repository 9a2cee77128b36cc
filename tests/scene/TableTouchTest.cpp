// Touches on the table of the laid-out main scene, in window pixels through the touch
// dispatcher: whatever the whole-screen layout does to the play layer (the insets, the lift
// and the 0.9 scale on long screens), a finger on a drawn card picks that card, and a drag
// carries it to the place it is dropped on as drawn.

#include <string>

#include "SceneFixture.h"

namespace scenetest {
namespace {

struct WindowCase {
    const char* name;
    int width, height;
    bool statusBar;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class TableTouchTest : public SceneTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const WindowCase& c = GetParam();
        m = launchLoaded(c.width, c.height, {{"SettingBar", c.statusBar ? 1 : 0}});
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->playLayer, nullptr);
        play = m->playLayer;
        ASSERT_TRUE(play->inputEnabled);
        store().setBool("SettingTapToMove", false);  // a tap keeps what it picked
    }

    void touchAt(const engine::Vec2& design, void (engine::TouchDispatcher::*phase)(const int*, const float*, const float*, int)) {
        const engine::Vec2 at = toWindow(design);
        const int id = 5;
        (director().getTouchDispatcher().*phase)(&id, &at.x, &at.y, 1);
    }
    // The drawn centre of a card or a pile place, in design points.
    static engine::Vec2 centreOf(const engine::Node* node) { return drawnCentre(node); }

    MenuController* m = nullptr;
    game::GameEngine* play = nullptr;
};

// The finger on the middle of each column's top card, as drawn, picks that card alone.
TEST_P(TableTouchTest, TouchOnTheDrawnTopCardOfEveryColumnPicksIt) {
    for (int pile = 1; pile <= game::kColumns; ++pile) {
        const int top = play->table().topIndex(pile);
        ASSERT_GE(top, 0);
        const engine::Vec2 at = centreOf(play->cardSprite(top));
        touchAt(at, &engine::TouchDispatcher::handleTouchesBegin);
        EXPECT_EQ(play->selectionIndices(), game::Selection{top}) << "column " << pile;
        touchAt(at, &engine::TouchDispatcher::handleTouchesEnd);
        play->cancelDrag();
        step();
    }
}

// Dragged from its drawn centre to the drawn centre of the first free cell, the top card of
// column 1 goes there: the move counts and the card rests on that free cell, where the finger
// let it go.
TEST_P(TableTouchTest, DragFromTheDrawnCardOntoTheDrawnFreeCellMovesIt) {
    const int top = play->table().topIndex(1);
    const int cardId = play->table().deck[top].cardId;
    const engine::Vec2 from = centreOf(play->cardSprite(top));
    const engine::Vec2 to = centreOf(play->pilePlace(13));
    touchAt(from, &engine::TouchDispatcher::handleTouchesBegin);
    step();
    for (int i = 1; i <= 10; ++i) {
        touchAt(from + (to - from) * (static_cast<float>(i) / 10.f), &engine::TouchDispatcher::handleTouchesMove);
        step();
    }
    step(30);  // the finger rests there until the easing card has caught up
    touchAt(to, &engine::TouchDispatcher::handleTouchesEnd);
    stepSeconds(0.8f);

    EXPECT_EQ(play->getUndoState(), 1);
    engine::Writer::shared().flush();  // the move's commit is made by the writer
    EXPECT_EQ(store().getInt("UndoCounter"), 1);
    int at = -1;
    for (size_t i = 0; i < play->table().deck.size(); ++i)
        if (play->table().deck[i].cardId == cardId) at = static_cast<int>(i);
    ASSERT_GE(at, 0);
    EXPECT_EQ(play->table().deck[at].column, 13);
    const engine::Vec2 rest = centreOf(play->cardSprite(at));
    EXPECT_NEAR(rest.x, to.x, 1.f);
    EXPECT_NEAR(rest.y, to.y, 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TableTouchTest,
    ::testing::Values(WindowCase{"SdPortrait", 480, 800, false}, WindowCase{"SdPortraitStatusBar", 480, 800, true},
                      WindowCase{"SdLongPortrait", 400, 800, false}, WindowCase{"SdLandscape", 800, 480, false},
                      WindowCase{"SdLongLandscape", 800, 400, false}, WindowCase{"HdPortrait", 1080, 1920, false},
                      WindowCase{"HdLongPortrait", 1080, 2280, false}, WindowCase{"HostLongPortrait", 540, 1140, false},
                      WindowCase{"HdLandscape", 1920, 1080, false}, WindowCase{"HdLongLandscape", 2280, 1080, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
