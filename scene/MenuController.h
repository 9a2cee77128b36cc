#pragma once
// The main scene's root layer: the hub of the program. It loads the game in timed stages
// behind a white overlay, owns the background, the bottom bar with its buttons, the play
// popup, the clock, move and score labels, the play layer and the side screens, runs the
// new-game and replay flows and lays the whole screen out for the design resolution.
//
// Other screens read and write the public fields directly; the play layer reaches the
// main scene through its PlayHost (scene/MenuControllerHost.h).

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/TableLayout.h"

class CkSound;

namespace engine {
class LabelBMFont;
class LabelTTF;
class LayerColor;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
class Texture2D;
}  // namespace engine

namespace game {
class GameEngine;
}

namespace screens {
class DailyChallenge;
class Statistik;
}  // namespace screens

namespace settings {
class Settings;
}

namespace scene {

class MenuController : public engine::Layer {
public:
    // A new scene whose only child is the main scene layer (initialised, autoreleased).
    static engine::Scene* createScene();
    static MenuController* create();
    // The main scene layer once its init has run, else null.
    static MenuController* sharedInstance();

    bool init() override;
    void onEnter() override;
    // The per-frame update: audio kit, banner rule, quick controls and undo dimming.
    void update(float dt) override;
    void keyBackClicked() override;

    // --- loading (each stage is scheduled once by the one before) -------------------------
    void loadGameOne(float dt);
    void loadGameTwo(float dt);
    void loadGameThree(float dt);
    void loadGameFour(float dt);
    void loadFinished(float dt);
    void finishLoadingCallFunc();

    // --- layout -----------------------------------------------------------------------------
    // Both orientation codes become 1.
    void threadSafeRefresh();
    // Lays the whole screen out for the current design resolution; every caller passes (1, 1).
    void updateRotationNew(int code, int previous);
    void pushLeftHand(bool ignored);
    // In a landscape design, the band of the play layer (in its coordinates, as the layout
    // places it) between the shown bar and the label band; unbounded in portrait.
    game::VisibleBand landscapePlayBand() const;
    // Arranges the bar on tall screens; nothing on other screens.
    void changePlayButton();

    // --- bar and popup ----------------------------------------------------------------------
    void pushHide(engine::Ref* sender);
    void pushPlay(engine::Ref* sender);
    void pushUndo(engine::Ref* sender);
    void pushHint(engine::Ref* sender);
    void pushSettingsFast(engine::Ref* sender);
    void pushWinableGameVideo(engine::Ref* sender);
    void pushGameCenter(engine::Ref* sender);
    // The shared pop-in: the node grows from a flat line to its height after the delay.
    void startButtonEffect(engine::Node* node, float delay);

    // --- clock, moves and score -------------------------------------------------------------
    void updateTime(float dt);
    bool getSpielGestoppt() const { return clockPaused != 0; }
    int getPlayedTime() const { return playedTime; }
    void setStopTime(bool stopped);
    void makeAMove();
    void addPoints(int delta);
    int getPoints() const { return points; }
    void pushPoints(bool visible);

    // --- screens and the back key -----------------------------------------------------------
    void pushStatistik(engine::Ref* sender);
    void pushChallenge(engine::Ref* sender);
    void pushSettings(engine::Ref* sender);
    void pushCancel(engine::Ref* sender);
    void setbackblackButtonOpacity(float f);
    void closeStatistik();
    bool getHideForGameEngine() const { return barShown != 0; }

    // --- new game and replay ----------------------------------------------------------------
    void pushNewGame(engine::Ref* sender);
    virtual void pushNewGameWithoutChallenge();
    // The native new-game request: replay the current deal.
    virtual void pushReplayGame(engine::Ref* sender);
    void pushCHallengeGame(engine::Ref* sender);
    void pushWinableGame(engine::Ref* sender);
    void pushNext(engine::Ref* sender);
    void pushNewGameCallfunc();

