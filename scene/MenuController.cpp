/*
 * Builds the main scene in timed stages behind a loading display. init shows the display,
 * publishes this controller and schedules loadGameOne; each stage does its share, lights a
 * progress sprite and schedules the next, up to loadFinished, and finishLoadingCallFunc then ends
 * loading. The order matters: the edition is read before the base score is chosen, and the play
 * layer exists before the counters are restored. Layers and sprites may fail to be created, so
 * their pointers are tested before use. The settings store and the application's music stream
 * outlive the controller.
 */
#include "scene/MenuController.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "app/CardGameApp.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameEngine.h"
#include "game/LookSettings.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/CkSound.h"
#include "scene/GameClock.h"
#include "scene/MenuControllerHost.h"
#include "scene/MenuEditions.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "settings/Settings.h"

namespace scene {
namespace {

// Read on the activity's threads too (the native methods ask whether the main scene exists).
std::atomic<MenuController*> g_sharedInstance{nullptr};

// What the play layer asks of the main scene goes through this host.
MenuControllerHost& playHost() {
    // Static, so the pointer handed to GameEngine stays valid from one controller to the next.
    static MenuControllerHost host;
    return host;
}

// Stage delays in seconds. Stage one waits about one frame at 60 frames per second, so init has
// returned before the heavy loading begins.
constexpr float kFirstStageDelay = 1.f / 60.f;
constexpr float kStageDelay = 0.2f;
constexpr float kStageFourDelay = 0.1f;
constexpr float kFinishDelay = 1.5f;
constexpr int kProgressCount = 4;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

engine::Size designSize() { return engine::Director::getInstance().getWinSize(); }

}  // namespace

engine::Scene* MenuController::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made, the caller still gets a scene, only an empty one.
    if (MenuController* layer = create()) scene->addChild(layer);
    return scene;
}

MenuController* MenuController::create() { return engine::initAutoreleased(new MenuController()); }

MenuController* MenuController::sharedInstance() { return g_sharedInstance.load(); }

MenuController::~MenuController() {
    // A stale instance would be a dangling pointer for every caller; the music goes with it.
    if (g_sharedInstance.load() == this) {
        g_sharedInstance = nullptr;
        game::GameEngine::setHost(nullptr);
    }
    app::CardGameApp* application = app::CardGameApp::sharedInstance();
    // Only the stream this controller started is destroyed. If a later startMusic has replaced it,
    // application->music differs from music_ and is left alone.
    if (application && music_ && application->music == music_) {
        music_->destroy();
        application->music = nullptr;
    }
}

bool MenuController::init() {
    if (!Layer::init()) return false;
    loading = 1;
    // Settings 0 and 2 give code 1, setting 1 gives code 2, and other values give 0.
    const int orientation = store().getInt("SettingOrientation");
    if (orientation == 0 || orientation == 2) orientationCode = previousOrientationCode = 1;
    else if (orientation == 1) orientationCode = previousOrientationCode = 2;
    else orientationCode = previousOrientationCode = 0;
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    tallScreen = application && application->aspectRatio >= 2.f;
    const engine::Size design = designSize();
    // The longer and shorter sides do not depend on how the screen is held: 640 x 1136 and 1136 x
    // 640 both give 1136 and 640.
    designLong = std::max(design.width, design.height);
    designShort = std::min(design.width, design.height);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.f, 0.f));
    setPosition(0.f, 0.f);
    // This mapping differs from the one for orientationCode: setting 0 passes 0 here, although it
    // gave code 1 above.
    app::JNIMethods::setOrientationsAllowed(orientation == 2 ? 1 : orientation == 1 ? 2 : 0);
    hdAssets = store().getBool("isHD");
    hdFactor = hdAssets ? 2.f : 1.f;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    buildLoadingDisplay();
    progressIndex = 0;
    // Published before the stages run, so callers of sharedInstance can meet a controller whose
    // layers are still null; loading stays 1 until finishLoadingCallFunc.
    g_sharedInstance = this;
    game::GameEngine::setHost(&playHost());
    scheduleOnce(&MenuController::loadGameOne, kFirstStageDelay);
    return true;
}

void MenuController::onEnter() {
    Layer::onEnter();
    setAccelerometerEnabled(true);
}

