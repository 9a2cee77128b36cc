// The GAMES, SOCIAL and INFO sections of the settings page, tapped where the player sees
// them: the sibling tiles against the apps installed on the device, the buttons and what
// the activity, the games services and the sound bank get from them, the lock of a pending
// mode change, the GAMES band table, the tiles' pulse and the reach of the whole page.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/CardGameApp.h"
#include "app/StateManager.h"
#include "engine/nodes/LabelBMFont.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/CkBank.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/gpg/ProgressStore.h"
#include "platform/gpg/TestingControl.h"
#include "platform/log/AndroidLog.h"
#include "settings/SettingsFixture.h"
#include "tests/app/ServicesWait.h"
#include "widgets/ScrollMenu.h"

namespace settingstest {
namespace {

using gpg::testing::Control;
using settings::SettingsScrollView;
using widgets::BatchMenuItem;

constexpr const char* kMoreGames = "openURL https://play.google.com/store/apps/developer?id=Qvl+Card+Games";
constexpr const char* kPrivacy = "openURL https://qvl.at/privacy";

// The activity's app, store, link and share calls recorded with their arguments (the apps
// "installed" are the test's to choose); the sound bank loaded behind a silent output that
// mixes nothing, so every effect started stays listed.
class SectionsTest : public SettingsTest {
protected:
    static constexpr const char* kAppCalls[] = {"isOnDevice", "startApp",         "openMarketURL",
                                                "openURL",    "gotoFacebookPage", "sharePopUp"};

    void SetUp() override {
        SettingsTest::SetUp();
        gpg::ProgressStore::SetDirectory(writablePath(""));
        Control::Reset();
        CkConfig config;
        config.output = std::make_shared<platform::SilentAudioOutput>();
        ASSERT_TRUE(CkInit(&config));
        for (const char* method : kAppCalls) {
            platform::jni::setHostHandler(method, [this, method](std::span<const platform::jni::HostArg> args) {
                std::string call = method;
                for (const auto& arg : args) {
                    const std::string* s = std::get_if<std::string>(&arg);
                    call += " " + (s ? *s : std::to_string(std::get<int>(arg)));
                }
                const bool asked = std::string(method) == "isOnDevice";
                if (!asked) activity.push_back(call);
                return asked && !args.empty() && installed.count(std::get<std::string>(args[0])) > 0;
            });
        }
    }
    void TearDown() override {
        for (const char* method : kAppCalls) platform::jni::setHostHandler(method, nullptr);
        app::StateManager::ReleaseServices();
        Control::Reset();
        gpg::ProgressStore::SetDirectory("");
        CkShutdown();
        SettingsTest::TearDown();
    }

    // Launched and the settings opened from the bar (with a pending mode change: as the win
    // popup's variant button leaves it), the sound bank loaded.
    void openSettings(int width = 540, int height = 960, const std::map<std::string, std::string>& strings = {},
                      bool modeChange = false) {
        launchLoaded(width, height, {}, strings);
        ASSERT_NE(page(), nullptr);
        store().setBool("startAnewGameAfterSetting", modeChange);
        ASSERT_TRUE(apptest::waitFor([] {
            const CkBank* bank = app::CardGameApp::sharedInstance()->soundBank;
            return bank && (bank->isLoaded() || bank->isFailed());
        }));
        ASSERT_TRUE(app::CardGameApp::sharedInstance()->soundBank->isLoaded());
        ASSERT_NO_FATAL_FAILURE(openFromBar());
        activity.clear();
    }

    void signIn() {
        app::StateManager::InitServices(gpg::AndroidPlatformConfiguration{}, nullptr, nullptr);
        ASSERT_TRUE(apptest::waitForSignIn());
        ASSERT_TRUE(apptest::waitForLog(log_, "Achievement response status"));
        Control::Reset();
    }

    static size_t buttonSounds() {
        size_t count = 0;
        for (const auto& voice : platform::testing::playingVoices()) count += voice.name == "Button";
        return count;
    }