    // --- win bookkeeping and popups of later screens ----------------------------------------
    void saveToLeaderboard(int freeCells, bool easy);
    void checkScores();
    void sendScores();
    void calculateTotalTrophies();
    void gewonnen();
    // --- win effect and win popup (MenuControllerWin.cpp) ----------------------------------
    // End of the win effect: the effect goes and the win popup is built.
    void showWinPopupCallFunc();
    void gewonnenNew();
    void pushChangeGameMode(engine::Ref* sender);
    void pushChangeGameModeCallFunc(engine::Node* node);
    // Re-places the popup's sibling icons for the layout of width w and height h.
    void placeWinPopupIcons(float w, float h);
    // Share, like and sibling-app buttons of the win popup.
    void pushShare(engine::Ref* sender);
    void pushFBShare(engine::Ref* sender);
    void pushIconKlondike(engine::Ref* sender);
    void pushIconFreeCell(engine::Ref* sender);
    void pushIconSpider(engine::Ref* sender);
    void pushIconSpiderette(engine::Ref* sender);

    // --- rating popup (MenuControllerRating.cpp) --------------------------------------------
    void openRating();
    void removeRatePopup(engine::Ref* sender);
    // The rate button: the popup goes, the store page opens.
    void openRatePopup(engine::Ref* sender);
    void pushRateIt(engine::Ref* sender);

    // --- first-start popup and card-face chooser (MenuControllerFirstStart.cpp) -------------
    void firstStartPopup();
    // The OK button: the first press turns the intro into the chooser, the next closes it.
    void removeFirstStartPopup(engine::Ref* sender);
    // The dimmer's handler: nothing.
    void removeFirstStartPopupBig(engine::Ref* sender);
    // A preview of the chooser: its tag is the card face.
    void pushSelectCardFace(engine::Ref* sender);
    void pushHelp(engine::Ref* sender);
    // The tutorial opened from the chooser has closed.
    void backFromTutorialPopUp();

    // --- tip popup (MenuControllerTip.cpp) ---------------------------------------------------
    void didYouKnowPopup();
    void removeDidYouKnow(engine::Ref* sender);
    void donotAgain(engine::Ref* sender);

    // --- background and minor hooks ---------------------------------------------------------
    void pushBackground(int n);
    // The player's own image on backgroundSprite: its whole rectangle, turned by 90 degrees
    // when rotated is set, scaled to cover the screen (at every later layout too).
    void showCustomTexture(engine::Texture2D* texture, bool rotated);
    void pushActivateStatusBar(bool) {}
    void pushRecordSettings(engine::Ref* sender);

    // --- fields read or written by other screens -------------------------------------------
    int orientationCode = 1;
    int previousOrientationCode = 1;
    std::uint8_t layoutReady = 0;
    int playedTime = 0;               // seconds of the game in progress
    int totalTime = 0;                // mirrors "totalTime"
    // The activity's bottom-bar arrangement, written on the activity's thread.
    std::atomic<std::uint8_t> bottomUIVariant = 0;
    std::uint8_t tutorialOpen = 0;
    engine::LabelBMFont* firstStartHeadLabel = nullptr;  // non-null while the first-start popup is up
    engine::MenuItemSprite* hideButton = nullptr;
    engine::MenuItemSprite* playButton = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    float verticalInset = 0.f;

    // --- the main scene's own state ---------------------------------------------------------
    std::uint8_t loading = 0;
    std::uint8_t loaded = 0;
    std::uint8_t barShown = 0;
    std::uint8_t playPopupOpen = 0;
    std::uint8_t clockStopped = 0, clockPaused = 0, gameOver = 0;
    engine::Node* popupPanel = nullptr;
    std::uint8_t firstStartStage = 0;
    game::GameEngine* playLayer = nullptr;
    settings::Settings* settingsLayer = nullptr;
    screens::Statistik* statistikLayer = nullptr;
    screens::DailyChallenge* dailyChallengeLayer = nullptr;
    int playedGamesCount = 0;
    std::uint8_t winableGameActive = 0;
    std::string bundleId;
    std::uint8_t klondikeOrFreeCell = 0;
    std::uint8_t freeCellEdition = 0;
    float designLong = 0.f, designShort = 0.f;
    engine::Size visibleSize;
    float hdFactor = 1.f;
    std::uint8_t hdAssets = 0;
    std::uint8_t tallScreen = 0;
    float handSign = 1.f;
    std::uint8_t titleBarShown = 0;
    std::uint8_t orientationKnown = 0;
    std::uint8_t customBackground = 0;
    float buttonScale = 1.f, buttonSpacing = 40.f, headlineScale = 0.81f;
    float labelTopInset = 0.f;
    int moves = 0;
    int points = 0;
    std::string scoreSuffix;
    engine::LayerColor* loadingOverlay = nullptr;
    engine::Sprite* loadingLogo = nullptr;
    std::array<engine::Sprite*, 4> progressSprites{};
    int progressIndex = 0;