void MenuController::buildLoadingDisplay() {
    loadingOverlay = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, 2.f * designShort, 2.f * designLong);
    // The loading display takes levels 1000 to 1002 and so covers the layers added later at 0, 10
    // and 20.
    addChild(loadingOverlay, 1000);
    // The logo and the progress sprites: frames of a small sheet of their own, which decodes at
    // once; the app's own sheet holds them too (older asset folders have only that).
    auto& frames = engine::SpriteFrameCache::shared();
    if (!frames.addSpriteFramesWithFile("LoadingSheet.plist")) frames.addSpriteFramesWithFile("AppSpecPlist.plist");
    loadingLogo = engine::Sprite::createWithSpriteFrameName("loadingame.png");
    // Without the logo no progress sprites are made either, and the stages run on with nothing to
    // light.
    if (!loadingLogo) return;
    const bool hd = hdFactor == 2.f;
    if (hd) loadingLogo->setScale(1.2f);
    addChild(loadingLogo, 1001);
    for (int i = 0; i < kProgressCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "loadPilz%d.png", i + 1);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        if (!sprite) continue;
        sprite->setScale(hd ? 1.4f : 1.1f);
        sprite->setOpacity(0);
        addChild(sprite, 1002);
        progressSprites[static_cast<size_t>(i)] = sprite;
    }
    // The row centred under the logo, as every later layout places it.
    placeLoadingDisplay(visibleSize.width, visibleSize.height);
}

// The index moves on even when a sprite is missing, so each of the four loading stages keeps its
// own place in the row. Calls beyond the fourth do nothing.
void MenuController::lightProgressSprite() {
    if (progressIndex < 0 || progressIndex >= kProgressCount) return;
    if (engine::Sprite* sprite = progressSprites[static_cast<size_t>(progressIndex)]) sprite->setOpacity(255);
    ++progressIndex;
}

// --- stage one: settings, sheets, music, counters, background ----------------------------

void MenuController::loadGameOne(float) {
    lightProgressSprite();
    game::GameEngine::setSharedInstanceNULL();
    settingsLayer = nullptr;
    popupPanel = nullptr;
    firstStartHeadLabel = nullptr;
    winPopup = winEffect = nullptr;
    ratePanel = nullptr;
    // Replaces the codes init took from the setting, so orientationKnown below comes out true.
    orientationCode = previousOrientationCode = 1;
    totalTime = std::max(store().getInt("totalTime"), 0);
    bundleId = store().getString("BundleIDSolitaire");
    winableGameActive = store().getBool("WinableGameActive");
    auto& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : {"SolitaireSheet.plist", "AppSpecPlist.plist", "BackBlacks.plist"})
        frames.addSpriteFramesWithFile(sheet);
    orientationKnown = orientationCode != 0;
    setKeypadEnabled(true);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    const engine::Size design = designSize();
    designLong = std::max(design.width, design.height);
    designShort = std::min(design.width, design.height);
    // Has to come before readStageOneSettings, whose resetCounters picks the base score of 0 or
    // 500 by this flag.
    klondikeOrFreeCell = isKlondikeOrFreeCell(store().getString("GamePKGName"));
    startMusic();
    readStageOneSettings();
    createBackground();
    app::JNIMethods::setBGColorSurface();
    scheduleOnce(&MenuController::loadGameTwo, kStageDelay);
}

void MenuController::startMusic() {
    app::CardGameApp* application = app::CardGameApp::sharedInstance();
    if (!application) return;
    // The stream belongs to the application object and can be left over from an earlier
    // controller, so it is ended before its pointer is overwritten.
    if (application->music) application->music->destroy();
    // music_ remembers which stream this controller started; the destructor compares it with the
    // application's.
    music_ = application->music = CkSound::newStreamSound("sounds/jazz01.ogg");
    if (!music_) return;
    application->music->setLoopCount(-1);
    application->music->play();
    // With sound switched off the stream still plays, at volume 0, so it can be made audible by a
    // volume change alone.
    application->music->setVolume(store().getBool("SettingSound") ? 0.5f : 0.f);
}

void MenuController::readStageOneSettings() {
    // -1 for the left-hand setting; loadGameThree applies it as the play layer's horizontal scale,
    // which mirrors the layer.
    handSign = store().getBool("SettingLeft") ? -1.f : 1.f;
    titleBarShown = store().getBool("SettingBar");
    playPopupOpen = 0;
    barShown = 1;
    gameOver = 0;
    scoreSuffix.clear();
    resetCounters();
    clockStopped = 0;
    buttonScale = hdAssets ? 1.23f : 1.f;
    headlineScale = hdAssets ? 0.65f : 0.81f;
    buttonSpacing = (hdAssets ? 28.f : 40.f) * hdFactor;
}

