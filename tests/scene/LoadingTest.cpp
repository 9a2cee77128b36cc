// Staged loading: the stages at their times, the overlay, the back key while loading, and
// the counters restored only with a resumed game.

#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "app/NativeHookWiring.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Texture2D.h"

extern "C" void Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(JNIEnv* env, jobject self, jboolean replay);

namespace scenetest {
namespace {

int litProgressSprites(const MenuController* m) {
    int lit = 0;
    for (const engine::Sprite* sprite : m->progressSprites) lit += sprite && sprite->getOpacity() == 255;
    return lit;
}

TEST_F(SceneTest, StagesRunAtTheirTimesBehindTheOverlay) {
    launch(540, 960);
    MenuController* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->loading);
    ASSERT_NE(m->loadingOverlay, nullptr);
    EXPECT_EQ(litProgressSprites(m), 0);

    step();  // 1/60 s: stage one
    EXPECT_EQ(litProgressSprites(m), 1);
    EXPECT_NE(m->backgroundSprite, nullptr);
    EXPECT_TRUE(m->isKeypadEnabled());
    EXPECT_EQ(m->bottomBar, nullptr);

    stepSeconds(0.2f);  // stage two: the HUD and the side screens
    EXPECT_EQ(litProgressSprites(m), 2);
    EXPECT_NE(m->bottomBar, nullptr);
    EXPECT_EQ(m->statistikLayer, statistik);
    EXPECT_EQ(m->playLayer, nullptr);

    stepSeconds(0.2f);  // stage three: the play layer deals
    EXPECT_EQ(litProgressSprites(m), 3);
    ASSERT_NE(m->playLayer, nullptr);
    EXPECT_EQ(game::GameEngine::sharedInstance(), m->playLayer);
    EXPECT_EQ(m->settingsLayer, nullptr);

    stepSeconds(0.1f);  // stage four: the settings screen, hidden
    EXPECT_EQ(litProgressSprites(m), 4);
    ASSERT_EQ(m->settingsLayer, settingsScreen);
    EXPECT_FALSE(m->settingsLayer->isVisible());
    EXPECT_FALSE(m->loaded);

    stepSeconds(0.2f);  // end of loading: the clock runs, the overlay starts to fade
    EXPECT_TRUE(m->loaded);
    EXPECT_TRUE(m->loading);
    EXPECT_FALSE(m->layoutReady);
    EXPECT_EQ(m->loadingOverlay->getOpacity(), 255);  // waits 1.2 s before it fades

    stepSeconds(1.4f);
    EXPECT_TRUE(m->loading);
    EXPECT_TRUE(m->loadingOverlay->isVisible());
    EXPECT_LT(m->loadingOverlay->getOpacity(), 255);