    // Everything a tap can leave behind: the activity's calls, the achievements shown and
    // incremented, the stored key, the screens opened and the sound.
    std::vector<std::string> effectsOf(const std::function<void()>& action) {
        activity.clear();
        scenetest::screenCalls().clear();
        Control::Reset();
        store().setBool("GCLoginShowLeaderboard", false);
        const size_t sounds = buttonSounds();
        action();
        std::vector<std::string> effects = activity;
        for (const auto& increment : Control::Increments())
            effects.push_back("increment " + increment.achievementId + " " + std::to_string(increment.steps));
        if (Control::AchievementScreensShown() > 0) effects.push_back("achievements shown");
        if (store().getBool("GCLoginShowLeaderboard")) effects.push_back("GCLoginShowLeaderboard");
        for (const std::string& call : scenetest::screenCalls()) effects.push_back(call);
        if (menu()->tutorialOpen) effects.push_back("tutorial");
        if (buttonSounds() > sounds) effects.push_back("sound");
        return effects;
    }

    std::vector<std::string> activity;
    std::set<std::string> installed;
    platform::LogCapture log_;
};

// --- the sibling tiles --------------------------------------------------------------------

struct TileCase {
    const char* name;
    std::set<std::string> installed;
    int tile;  // 0 Klondike, 1 FreeCell, 2 Spider, 3 Pyramid
    std::array<bool, 4> green;
    std::vector<std::string> calls;
};

class GameTileTest : public SectionsTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(GameTileTest, MarksTheInstalledFamiliesAndStartsOrOpensTheStorePage) {
    const TileCase& c = GetParam();
    installed = c.installed;
    ASSERT_NO_FATAL_FAILURE(openSettings());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(page()->gameTiles[i], nullptr);
        EXPECT_TRUE(shows(page()->gameTileMarks[i], c.green[i] ? "checkGreen.png" : "checkGrey.png"));
    }
    EXPECT_EQ(effectsOf([&] { tapRow(page()->gameTiles[c.tile]); }), c.calls);
}

const TileCase kTileCases[] = {
    {"NoneInstalledSpiderOpensItsStorePage", {}, 2, {false, false, false, false}, {"openMarketURL at.qvl.Kelmarrow"}},
    {"BothSpidersStartTheFirst", {"at.qvl.Kelmarrow", "at.qvl.Kelmarquin"}, 2, {false, false, true, false},
     {"startApp at.qvl.Kelmarquin"}},
    {"OnlyTheSecondKlondike", {"at.qvl.Vondralis"}, 0, {true, false, false, false}, {"startApp at.qvl.Vondralis"}},
    {"AllKlondikes", {"at.qvl.Vondrabel", "at.qvl.Vondralis", "at.qvl.Vondramere"}, 0, {true, false, false, false},
     {"startApp at.qvl.Vondramere"}},
    {"NoKlondike", {"at.qvl.Ostriquel"}, 0, {false, false, false, true}, {"openMarketURL at.qvl.Vondrabel"}},
    {"PyramidFirstInstalled", {"at.qvl.Ostriquel"}, 3, {false, false, false, true}, {"startApp at.qvl.Ostriquel"}},
    {"OwnTileSilent", {}, 1, {false, false, false, false}, {}},
    {"OwnTileSilentWhenInstalled", {"at.qvl.Tessaquill", "at.qvl.Tessaroon"}, 1, {false, true, false, false}, {}},
};

INSTANTIATE_TEST_SUITE_P(Installed, GameTileTest, ::testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The running edition decides the green name and the silent tile.
class EditionTileTest : public SectionsTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(EditionTileTest, TheRunningEditionsTileIsGreenAndSilent) {
    const auto& [package, own] = GetParam();
    ASSERT_NO_FATAL_FAILURE(openSettings(540, 960, {{"GamePKGName", package}}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const BatchMenuItem* tile = page()->gameTiles[i];
        const engine::LabelBMFont* name = nullptr;
        for (engine::Node* child : tile->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) name = label;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getColor(), i == own ? engine::Color3B(29, 213, 55) : engine::Color3B(175, 175, 175));
        EXPECT_EQ(effectsOf([&] { tapRow(tile); }).empty(), i == own);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionTileTest,
                         ::testing::Values(std::pair{"at.qvl.Tessaroon", 1}, std::pair{"at.qvl.Kelmarrow", 2},
                                           std::pair{"at.qvl.Vondrabel", 0}, std::pair{"at.qvl.Ostrivane", 3}));

// --- the buttons and the mode lock ---------------------------------------------------------

struct ButtonCase {
    const char* name;
    BatchMenuItem* SettingsScrollView::*button;
    std::vector<std::string> effects;
};

const ButtonCase kButtons[] = {
    {"Klondike", nullptr, {"openMarketURL at.qvl.Vondrabel"}},
    {"GamesServices",
     &SettingsScrollView::gamesServicesButton,
     {"achievements shown", "GCLoginShowLeaderboard", "sound"}},
    {"Statistics", &SettingsScrollView::statisticButton, {"showStatistik", "sound"}},
    {"Like", &SettingsScrollView::likeButton, {"gotoFacebookPage"}},
    {"Share",
     &SettingsScrollView::shareButton,
     {"sharePopUp FreeCell I am playing FreeCell, join me: https://qvl.at/go/freecell",
      "increment at.qvl.Tessaroon.achievement.share 100", "sound"}},
    {"MoreGames", &SettingsScrollView::moreGamesButton, {kMoreGames}},
    {"Rate", &SettingsScrollView::rateButton, {"openMarketURL at.qvl.Tessaroon", "sound"}},
    {"Tutorial", &SettingsScrollView::tutorialButton, {"tutorial", "sound"}},
    {"Privacy", &SettingsScrollView::privacyButton, {kPrivacy}},
};

class SectionButtonTest : public SectionsTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    const BatchMenuItem* button() const {
        const ButtonCase& c = GetParam();
        return c.button ? page()->*c.button : page()->gameTiles[0];
    }
};

TEST_P(SectionButtonTest, TapReachesTheActivityTheServicesAndTheSoundBank) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(effectsOf([&] { tapRow(button()); }), GetParam().effects);
}

// While the masks of a pending mode change show, no button of these sections reacts.
TEST_P(SectionButtonTest, RefusesWhileTheModeMasksShow) {
    ASSERT_NO_FATAL_FAILURE(openSettings(540, 960, {}, true));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(page()->upperMask->isVisible());
    BatchMenuItem* item = const_cast<BatchMenuItem*>(button());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(effectsOf([&] { item->activate(); }), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionButtonTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// The tutorial opened from INFO keeps the visibilities of the nodes it hid, the page's own
// frame among them; a scene torn down under it still goes, page included.
TEST_F(SectionsTest, ASceneTornDownUnderTheTutorialFreesThePage) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    tapRow(page()->tutorialButton);
    ASSERT_TRUE(menu()->tutorialOpen);
    dropRunningScene();
    EXPECT_EQ(SettingsScrollView::sharedInstance(), nullptr);
    EXPECT_EQ(settings::Settings::sharedInstance(), nullptr);
}

TEST_F(SectionsTest, SharingTwiceIncrementsTheAchievementTwice) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(signIn());
    tapRow(page()->shareButton);
    tapRow(page()->shareButton);
    ASSERT_EQ(Control::Increments().size(), 2u);
    for (const auto& increment : Control::Increments()) {
        EXPECT_EQ(increment.achievementId, "at.qvl.Tessaroon.achievement.share");
        EXPECT_EQ(increment.steps, 100u);
    }
}

// The body is the table's text with the stored link in its "%s", never used as a format;
// outside the four free editions both texts are empty.
class ShareTextTest : public SectionsTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
};

