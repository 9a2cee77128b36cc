// Taps in window pixels where a control is drawn, through the view's and the nodes' real
// transforms: the control fires and the table under it takes nothing.

#include "SceneFixture.h"
#include "engine/nodes/MenuItem.h"

namespace scenetest {
namespace {

class TouchRoutingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m = launchLoaded(540, 960);
        ASSERT_NE(m, nullptr);
        played = store().getInt("PlayedGames");
    }

    // A move the play layer makes itself: the top card of the first column to a free cell.
    void makeMoveOnTheTable() {
        store().setBool("SettingTapToMove", true);
        game::GameEngine* play = m->playLayer;
        const int before = m->moves;
        for (int pile = 1; pile <= game::kColumns && m->moves == before; ++pile) {
            const int top = play->table().topIndex(pile);
            if (top < 0) continue;
            const game::CardSprite* card = play->cardSprite(top);
            engine::Vec2 at = card->getParent()->convertToWorldSpace(card->getPosition());
            // The play layer's hit square sits above the finger.
            at.y -= 2.f * play->touchOffset - 5.f * static_cast<float>(play->hdFactor);
            tap(at);
            stepSeconds(0.6f);
        }
    }

    MenuController* m = nullptr;
    int played = 0;
};

TEST_F(TouchRoutingTest, PlayButtonOpensThePopupAndItsItemsFire) {
    const int movesBefore = m->moves;
    tapOn(m->playButton);
    stepSeconds(0.5f);
    EXPECT_TRUE(m->playPopupOpen);
    EXPECT_EQ(m->moves, movesBefore);
    EXPECT_EQ(m->playLayer->selectionIndices().size(), 0u);

    tapOn(m->cancelItem);
    stepSeconds(0.5f);
    EXPECT_FALSE(m->playPopupOpen);

    tapOn(m->playButton);
    stepSeconds(0.5f);
    tapOn(m->newGameItem);
    EXPECT_EQ(store().getInt("PlayedGames"), played + 1);
    EXPECT_FALSE(m->playPopupOpen);
}

TEST_F(TouchRoutingTest, UndoButtonTakesBackAMoveMadeOnTheTable) {
    makeMoveOnTheTable();
    ASSERT_GT(m->playLayer->getUndoState(), 0);
    step();
    ASSERT_EQ(opacityOf(m->undoButton), 216);
    const int depth = m->playLayer->getUndoState();
    tapOn(m->undoButton);
    stepSeconds(0.6f);
    EXPECT_EQ(m->playLayer->getUndoState(), depth - 1);
}

TEST_F(TouchRoutingTest, QuickUndoShowsWhileTheBarIsHiddenAndFires) {
    makeMoveOnTheTable();
    ASSERT_GT(m->playLayer->getUndoState(), 0);
    tapOn(m->hideButton);
    stepSeconds(0.4f);
    ASSERT_FALSE(m->barShown);
    step();
    ASSERT_TRUE(m->quickUndoButton->isVisible());
    EXPECT_FALSE(m->quickSettingsButton->isVisible());
    const int depth = m->playLayer->getUndoState();
    tapOn(m->quickUndoButton);
    stepSeconds(0.6f);
    EXPECT_EQ(m->playLayer->getUndoState(), depth - 1);
    EXPECT_FALSE(m->barShown);
}

}  // namespace
}  // namespace scenetest