    stepSeconds(0.15f);  // 1.5 s after the end of loading, whatever the fades reached
    EXPECT_FALSE(m->loading);
    EXPECT_TRUE(m->layoutReady);
    EXPECT_FALSE(m->loadingOverlay->isVisible());
    EXPECT_GT(m->loadingOverlay->getOpacity(), 0);
    for (const engine::Sprite* sprite : m->progressSprites) EXPECT_FALSE(sprite && sprite->isVisible());
    // The bar ends loading shown, the popup closed.
    EXPECT_TRUE(m->barShown);
    EXPECT_FALSE(m->playPopupOpen);
}

TEST_F(SceneTest, BackKeyIsIgnoredUntilLoadingEnds) {
    launch(540, 960);
    stepSeconds(2.0f);
    ASSERT_TRUE(menu()->loading);
    director().getKeypadDispatcher().dispatchBackClicked();
    EXPECT_EQ(activityCalls["closeApp"], 0);

    stepSeconds(0.4f);
    ASSERT_FALSE(menu()->loading);
    director().getKeypadDispatcher().dispatchBackClicked();
    EXPECT_EQ(activityCalls["closeApp"], 1);
}

// Every pile place of the play layer moves to its landscape resting place.
TEST_F(SceneTest, PlayLayerIsLaidOutAgainWhenTheSurfaceTurns) {
    MenuController* m = launchLoaded(540, 960);
    game::GameEngine* layer = play();
    ASSERT_NE(layer, nullptr);
    const char* names[] = {"CardStack%d", "TypeCardStack%d", "FreeCardStack%d"};
    auto placeSprite = [&](int pile) -> engine::Node* {
        char name[32];
        const int group = pile <= 8 ? 0 : pile <= 12 ? 1 : 2;
        std::snprintf(name, sizeof name, names[group], group == 0 ? pile : group == 1 ? pile - 8 : pile - 12);
        return layer->getChildByName(name);
    };
    auto at = [](const engine::Node* node, const game::Point& p) {
        return node->getPositionX() == p.x && node->getPositionY() == p.y;
    };
    for (int pile = 1; pile <= game::kPileCount; ++pile) {
        const engine::Node* place = placeSprite(pile);
        ASSERT_NE(place, nullptr) << pile;
        ASSERT_TRUE(at(place, layer->pilePlaces()[pile].portrait)) << pile;
    }
    launch(960, 540);  // same view, another size: the surface-size change entry
    step();
    EXPECT_EQ(m->orientationCode, 1);
    EXPECT_FLOAT_EQ(m->designShort, director().getWinSize().width);
    ASSERT_EQ(play(), layer);
    int moved = 0;
    for (int pile = 1; pile <= game::kPileCount; ++pile) {
        const engine::Node* place = placeSprite(pile);
        EXPECT_TRUE(at(place, layer->pilePlaces()[pile].landscape)) << pile;
        moved += !at(place, layer->pilePlaces()[pile].portrait);
    }
    EXPECT_GT(moved, 0) << "the two layouts differ";
}

// A new-game request that reaches the main scene before loading has made the play layer is
// dropped; one that comes after it replaces that layer. There is never more than one.
struct EarlyRequestCase {
    const char* name;
    float postedAt;  // seconds after the first surface; below 0 before it
    bool newGame;
};

void PrintTo(const EarlyRequestCase& c, std::ostream* os) { *os << c.name; }

class EarlyRequestTest : public SceneTest, public ::testing::WithParamInterface<EarlyRequestCase> {};

TEST_P(EarlyRequestTest, AtMostOnePlayLayerAndNoGameBeforeIt) {
    app::installNativeHooks();
    const EarlyRequestCase& c = GetParam();
    auto request = [] { Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(nullptr, nullptr, JNI_FALSE); };
    if (c.postedAt < 0.f) request();
    launch(540, 960);
    const int played = store().getInt("PlayedGames");
    int layers = 0;
    auto countLayers = [&] {
        int n = 0;
        for (engine::Node* child : menu()->getChildren()) n += dynamic_cast<game::GameEngine*>(child) != nullptr;
        layers = std::max(layers, n);
    };
    bool posted = c.postedAt < 0.f;
    for (int frame = 0; frame < 150; ++frame) {
        if (!posted && frame >= static_cast<int>(c.postedAt * 60.f)) {
            request();
            posted = true;
        }
        step();
        countLayers();
    }
    EXPECT_EQ(layers, 1);
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(game::GameEngine::sharedInstance(), play());
    EXPECT_EQ(store().getInt("PlayedGames"), played + (c.newGame ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Requests, EarlyRequestTest,
                         ::testing::Values(EarlyRequestCase{"BeforeTheFirstSurface", -1.f, false},
                                           EarlyRequestCase{"AfterStageOne", 0.05f, false},
                                           EarlyRequestCase{"AfterStageTwo", 0.22f, false},
                                           EarlyRequestCase{"AfterStageThree", 0.45f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the counters of a game in progress -------------------------------------------------------

struct RestoreCase {
    const char* name;
    bool resumed;
    int lastTime, lastMoves, lastPoints;
    int time, moves, points;
};

class RestoreTest : public SceneTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, CountersComeBackOnlyWithTheResumedGame) {
    const RestoreCase& c = GetParam();
    launchLoaded();
    ASSERT_TRUE(std::filesystem::exists(saveFilePath()));
    if (!c.resumed) std::filesystem::remove(saveFilePath());
    store().setInt("lastTime", c.lastTime);
    store().setInt("lastMoves", c.lastMoves);
    store().setInt("lastPoints", c.lastPoints);

    MenuController* m = restartMainScene();
    ASSERT_NE(m->playLayer, nullptr);
    EXPECT_EQ(m->moves, c.moves);
    EXPECT_EQ(m->points, c.points);
    EXPECT_EQ(m->scoreSuffix, "");
    // The clock has counted since: the restored seconds plus the running ones.
    EXPECT_GE(m->playedTime, c.time);
    EXPECT_LE(m->playedTime, c.time + 3);
    EXPECT_EQ(store().getInt("lastMoves"), c.moves);
    EXPECT_EQ(store().getInt("lastPoints"), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTest,
    ::testing::Values(RestoreCase{"ResumedTwoMoves", true, 75, 2, 30, 75, 2, 30},
                      // One move is a game in progress too: a player who makes one move a
                      // session would otherwise lose its score and moves at every start.
                      RestoreCase{"ResumedOneMove", true, 75, 1, 30, 75, 1, 30},
                      RestoreCase{"ResumedNoMove", true, 75, 0, 30, 0, 0, 0},
                      RestoreCase{"ResumedNegativeValues", true, -9, 5, -40, 0, 5, 0},
                      RestoreCase{"NewDealKeysLeftOver", false, 75, 2, 30, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, RestoredMovesShowWithTheirLeadingSpace) {
    launchLoaded(480, 800);  // without hd assets the score shows a leading space too
    store().setInt("lastMoves", 7);
    store().setInt("lastPoints", 20);
    MenuController* m = restartMainScene();
    EXPECT_EQ(m->movesLabel->getString(), " 7");
    EXPECT_EQ(m->scoreLabel->getString(), " 20");
}

// --- the background ---------------------------------------------------------------------------

struct BackgroundCase {
    int setting;
    const char* file;
};

class BackgroundTest : public SceneTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundTest, NumbersWithoutAnImageFallBackToTheFirst) {
    MenuController* m = launchLoaded(540, 960, {{"SettingBackground", GetParam().setting}});
    ASSERT_NE(m->backgroundSprite, nullptr);
    ASSERT_NE(m->backgroundSprite->getTexture(), nullptr);
    EXPECT_EQ(std::filesystem::path(m->backgroundSprite->getTexture()->filePath()).filename(), GetParam().file);
    EXPECT_FALSE(m->customBackground);
}

INSTANTIATE_TEST_SUITE_P(Numbers, BackgroundTest,
                         ::testing::Values(BackgroundCase{3, "Background_3.jpg"}, BackgroundCase{8, "Background_8.jpg"},
                                           BackgroundCase{0, "Background_1.jpg"}, BackgroundCase{9, "Background_1.jpg"},
                                           BackgroundCase{-4, "Background_1.jpg"},
                                           BackgroundCase{20, "Background_1.jpg"}),
                         [](const auto& info) {
                             const int n = info.param.setting;
                             return (n < 0 ? "Minus" : "Number") + std::to_string(n < 0 ? -n : n);
                         });

TEST_F(SceneTest, OwnBackgroundShowsAgainFromItsPathAndFallsBackWhenGone) {
    const std::string own = writablePath("own.jpg");
    std::filesystem::copy_file(std::filesystem::path(std::getenv("FREECELL_ASSET_DIR")) / "sd" / "Background_5.jpg", own);
    MenuController* m = launchLoaded(540, 960, {{"SettingBackground", 20}}, {{"BackgroundImage", own}});
    EXPECT_TRUE(m->customBackground);
    EXPECT_EQ(std::filesystem::path(m->backgroundSprite->getTexture()->filePath()).filename(), "own.jpg");

    std::filesystem::remove(own);
    m = restartMainScene();
    EXPECT_FALSE(m->customBackground);
    EXPECT_EQ(std::filesystem::path(m->backgroundSprite->getTexture()->filePath()).filename(), "Background_1.jpg");
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Without its card sheets the play layer cannot be made at all: the scene still loads and its
// controls and flows skip the missing layer.
TEST_F(SceneTest, SceneWithoutAPlayLayerKeepsWorking) {
    launch(540, 960);
    stepSeconds(0.3f);  // past stage two: the HUD is built
    engine::FileUtils::shared().setSearchPaths({"lan", "fonts"});
    stepSeconds(2.2f);
    MenuController* m = menu();
    ASSERT_TRUE(m->layoutReady);
    EXPECT_EQ(m->playLayer, nullptr);
    m->pushUndo(nullptr);
    m->pushHint(nullptr);
    m->pushReplayGame(nullptr);
    m->pushNewGameWithoutChallenge();
    m->updateRotationNew(1, 1);
    step();
    EXPECT_EQ(m->playLayer, nullptr);
    EXPECT_EQ(opacityOf(m->undoButton), 51);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

class LoadingDisplayTest : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The progress sprites stand in a row under the logo, inside the screen, on both asset sets.
TEST_P(LoadingDisplayTest, ProgressRowLiesUnderTheLogoInsideTheScreen) {
    launch(GetParam().first, GetParam().second);
    MenuController* m = menu();
    const engine::Size design = director().getWinSize();
    const engine::Rect logo = m->loadingLogo->getBoundingBox();
    float previousX = -1.f;
    for (const engine::Sprite* sprite : m->progressSprites) {
        ASSERT_NE(sprite, nullptr);
        const engine::Rect box = sprite->getBoundingBox();
        EXPECT_GE(box.origin.x, 0.f);
        EXPECT_LE(box.origin.x + box.size.width, design.width);
        EXPECT_LE(box.origin.y + box.size.height, logo.origin.y);
        EXPECT_GT(box.origin.x, previousX);
        previousX = box.origin.x + box.size.width;
    }
    const float rowMiddle = (m->progressSprites[0]->getPositionX() + m->progressSprites[3]->getPositionX()) / 2.f;
    EXPECT_NEAR(rowMiddle, design.width / 2.f, m->progressSprites[0]->getContentSize().width * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LoadingDisplayTest,
                         ::testing::Values(std::pair{480, 800}, std::pair{1080, 1920}, std::pair{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace scenetest
