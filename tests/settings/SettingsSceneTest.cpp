// The settings screen in the main scene's flows: a change of surface size re-scrolls the
// page, the openers refuse over a popup, after the game and from the start of the automatic
// finish and end a drag first, the back key closes the game-mode settings after a win, and a
// new deal closes the frame fully.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/TouchDispatcher.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using scene::MenuController;

TEST_F(SettingsTest, AChangeOfSurfaceSizeScrollsThePageBackToItsTop) {
    launchWith();
    openFromBar();
    widgets::ScrollView* view = page()->scrollView;
    view->setContentOffset({0.f, view->minContainerOffset().y + 300.f}, false);
    ASSERT_GT(view->getContentOffset().y, view->minContainerOffset().y);

    launch(960, 540);  // the device turns
    step();
    EXPECT_EQ(page()->relayoutPending, 0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y) << "the top of the content shows";
    const engine::Rect shown = page()->clipRect();
    EXPECT_LE(shown.size.height, director().getWinSize().height + 0.5f) << "the view fits the turned screen";
}

// --- the openers ----------------------------------------------------------------------------

struct Opener {
    const char* name;
    void (MenuController::*open)(engine::Ref*);
    std::function<bool()> opened;
    friend void PrintTo(const Opener& o, std::ostream* os) { *os << o.name; }
};

const Opener kOpeners[] = {
    {"Statistics", &MenuController::pushStatistik, [] { return SettingsTest::statistik->open; }},
    {"Calendar", &MenuController::pushChallenge, [] { return SettingsTest::calendar->open; }},
    {"Settings", &MenuController::pushSettings, [] { return SettingsTest::frame()->isOpen(); }},
    {"QuickSettings", &MenuController::pushSettingsFast, [] { return SettingsTest::frame()->isOpen(); }},
};

struct Refusal {
    const char* name;
    std::function<void(MenuController*)> arrange;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

const Refusal kRefusals[] = {
    {"AutomaticFinish", [](MenuController* m) { m->playLayer->finishing = true; }},
    {"PopupUp",
     [](MenuController* m) {
         engine::Node* panel = engine::Node::create();
         m->addChild(panel);
         m->popupPanel = panel;
     }},
    {"GameOver", [](MenuController* m) { m->gameOver = 1; }},
};

class OpenerRefusalTest : public SettingsTest,
                          public ::testing::WithParamInterface<std::tuple<Opener, Refusal>> {};

TEST_P(OpenerRefusalTest, NothingOpens) {
    const auto& [opener, refusal] = GetParam();
    launchWith();
    refusal.arrange(menu());
    (menu()->*opener.open)(nullptr);
    stepSeconds(0.3f);
    EXPECT_FALSE(opener.opened());
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_TRUE(menu()->barShown) << "the bar stays";
}

INSTANTIATE_TEST_SUITE_P(States, OpenerRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kOpeners), ::testing::ValuesIn(kRefusals)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "During" +
                                    std::get<1>(info.param).name;
                         });

class OpenerDragTest : public SettingsTest, public ::testing::WithParamInterface<Opener> {};

// A card held and moved by the finger goes back to its place before the screen opens.
TEST_P(OpenerDragTest, EndsTheDragFirst) {
    launchWith();
    store().setBool("SettingTapToMove", false);
    game::GameEngine* table = play();
    const int top = table->table().topIndex(1);
    engine::Vec2 from = drawnCentre(table->cardSprite(top));
    const int id = 3;
    auto touch = [&](void (engine::TouchDispatcher::*phase)(const int*, const float*, const float*, int),
                     engine::Vec2 design) {
        const engine::Vec2 at = toWindow(design);
        (director().getTouchDispatcher().*phase)(&id, &at.x, &at.y, 1);
        step();
    };
    touch(&engine::TouchDispatcher::handleTouchesBegin, from);
    for (int i = 1; i <= 5; ++i) touch(&engine::TouchDispatcher::handleTouchesMove, from + engine::Vec2(0.f, 12.f * i));
    ASSERT_TRUE(table->dragActive);

    (menu()->*GetParam().open)(nullptr);
    EXPECT_TRUE(GetParam().opened());
    EXPECT_FALSE(table->dragActive);
    EXPECT_TRUE(table->selectionIndices().empty());
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenerDragTest, ::testing::ValuesIn(kOpeners),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the back key and new deals ---------------------------------------------------------------

// After a win, at a win count where leaving the game would ask for a rating, pressed while
// the win popup still fades: the back key closes the game-mode settings, whose close deals
// the new game, and nothing else.
TEST_F(SettingsTest, TheBackKeyClosesTheGameModeSettingsAfterAWin) {
    launchWith();
    const int others = store().getInt("AllWinsCheck") - store().getInt("AllWins");
    store().setInt("AllWins", 3);
    store().setInt("AllWinsCheck", others + 3);  // the totals stay consistent
    menu()->gewonnen();
    stepSeconds(3.5f);
    ASSERT_NE(menu()->winPopup, nullptr);
    menu()->pushChangeGameMode(nullptr);
    step(3);
    ASSERT_TRUE(frame()->isOpen());
    ASSERT_NE(menu()->winPopup, nullptr);
    const int played = store().getInt("PlayedGames");

    director().getKeypadDispatcher().dispatchBackClicked();
    stepSeconds(0.5f);
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_EQ(store().getInt("PlayedGames"), played + 1);
    EXPECT_EQ(menu()->ratePanel, nullptr) << "no rating prompt over the new deal";
    EXPECT_FALSE(menu()->gameOver);
    EXPECT_TRUE(play()->isTouchEnabled());
}

struct Deal {
    const char* name;
    void (MenuController::*deal)(engine::Ref*);
    friend void PrintTo(const Deal& d, std::ostream* os) { *os << d.name; }
};

class DealClosesSettingsTest : public SettingsTest, public ::testing::WithParamInterface<Deal> {};

// A deal requested while a sub-page is open (the activity's answer, the win popup) finds the
// frame closed and the table listening.
TEST_P(DealClosesSettingsTest, FullyEvenFromASubPage) {
    launchWith();
    openFromBar();
    frame()->setState(3);
    const int played = store().getInt("PlayedGames");

    (menu()->*GetParam().deal)(nullptr);
    stepSeconds(2.f);  // the deal's animation
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(frame()->frameState, 0);
    EXPECT_EQ(store().getInt("PlayedGames"), played + 1);
    ASSERT_NE(play(), nullptr);
    EXPECT_TRUE(play()->isTouchEnabled());
    EXPECT_TRUE(play()->inputEnabled);
}

INSTANTIATE_TEST_SUITE_P(Deals, DealClosesSettingsTest,
                         ::testing::Values(Deal{"NewGame", &MenuController::pushNewGame},
                                           Deal{"Replay", &MenuController::pushReplayGame}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settingstest