void MenuController::resetCounters() {
    playedTime = 0;
    moves = 0;
    points = klondikeOrFreeCell ? 0 : 500;
}

// The counters come back only with the game they belong to.
void MenuController::restoreCounters(bool resumed) {
    // A resumed game with lastTime 90 but lastMoves 0 counts as new: time and moves become 0 and
    // the score the base value.
    const Counters counters = countersAtLoad(resumed, store().getInt("lastTime"), store().getInt("lastMoves"),
                                             store().getInt("lastPoints"), klondikeOrFreeCell ? 0 : 500);
    playedTime = counters.playedTime;
    moves = counters.moves;
    points = counters.score.points;
    scoreSuffix = counters.score.suffix;
    // Written back so that the store agrees with the counters in use, also after stored values
    // were rejected or raised to zero.
    store().setInt("lastTime", playedTime);
    store().setInt("lastMoves", moves);
    store().setInt("lastPoints", points);
    char text[32];
    std::snprintf(text, sizeof text, " %d", moves);
    if (movesLabel) movesLabel->setString(text);
    if (scoreLabel) scoreLabel->setString((hdAssets ? "" : " ") + formatScore(Score{points, scoreSuffix}));
}

void MenuController::createBackground() {
    const int number = game::readLook(game::kBackgroundLook);
    customBackground = 0;
    std::string file = backgroundFile(number);
    // The custom look counts only when an image is stored as well; the number alone leaves the
    // flag at 0.
    if (number == kCustomBackground && !store().getString("BackgroundImage").empty()) customBackground = 1;
    backgroundSprite = engine::Sprite::create(file);
    if (!backgroundSprite) return;
    backgroundSprite->setPosition(designShort * 0.5f, designLong * 0.5f);
    addChild(backgroundSprite, -10);
    const engine::Size design = designSize();
    const engine::Size image = backgroundSprite->getContentSize();
    const bool portrait = design.width < design.height;
    // The image side that lies along the screen's longer side is scaled to fit it. In portrait, an
    // image 1024 high on a design 1136 long gets 1136 / 1024, about 1.11. A side of zero is
    // skipped to avoid dividing by it.
    const float side = portrait ? image.height : image.width;
    if (side > 0.f) backgroundSprite->setScale(designLong / side);
    if (customBackground) showCustomBackground(backgroundSprite);
}

// --- stage two: side screens and the HUD --------------------------------------------------

void MenuController::loadGameTwo(float) {
    statistikLayer = screens::Statistik::createLayer();
    if (statistikLayer) {
        addChild(statistikLayer, 20);
        statistikLayer->openStatistik();
        // Opened once and hidden at once, so the layer stands ready but unseen behind the loading
        // display.
        statistikLayer->setVisible(false);
    }
    dailyChallengeLayer = screens::DailyChallenge::createLayer();
    if (dailyChallengeLayer) addChild(dailyChallengeLayer, 20);
    buildHud();
    lightProgressSprite();
    scheduleOnce(&MenuController::loadGameThree, kStageDelay);
}

// --- stage three: the play layer and the first deal ---------------------------------------

void MenuController::loadGameThree(float) {
    createPlayLayer();
    // A play layer that is not dealing counts as a resumed game. Without a play layer the counters
    // start from their base values.
    restoreCounters(playLayer && !playLayer->dealing);
    // Has to precede placePlayLayer, which reads the sign of this scale to choose the position.
    if (playLayer && !klondikeOrFreeCell) playLayer->setScaleX(handSign);
    if (store().getString("firstAd").empty()) firstStartPopup();
    placePlayLayer(designShort);
    if (quickSettingsButton) quickSettingsButton->setVisible(false);
    if (quickUndoButton) quickUndoButton->setVisible(false);
    adBackdrop = engine::Sprite::createWithSpriteFrameName(hdAssets ? "AdBackgroundPad.png" : "AdBackground.png");
    if (adBackdrop) {
        adBackdrop->setPosition(designShort * 0.5f, 29.5f * hdFactor);
        adBackdrop->setScale(0.75f);
        adBackdrop->setVisible(false);
        addChild(adBackdrop, 20000);
    }
    freeCellEdition = isFreeCellEdition(store().getString("GamePKGName"));
    playedGamesCount = store().getInt("PlayedGames");
    if (tallScreen && store().getString("iPhoneXNewGame") != "TRUE") {
        // Stored before the restart, so later loads find the mark and skip this block.
        store().setString("iPhoneXNewGame", "TRUE");
        if (klondikeOrFreeCell) {
            if (playLayer) playLayer->replayGame();
        } else {
            pushReplayGame(this);
        }
        keepPlayLayerDeafUnderPopup();  // the restart switched the layer's touch on again
    }
    lightProgressSprite();
    scheduleOnce(&MenuController::loadGameFour, kStageFourDelay);
}