TEST_P(ShareTextTest, ShareSendsTheFreeEditionsTextsWithThePlainLink) {
    const auto& [package, sent] = GetParam();
    ASSERT_NO_FATAL_FAILURE(openSettings(540, 960, {{"GamePKGName", package}}));
    writeLanguageTable("en", {{"shareHeadFre", "Head %d"}, {"shareBodyFre", "%n%s%s"},
                              {"shareHeadSpi", "Spider"}, {"shareBodySpi", "S %s"}});
    std::vector<std::string> paths = engine::FileUtils::shared().getSearchPaths();
    paths.insert(paths.begin(), (root_ / "lan").string());
    engine::FileUtils::shared().setSearchPaths(paths);
    app::LocalizedString::forgetTables();
    store().setString("LinkTarsk", "https://x.example/%s?%d");
    tapRow(page()->shareButton);
    EXPECT_EQ(activity, std::vector<std::string>{sent});
}

INSTANTIATE_TEST_SUITE_P(
    Editions, ShareTextTest,
    ::testing::Values(std::pair{"at.qvl.Tessaroon", "sharePopUp Head %d %nhttps://x.example/%s?%d%s"},
                      std::pair{"at.qvl.Kelmarrow", "sharePopUp Spider S https://x.example/%s?%d"},
                      std::pair{"at.qvl.Tessaquill", "sharePopUp  "}, std::pair{"com.example.other", "sharePopUp  "}));