    // HUD nodes, built once at stage two.
    engine::Sprite* bottomBar = nullptr;
    engine::Sprite* barFiller = nullptr;
    float hideButtonScaleY = 0.f;
    engine::Menu* quickMenu = nullptr;
    engine::MenuItemSprite* quickSettingsButton = nullptr;
    engine::MenuItemSprite* quickUndoButton = nullptr;
    engine::MenuItemSprite* hintButton = nullptr;
    engine::MenuItemSprite* undoButton = nullptr;
    engine::MenuItemSprite* gamesButton = nullptr;
    engine::MenuItemSprite* settingsButton = nullptr;
    engine::MenuItemSprite* starButton = nullptr;
    engine::LabelBMFont* playLabel = nullptr;
    engine::LabelBMFont* undoLabel = nullptr;
    engine::LabelBMFont* settingsLabel = nullptr;
    engine::LabelBMFont* scoreCaption = nullptr;
    engine::LabelBMFont* scoreLabel = nullptr;
    engine::LabelBMFont* timeLabel = nullptr;
    engine::LabelBMFont* movesCaption = nullptr;
    engine::LabelBMFont* movesLabel = nullptr;
    engine::MenuItemSprite* playPopupDimmer = nullptr;
    engine::Sprite* playPopupBackdrop = nullptr;
    engine::LabelTTF* playPopupHeadline = nullptr;
    engine::Sprite* headlineGraphic = nullptr;
    engine::MenuItemSprite* newGameItem = nullptr;
    engine::MenuItemSprite* replayItem = nullptr;
    engine::MenuItemSprite* statisticItem = nullptr;
    engine::MenuItemSprite* challengeItem = nullptr;
    engine::MenuItemSprite* cancelItem = nullptr;
    engine::Sprite* adBackdrop = nullptr;

    // Nodes of the win flow and the later popups; null while they are not up.
    engine::Node* winPopup = nullptr;
    engine::Node* winEffect = nullptr;
    engine::MenuItemSprite* iconKlondike = nullptr;
    engine::MenuItemSprite* iconFreeCell = nullptr;
    engine::MenuItemSprite* iconSpider = nullptr;
    engine::MenuItemSprite* iconSpiderette = nullptr;
    std::uint8_t modeChangePending = 0;  // the popup's variant button was pressed

    // The rating popup; null while it is closed.
    engine::MenuItemSprite* rateDimmer = nullptr;
    engine::Sprite* ratePanel = nullptr;
    engine::MenuItemSprite* rateButton = nullptr;

    // The first-start popup, and the tip popup that shares its nodes; null while closed.
    engine::MenuItemSprite* popupDimmer = nullptr;
    std::array<engine::Sprite*, 4> firstStartCards{};
    engine::LabelBMFont* popupBodyLabel = nullptr;
    engine::MenuItemSprite* popupOkButton = nullptr;
    engine::LabelBMFont* popupOkLabel = nullptr;
    engine::MenuItemSprite* firstStartHelpButton = nullptr;
    engine::Sprite* cardFaceMarker = nullptr;
    std::uint8_t firstStartBuilt = 0;  // a first-start popup was built in this run
    std::uint8_t tipPopupOpen = 0;
    engine::MenuItemSprite* tipCheckbox = nullptr;

protected:
    MenuController() = default;
    ~MenuController() override;

private:
    // loading
    void buildLoadingDisplay();
    void lightProgressSprite();
    void readStageOneSettings();
    void startMusic();
    void resetCounters();
    void restoreCounters(bool resumed);
    void createBackground();
    bool showCustomBackground(engine::Sprite* sprite);
    void createPlayLayer();
    void removePlayLayer();
    // Loading has not made the first play layer yet: a new game or replay now is dropped.
    bool playLayerDue() const;
    void placePlayLayer(float width);
    // placePlayLayer and, on a tall screen, its scale and lift of the layout.
    void placePlayLayerOnScreen(float width, float height);