// A play layer that cannot be made from the save file or the stored deal gets a shuffled
// deal; the scene is never left without one while a layer can be made at all.
void MenuController::createPlayLayer() {
    removePlayLayer();  // at most one play layer at any time
    playLayer = game::GameEngine::createLayer();
    if (!playLayer) {
        store().setInt("dailyChallengeRunde", 0);
        playLayer = game::GameEngine::createLayer();
    }
    if (!playLayer) return;
    playLayer->ignoreAnchorPointForPosition(false);
    playLayer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(playLayer, 0);
    keepPlayLayerDeafUnderPopup();
}

void MenuController::removePlayLayer() {
    if (!playLayer) return;
    playLayer->removeFromParentAndCleanup(true);
    // Cleared because the removed layer may already be freed, and the other methods test this
    // pointer before using it.
    playLayer = nullptr;
}

// True while loading runs and no play layer has been made; false once loading has ended, even if
// none could be made.
bool MenuController::playLayerDue() const { return loading && !playLayer; }

void MenuController::placePlayLayer(float width) {
    if (!playLayer) return;
    const float y = -(labelTopInset + verticalInset);
    // A mirrored layer extends to the left of its origin, so the origin moves to the right edge:
    // with width 640 and scale -1, a card at x 100 appears at 540.
    playLayer->setPosition(playLayer->getScaleX() <= 0.f ? width : 0.f, y);
}

// --- stage four: the settings screen -------------------------------------------------------

void MenuController::loadGameFour(float) {
    settingsLayer = settings::Settings::createLayer();
    if (settingsLayer) {
        addChild(settingsLayer, 10);
        settingsLayer->openSettigs();
        settingsLayer->setVisible(false);
    }
    if (quickSettingsButton) quickSettingsButton->setEnabled(false);
    lightProgressSprite();
    if (store().getString("newAdPlayer") == "allowed") app::JNIMethods::loadNewInterstitial();
    scheduleOnce(&MenuController::loadFinished, kStageDelay);
}

// --- end of loading ------------------------------------------------------------------------

void MenuController::loadFinished(float) {
    // The clock's one-second tick starts only here, so the time spent loading is not counted as
    // play.
    schedule(&MenuController::updateTime, 1.0f);
    scheduleUpdate();
    // loaded is set now, but loading stays 1 for another kFinishDelay, until
    // finishLoadingCallFunc; in between both are 1.
    loaded = 1;
    showStarButton(winableGameActive);
    if (loadingOverlay) {
        // Delay and fade last 1.2 + 3.5 = 4.7 seconds, but finishLoadingCallFunc hides the overlay
        // after 1.5, early in its fade.
        loadingOverlay->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.2f), engine::EaseInOut::create(engine::FadeOut::create(3.5f), 2.f)));
    }
    if (loadingLogo) loadingLogo->runAction(engine::EaseInOut::create(engine::FadeOut::create(1.8f), 2.f));
    for (auto it = progressSprites.rbegin(); it != progressSprites.rend(); ++it) {
        if (*it) (*it)->runAction(engine::EaseInOut::create(engine::FadeOut::create(1.8f), 2.f));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kFinishDelay),
                                       engine::CallFunc::create(this, &MenuController::finishLoadingCallFunc)));
}

void MenuController::finishLoadingCallFunc() {
    if (loadingOverlay) loadingOverlay->setVisible(false);
    if (loadingLogo) loadingLogo->setVisible(false);
    for (engine::Sprite* sprite : progressSprites)
        if (sprite) sprite->setVisible(false);
    // From here playLayerDue answers false.
    loading = 0;
    if (settingsLayer) settingsLayer->pushCloseSettings(this);
    changePlayButton();
    layoutReady = 1;
    updateRotationNew(1, 1);
}

// Only resets the two codes; no node is touched and no layout is run from here.
void MenuController::threadSafeRefresh() {
    orientationCode = 1;
    previousOrientationCode = 1;
}

}  // namespace scene