// Every button of the sections darkens while pressed; the privacy button shows its green
// image only then.
TEST_F(SectionsTest, ButtonsDarkenWhilePressedAndPrivacyTurnsGreen) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    std::vector<const BatchMenuItem*> buttons(page()->gameTiles.begin(), page()->gameTiles.end());
    for (const ButtonCase& c : kButtons)
        if (c.button) buttons.push_back(page()->*c.button);
    buttons.push_back(page()->aboutButton);
    for (const BatchMenuItem* item : buttons) {
        ASSERT_NE(item, nullptr);
        widgets::ScrollView* view = page()->scrollView;
        view->setContentOffset({0.f, view->getViewSize().height * 0.5f - item->getPositionY()}, false);
        step();
        const engine::Vec2 at = toWindow(drawnCentre(item));
        const int id = 9;
        director().getTouchDispatcher().handleTouchesBegin(&id, &at.x, &at.y, 1);
        step();
        EXPECT_EQ(item->getNormalImage()->getColor(), widgets::ScrollMenu::kPressTint) << item->getPositionY();
        if (item == page()->privacyButton) {
            EXPECT_FALSE(page()->normalSprite(item)->isVisible());
            EXPECT_TRUE(page()->selectedSprite(item)->isVisible());
            EXPECT_TRUE(shows(page()->selectedSprite(item), "ButtonBackgroundGreenSmall.png"));
        }
        director().getTouchDispatcher().handleTouchesCancel(&id, &at.x, &at.y, 1);  // nothing fires
        step();
        if (item == page()->privacyButton) {
            EXPECT_TRUE(page()->normalSprite(item)->isVisible());
            EXPECT_FALSE(page()->selectedSprite(item)->isVisible());
            EXPECT_TRUE(shows(page()->normalSprite(item), "ButtonBackgroundRedSmall.png"));
        }
    }
}

// --- the band table, the reference top and the page's reach ----------------------------------

TEST(GamesBandTest, BandsAtTheirEdges) {
    struct Case {
        int hd;
        float designHeight, designWidth, aspect;
        float offset, barBase;
    };
    const Case cases[] = {
        {1, 320.f, 180.f, 1.78f, 85.f, 125.f},     // HD factor 1, whatever the shape
        {1, 320.f, 240.f, 1.33f, 85.f, 125.f},
        {2, 1280.f, 720.f, 1.78f, 85.f, 95.f},     // exactly 16:9
        {2, 1280.f, 720.f, 2.1f, 85.f, 95.f},      // exactly 16:9 wins over the ratio
        {2, 1137.7778f, 640.f, 1.7777778f, 85.f, 95.f},  // the design of a 16:9 window
        {2, 1136.f, 640.f, 1.775f, 60.f, 70.f},          // nearly 16:9
        {2, 1000.f, 750.f, 1.3f, 130.f, 140.f},
        {2, 1000.f, 750.f, 1.3001f, 115.f, 135.f},
        {2, 1125.f, 750.f, 1.5f, 115.f, 135.f},
        {2, 1125.f, 750.f, 1.5001f, 60.f, 70.f},
        {2, 1200.f, 640.f, 1.8999f, 60.f, 70.f},
        {2, 1216.f, 640.f, 1.9f, 40.f, 50.f},
        {2, 1280.f, 640.f, 2.f, 40.f, 50.f},
    };
    for (const Case& c : cases) {
        const auto band = SettingsScrollView::gamesBand(c.hd, c.designHeight, c.designWidth, c.aspect);
        EXPECT_EQ(band.offset, c.offset) << c.hd << " " << c.designHeight << "x" << c.designWidth << " " << c.aspect;
        EXPECT_EQ(band.barBase, c.barBase) << c.hd << " " << c.designHeight << "x" << c.designWidth << " " << c.aspect;
    }
}

// This edition's reference top and the bar's base, after six games and with a pending mode
// change too.
struct ReferenceCase {
    int width, height, playedGames;
    bool modeChange;
    float extraHeight, gamesTop, barBase;
};

