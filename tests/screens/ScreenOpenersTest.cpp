// The main scene's openers of the statistics, the calendar and the settings: none opens from
// the start of the automatic finish on, and an opening over a drag ends the drag first.

#include <functional>
#include <string>
#include <vector>

#include "game/GameEngine.h"
#include "screens/StatistikFixture.h"

namespace screenstest {
namespace {

TEST_F(StatistikTest, NoScreenOpensFromTheStartOfTheAutomaticFinish) {
    launchWith();
    struct Case {
        const char* name;
        bool game::GameEngine::*flag;
    } cases[] = {{"the automatic finish runs", &game::GameEngine::finishing},
                 {"the win animation started", &game::GameEngine::gewonnen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play()->*c.flag = true;
        scenetest::screenCalls().clear();
        const bool barShown = menu()->barShown;
        menu()->pushStatistik(nullptr);
        menu()->pushChallenge(nullptr);
        menu()->pushSettings(nullptr);
        EXPECT_TRUE(scenetest::screenCalls().empty());
        EXPECT_FALSE(screen()->isOpen());
        EXPECT_EQ(menu()->barShown, barShown);
        play()->*c.flag = false;
    }
    menu()->pushStatistik(nullptr);  // and without either, it opens
    EXPECT_TRUE(screen()->isOpen());
}

// The top card of a column, by deck index.
int topOf(int column) {
    const auto& deck = game::GameEngine::sharedInstance()->table().deck;
    int top = -1;
    for (size_t i = 0; i < deck.size(); ++i)
        if (deck[i].column == column && (top < 0 || deck[i].row > deck[top].row)) top = static_cast<int>(i);
    return top;
}

TEST_F(StatistikTest, AScreenOpenedDuringADragPutsTheCardsBackFirst) {
    launchWith();
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"statistics", [] { menu()->pushStatistik(nullptr); }},
        {"calendar", [] { menu()->pushChallenge(nullptr); }},
        {"settings", [] { menu()->pushSettings(nullptr); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        const int card = topOf(3);
        ASSERT_GE(card, 0);
        const game::Card resting = play()->table().deck[card];
        game::CardSprite* sprite = play()->cardSprite(card);
        const engine::Vec2 at = drawnCentre(sprite);
        press(at);
        moveTo(at + engine::Vec2(30.f, -20.f));
        moveTo(at + engine::Vec2(60.f, -40.f));
        step(12);  // lifted
        ASSERT_TRUE(play()->dragActive);
        ASSERT_NE(sprite->getScale(), play()->portraitCardScale);
        open();  // another finger opens the screen
        EXPECT_FALSE(play()->dragActive);
        EXPECT_TRUE(play()->selectionIndices().empty());
        EXPECT_FLOAT_EQ(sprite->getScale(), play()->portraitCardScale);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), resting.portraitPosition.x);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), resting.portraitPosition.y);
        release(at + engine::Vec2(60.f, -40.f));
        step(30);
        EXPECT_EQ(play()->table().deck[card].column, 3);  // the lift did not become a move
        EXPECT_FLOAT_EQ(sprite->getPositionX(), resting.portraitPosition.x);
        // Back to the table for the next opener.
        if (screen()->isOpen()) screen()->pushCloseStatistics(nullptr);
        if (calendar->isOpen()) calendar->pushCloseDailyChallenge(nullptr);
        if (settingsScreen->isOpen()) settingsScreen->pushCloseSettings(nullptr);
        stepSeconds(1.f);
        if (!menu()->barShown) menu()->pushHide(nullptr);
        stepSeconds(0.5f);
    }
}

}  // namespace
}  // namespace screenstest