    // HUD (MenuControllerHud.cpp)
    void buildHud();
    void buildBar();
    void buildQuickControls();
    void buildBarButtons();
    void buildBarCaptions();
    void buildTopLabels();
    void buildPlayPopup();
    void computeStageTwoInsets();
    engine::MenuItemSprite* addBarButton(const char* frame, void (MenuController::*handler)(engine::Ref*),
                                         float baseScale, float x, engine::Menu* menu);
    void compensate(engine::Node* child, float baseScale) const;
    std::string gameName(bool easy) const;
    void pushNewGameWithoutChallengeItem(engine::Ref*) { pushNewGameWithoutChallenge(); }

    // bar (MenuControllerBar.cpp)
    void hideBarItemsCallFunc();
    void playPopupDimmerCallFunc(float opacity);
    void hidePlayPopupCallFunc();
    void fitPlayPopupBackdrop(float width, float height);
    void openPlayPopup();
    void closePlayPopup();
    void breatheHideButton();
    void updateBanner();
    void updateQuickControls();
    void updateUndoButton();
    bool anyScreenOpen() const;

    // clock
    void startCountersForDeal();
    void showCounters();
    void showStarButton(bool shown);

    // flow (MenuControllerFlow.cpp)
    bool statistikOpen() const;
    bool settingsOpen() const;
    bool challengeOpen() const;
    bool finishingGame() const;
    bool settingsRefused() const;
    void closeSettingsBeforeDeal();
    void closeChallenge(engine::Ref* sender);
    void keepVegasBests();
    void fadeOutWinPopup();
    void removeWinEffect();

    // win effect and popup (MenuControllerWin.cpp)
    void addWinEffectCards(engine::Sprite* effect);
    void removeWinPopupNow();
    void addWinPopupDimmer(engine::Sprite* popup, engine::Vec2 c);
    void addWinPopupTexts(engine::Sprite* popup, engine::Vec2 c);
    void addVariantButton(engine::Sprite* popup, engine::Vec2 c);
    void addSiblingIcons(engine::Sprite* popup);
    void addWinPopupButtons(engine::Sprite* popup, engine::Vec2 c, float popupScale);
    void sharePromptAtMilestone();
    void replacePlayLayer();
    void countPlayedGame();
    void leaveToOrdinaryPlay();

    // popups (MenuControllerRating.cpp, MenuControllerFirstStart.cpp, MenuControllerTip.cpp)
    // A popup's own panel is up: the rating, first-start or tip popup.
    bool popupUp() const { return popupPanel || ratePanel; }
    // Under a popup the play layer takes no touch, also when it was made or restarted anew.
    void keepPlayLayerDeafUnderPopup();
    // The full-screen dimmer behind a popup at a point of the bar, alone in a menu in the bar
    // (so it takes every touch that misses the popup's buttons).
    engine::MenuItemSprite* addPopupDimmer(void (MenuController::*handler)(engine::Ref*), engine::Vec2 at,
                                           std::uint8_t opacity, std::uint8_t fadeTo);
    engine::Vec2 rateDimmerPosition();
    // Closes the first-start or tip popup at once, as the back key and the rating prompt do.
    void closePanelPopup();
    void closeRatingOpeners();
    void addRateTexts(engine::Sprite* panel);
    void addRateButtons(engine::Sprite* panel);
    void addFirstStartCards(engine::Sprite* panel);
    void addFirstStartTexts();
    void addFirstStartOkButton();
    void fitFirstStartTexts();
    void turnIntoChooser();
    void addHelpButton();
    void addChooserPreviews();
    void closeFirstStartPopup();
    void addTipOkButton();
    void removePanelPopupNodes();
    void setChooserEnabled(bool enabled);
    void placePanelPopup(float width, float height);

    // layout (MenuControllerLayout.cpp)
    void placeLoadingDisplay(float width, float height);
    void computeTopInset(float width, float height);
    void turnMainLayer(int code, float width, float height);
    void placeBackground(float width, float height);
    // Centres the player's own image and scales it to cover width x height.
    void coverCustomBackground(float width, float height);
    void placeBar(float width);
    void placePlayPopupNodes(float height);
    void placeTopLabels(float width, float height);
    void placePopups(float width, float height);
    void placeBarButtons(float width);
    void placeQuickUndo(float width, bool fromLeftHandHook);
    void applyTallScreenRules(float width, float height);
    void fitTallPlayLayer(float width, float height);
    float labelRowY(float height) const;
    void relayLayout();

    CkSound* music_ = nullptr;          // the stream this scene made, handed to the application
    std::uint8_t startingNewGame_ = 0;  // a new game is being started: a nested request is ignored
};

}  // namespace scene