class GamesReferenceTest : public SectionsTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(GamesReferenceTest, ReferenceTopOfGamesByHdFactorAndEdition) {
    const ReferenceCase& c = GetParam();
    launch(c.width, c.height);  // before loading builds the page
    store().setInt("PlayedGames", c.playedGames);
    store().setBool("startAnewGameAfterSetting", c.modeChange);
    stepSeconds(2.4f);
    ASSERT_NE(page(), nullptr);
    EXPECT_FLOAT_EQ(page()->extraHeight, c.extraHeight);
    EXPECT_FLOAT_EQ(page()->gamesTop, c.gamesTop);
    EXPECT_FLOAT_EQ(page()->scrollBarBase, c.barBase);
    EXPECT_NE(page()->scrollBarSlope, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Windows, GamesReferenceTest,
                         ::testing::Values(ReferenceCase{480, 800, 0, false, 307.f, 307.f + 1243.f, 125.f},
                                           ReferenceCase{480, 800, 7, false, 352.f, 352.f + 1243.f, 125.f},
                                           ReferenceCase{480, 800, 0, true, 307.f, 307.f + 1333.f, 125.f},
                                           // a 16:9 window: an exactly 16:9 design
                                           ReferenceCase{540, 960, 0, false, 534.f, 534.f + 2486.f, 190.f},
                                           ReferenceCase{1080, 2160, 0, false, 534.f, 534.f + 2396.f, 100.f},
                                           ReferenceCase{1200, 1600, 0, false, 534.f, 534.f + 2546.f, 270.f},
                                           ReferenceCase{1000, 1300, 0, false, 534.f, 534.f + 2576.f, 280.f}));

// At both HD factors and in both orientations the top tiles and the last button scroll into
// the view; the games-services button is turned only at HD factor 1.
struct ReachCase {
    int width, height;
    float rotation;
};

class PageReachTest : public SectionsTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PageReachTest, TheWholePageScrollsIntoReach) {
    const ReachCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openSettings(c.width, c.height));
    widgets::ScrollView* view = page()->scrollView;
    auto inView = [&](const engine::Node* node) { return page()->clipRect().containsPoint(drawnCentre(node)); };
    view->setContentOffset({0.f, -1e6f}, false);  // clamped: the top of the content
    step();
    for (const BatchMenuItem* tile : page()->gameTiles) EXPECT_TRUE(inView(tile));
    EXPECT_TRUE(inView(page()->gamesServicesButton));
    view->setContentOffset({0.f, 1e6f}, false);  // clamped: the end of the content
    step();
    EXPECT_TRUE(inView(page()->privacyButton));
    EXPECT_TRUE(inView(page()->infoMarker));
    const BatchMenuItem* services = page()->gamesServicesButton;
    EXPECT_EQ(services->getRotation(), c.rotation);
    EXPECT_EQ(page()->normalSprite(services)->getRotation(), c.rotation);
    EXPECT_EQ(page()->selectedSprite(services)->getRotation(), c.rotation);
}

INSTANTIATE_TEST_SUITE_P(Windows, PageReachTest,
                         ::testing::Values(ReachCase{480, 800, 90.f}, ReachCase{800, 480, 90.f},
                                           ReachCase{1080, 1920, 0.f}, ReachCase{1920, 1080, 0.f}));

// --- the pulse ----------------------------------------------------------------------------

// Every 3.4 s the four tiles swell one after the other, 0.1 s apart, each with its normal
// batch sprite; the pressed image stays as it is.
TEST_F(SectionsTest, TilesPulseStaggeredWithTheirNormalSprites) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    const float s = SettingsScrollView::kGameTileScale;
    std::array<std::vector<int>, 4> swellStarts;
    std::array<float, 4> largest{};
    std::array<bool, 4> swelling{};
    for (int frame = 0; frame < 60 * 8; ++frame) {
        step();
        for (int i = 0; i < 4; ++i) {
            const BatchMenuItem* tile = page()->gameTiles[i];
            const float scale = tile->getScale();
            ASSERT_FLOAT_EQ(page()->normalSprite(tile)->getScale(), scale);
            ASSERT_FLOAT_EQ(page()->selectedSprite(tile)->getScale(), s);
            largest[i] = std::max(largest[i], scale);
            const bool now = scale > s + 1e-4f;
            if (now && !swelling[i]) swellStarts[i].push_back(frame);
            swelling[i] = now;
        }
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(largest[i], s * 1.1f, 1e-4f);
        ASSERT_GE(swellStarts[i].size(), 2u);
        EXPECT_NEAR(swellStarts[i][1] - swellStarts[i][0], 204, 1);  // 3.4 s, to a frame
        if (i > 0) {
            EXPECT_NEAR(swellStarts[i][0] - swellStarts[i - 1][0], 6, 1);  // 0.1 s, to a frame
        }
    }
}

}  // namespace
}  // namespace settingstest
