#pragma once
// The scrolling page of the settings screen, inside the frame's panel: the GAMES, GAMEMODE,
// GRAFIK, GENERAL, SOCIAL and INFO sections one under the other, each a header band, a
// title and option rows.
// A toggle row writes its bool settings key at once, shows it through both batch sprites of
// its item and tells the play layer or the main scene through its hook. The page clips
// itself to its view, shows a thin scroll bar while the content moves and draws its row
// names through one shared bitmap-font label.
//
// While a game-mode change is pending (the win popup's variant button) two dark masks
// cover everything but GAMEMODE and every row outside it refuses.
//
// All its nodes lie in the panel's (unscaled) coordinates; h is the HD factor and cx the
// page's centre.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "widgets/ScissorClip.h"

namespace app {
struct CustomBackgroundImage;
}  // namespace app

namespace engine {
class Action;
class LabelBMFont;
class MenuItemSprite;
class Sprite;
class SpriteBatchNode;
class Texture2D;
}  // namespace engine

namespace widgets {
class BatchMenuItem;
class ScrollView;
}  // namespace widgets

namespace settings {

class SettingsScrollView : public engine::Layer {
public:
    using Handler = void (SettingsScrollView::*)(engine::Ref*);
    static constexpr float kScrollBarInterval = 1.f / 120.f;
    static constexpr float kScrollBarStep = 17.85f;
    static constexpr int kCardFacePreviewTag = 1989;
    // The heights of the sections this page adds above GAMEMODE and below GENERAL, in h.
    static constexpr float kGamesHeight = 144.f;
    static constexpr float kSocialHeight = 135.f;
    static constexpr float kInfoHeight = 225.f;

    static SettingsScrollView* createLayer();
    static SettingsScrollView* sharedInstance();

    bool init() override;
    // Forgets the visibilities kept around an open tutorial: they hold the page's own
    // ancestors, which would keep a torn-down scene alive.
    void cleanup() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) override;

    // Places the view between the frame's header and footer; re-scrolls to the top (or to
    // GAMEMODE while a mode change is pending) after a change of size.
    void updateRotationNew(int orientationCode, int previousOrientationCode);
    // Shows the page and lets its view take touches, or hides both.
    void showPage(bool shown);
    // The GAMEMODE masks: shown, the view takes no touches and GAMEMODE is scrolled to.
    void showModeMasks(bool shown);
    // Back from a sub-page to the main page: the open page slides out and is removed when
    // the slide ends (a slide still running is finished first). Refused while a mode change
    // is pending.
    void pushBack(engine::Ref* sender);
    // An open sub-page closes at once (a running slide stops) and the frame returns to its
    // main page.
    void closeSubPageAtOnce();
    // Hides (false) everything around the tutorial: every direct child of the page, of the
    // play layer and of the main scene, and the scroll view's enable flag. Shown again
    // (true), each of those nodes gets back the visibility it had when it was hidden; nodes
    // removed meanwhile are skipped and nodes made meanwhile keep their own.
    void setvisibileChildren(bool visible);
    // The tutorial row: opens the tutorial over the hidden page; nothing changes when no
    // tutorial could be made.
    void pushTutorial(engine::Ref* sender);
    void updateScrollBarPosition(float dt);
    // The view's rectangle on screen, which the page clips to.
    engine::Rect clipRect() const;
    // True while the masks show: rows outside GAMEMODE refuse.
    bool modeLocked() const;

    // GENERAL
    void pushSound(engine::Ref* sender);
    void pushAutoComplete(engine::Ref* sender);
    void pushedarkenRowButton(engine::Ref* sender);
    void pushAutoHint(engine::Ref* sender);
    void pushTapToMove(engine::Ref* sender);
    void pushLocalNotification(engine::Ref* sender);
    void pushexpandetButton(engine::Ref* sender);
    void pusheShowMoves(engine::Ref* sender);
    void pushOrientationAuto(engine::Ref* sender);
    void pushOrientationPortrait(engine::Ref* sender);
    void pushOrientationLandscape(engine::Ref* sender);
    void orientationCallFunc();
    // GAMEMODE
    void pushGameModeOne(engine::Ref* sender);
    void pushGameModeTwo(engine::Ref* sender);
    void pushcardsOne(engine::Ref* sender);
    void pushcardsTwo(engine::Ref* sender);
    void pushcardsFour(engine::Ref* sender);
    // GRAFIK
    void pushLefti(engine::Ref* sender);
    void pushPoints(engine::Ref* sender);
    void pushAnimation(engine::Ref* sender);
    void pushParallax(engine::Ref*) {}
    void pushBar(engine::Ref*) {}
    // GAMES: the sibling tiles (the running edition's own does nothing), the achievements
    // screen and the statistics screen.
    void pushKlondike(engine::Ref* sender);
    void pushFreeCell(engine::Ref* sender);
    void pushSpider(engine::Ref* sender);
    void pushSpiderette(engine::Ref* sender);
    void pushGameCenter(engine::Ref* sender);
    void pushStatistik(engine::Ref* sender);
    // Every 3.4 s the node swells to 1.1 times the tiles' scale and settles back.
    void gameTilePulse(engine::Node* node);
    // SOCIAL and INFO
    void pushFBShare(engine::Ref* sender);
    void pushShare(engine::Ref* sender);
    void pushMoreGames(engine::Ref* sender);
    void pushRateIt(engine::Ref* sender);
    void pushPrivacy(engine::Ref* sender);

    // The GAMES section's vertical offset and the scroll bar's base, in points at HD factor
    // 1, for the HD factor, the design size's long and short side and the aspect ratio.
    struct GamesBand {
        float offset;
        float barBase;
    };
    static GamesBand gamesBand(int hdFactor, float designHeight, float designWidth, float aspectRatio);

    // --- picker pages, the player's own background and the about page -----------------------
    // The GRAFIK openers: each slides the page one page width to the left and shows its
    // picker beside it. Refused while the masks show, a page is open or a slide runs.
    void pushBackground(engine::Ref* sender);
    void pushCardBack(engine::Ref* sender);
    void pushCardFace(engine::Ref* sender);
    // The about page, opened the same way from the INFO section.
    void pushAbout(engine::Ref* sender);
    // Tile handlers: apply the tile's choice at once; the page stays open. A locked card back
    // sends the player to the daily-challenge calendar instead.
    void pushSelectBackground(engine::Ref* sender);
    void pushSelectCardBack(engine::Ref* sender);
    void pushSelectCardFace(engine::Ref* sender);
    // End of the closing slide (and of a relayout): removes that page, its frame marker and
    // the edge cover; null means the open page.
    void pushBackCallFunc(engine::Node* page);
    bool slideRunning() const { return slideAction_ != nullptr; }

    // Any thread: the activity's picked image becomes the pending one (an older pending image
    // is dropped) and, once, 0.01 s later on the frame loop changeToCustomThreadSafe runs.
    static void setCustomBG(std::shared_ptr<const app::CustomBackgroundImage> image);
    // Frame loop: the pending image becomes the table's background, covering the screen; the
    // writer thread keeps it as a PNG at screen size in the writable directory and, once that
    // file is written, "SettingBackground" := 20 and "BackgroundImage" := its path.
    void changeToCustomThreadSafe();
    // The file the player's image is kept in.
    static std::string customBackgroundPath();
    bool getPickerIsOpen() const { return imagePickerOpen != 0; }
    // Stops the frame loop while the platform's picker shows; it starts again when the app
    // comes back to the foreground or the image arrives.
    void openImagePicker();

    engine::Node* pickerPage = nullptr;
    engine::Sprite* pickerFrame = nullptr;
    engine::LayerColor* edgeCover = nullptr;
    std::uint8_t imagePickerOpen = 0;
    engine::RefPtr<engine::Texture2D> customTexture;
    widgets::BatchMenuItem *backgroundOpener = nullptr, *cardBackOpener = nullptr, *cardFaceOpener = nullptr;
    // The tiles of the open picker page, in building order.
    std::vector<engine::MenuItemSprite*> pickerTiles;

    // The two batch sprites that draw an item of the page's batches.
    engine::Sprite* normalSprite(const widgets::BatchMenuItem* item) const;
    engine::Sprite* selectedSprite(const widgets::BatchMenuItem* item) const;

    widgets::ScrollView* scrollView = nullptr;
    std::uint8_t relayoutPending = 1;
    engine::LabelBMFont* mergedLabel = nullptr;
    engine::RefPtr<engine::Sprite> panelTemplate;
    engine::LayerColor* contentLayer = nullptr;
    engine::LayerColor* scrollBar = nullptr;
    int hdFactor = 1;
    std::uint8_t newGameMode = 0;
    engine::SpriteBatchNode* sheetBatch = nullptr;
    engine::SpriteBatchNode* appSheetBatch = nullptr;
    engine::SpriteBatchNode* toggleBatch = nullptr;

    widgets::BatchMenuItem *soundToggle = nullptr, *autoCompleteToggle = nullptr, *darkenRowToggle = nullptr,
                           *autoHintToggle = nullptr, *tapToMoveToggle = nullptr, *localNotToggle = nullptr,
                           *expandedHintToggle = nullptr, *showMovesToggle = nullptr;
    widgets::BatchMenuItem *orientationAutoButton = nullptr, *orientationPortraitButton = nullptr,
                           *orientationLandscapeButton = nullptr;
    widgets::BatchMenuItem *variantTileOne = nullptr, *variantTileTwo = nullptr;
    engine::Sprite* variantFrame = nullptr;
    widgets::BatchMenuItem *cardsOneItem = nullptr, *cardsTwoItem = nullptr, *cardsFourItem = nullptr;
    engine::LayerColor* upperMask = nullptr;
    engine::LayerColor* lowerMask = nullptr;
    engine::Sprite *backgroundPreview = nullptr, *cardBackPreview = nullptr, *cardFacePreview = nullptr;
    widgets::BatchMenuItem *barToggle = nullptr, *leftyToggle = nullptr, *pointsToggle = nullptr,
                           *parallaxToggle = nullptr, *animationToggle = nullptr;
    engine::Sprite *gameModeMarker = nullptr, *grafikMarker = nullptr, *generalMarker = nullptr;

    // GAMES, SOCIAL and INFO
    static constexpr float kGameTileScale = 0.653846f;
    std::string runningPackage;
    int editionCode = 3;  // the highlighted tile: 1 Klondike, 2 FreeCell, 3 Spider, 4 Pyramid
    // The edition's reference top of GAMES and the scroll bar's mapping (base, slope) that
    // go with it; the page itself lays its sections out one under the other from its top.
    float extraHeight = 0.f, gamesTop = 0.f, scrollBarBase = 0.f, scrollBarSlope = 0.f;
    std::array<widgets::BatchMenuItem*, 4> gameTiles{};  // Klondike, FreeCell, Spider, Pyramid
    std::array<engine::Sprite*, 4> gameTileMarks{};
    widgets::BatchMenuItem *gamesServicesButton = nullptr, *statisticButton = nullptr;
    widgets::BatchMenuItem *likeButton = nullptr, *shareButton = nullptr, *moreGamesButton = nullptr;
    widgets::BatchMenuItem *aboutButton = nullptr, *rateButton = nullptr, *tutorialButton = nullptr,
                           *privacyButton = nullptr;
    engine::Sprite *gamesMarker = nullptr, *socialMarker = nullptr, *infoMarker = nullptr;

protected:
    SettingsScrollView();
    ~SettingsScrollView() override;

private:
    struct ToggleRow {
        const char* textKey;
        const char* settingsKey;
        Handler handler;
        widgets::BatchMenuItem* SettingsScrollView::*field;
        float offset;          // below the section's top, in h
        float labelSize = 13.f;
        float wrapWidth = 0.f;  // in h; 0 keeps the label's own
    };

    float h() const { return static_cast<float>(hdFactor); }
    float cx() const;
    float createGames(float top);
    float createGameMode(float top);
    float createGrafik(float top);
    float createGeneral(float top);
    float createSocial(float top);
    float createInfo(float top);
    void setGamesReference();
    void pushGameTile(int tile);
    // A row name and its button (normal and pressed images) at the offset below the top.
    widgets::BatchMenuItem* addButtonRow(const std::string& name, float nameSize, float wrapWidth, float offset,
                                         float top, const char* normal, const char* pressed, Handler handler);
    void addCaption(widgets::BatchMenuItem* item, const std::string& caption, float size, float raise) const;
    void addHeader(const char* key, float titleX, float top);
    void addHeader(const std::string& title, float titleX, float titleDrop, float top);
    engine::LabelBMFont* addLabel(const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 at,
                                  float wrapWidth = 0.f, bool merge = true);
    engine::LabelBMFont* makeLabel(const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 at,
                                   float wrapWidth) const;
    engine::Sprite* addMarker(float y);
    void addFootnote(float markerY, float wrapWidth);
    widgets::BatchMenuItem* addItem(engine::SpriteBatchNode* batch, const char* frame, Handler handler,
                                    engine::Vec2 at, float scale, const char* selectedFrame = nullptr);
    widgets::BatchMenuItem* addToggle(const ToggleRow& row, float top);
    void setFrame(const widgets::BatchMenuItem* item, const char* frame) const;
    void setTint(const widgets::BatchMenuItem* item, std::uint8_t shade) const;
    void lockItem(widgets::BatchMenuItem* item, std::uint8_t shade, bool locked) const;
    // Flips the key and re-frames both batch sprites of the item; the new value.
    bool flipToggle(const char* key, const widgets::BatchMenuItem* item) const;
    void lockFreeCellRow(bool locked) const;
    void selectFreeCells(int count) const;
    void setOrientation(int stored, int allowed, bool relayout);
    void mergeRowLabels();
    void scrollToTop();

    // Picker pages (SettingsScrollViewPickers.cpp).
    void addPickerOpeners(float top);
    bool tallLandscape() const;
    bool tallPortrait() const;
    float slideDistance() const;
    float pageTop() const;
    bool beginPage();
    void enableOpeners(bool enabled) const;
    void slideTo(float x, std::function<void()> ended);
    void finishSlide();
    void endSlide();
    void stopSlide();
    bool frameOpen() const;
    engine::MenuItemSprite* addTile(const std::string& image, Handler handler, int value, engine::Vec2 at,
                                    float scale, float rotation, float frameScale, bool frameShown = true);
    engine::LabelBMFont* addPageLabel(const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 at,
                                      float wrapWidth, int z);
    void addLockedBackProgress(int back, int crowns, int threshold, engine::Vec2 at);
    void placePickerFrame(int value);
    void moveFrameOnto(engine::Ref* tile);
    void fadeInPage();
    bool applyCustomImage(const std::shared_ptr<const app::CustomBackgroundImage>& image);

    struct KeptVisibility {
        engine::RefPtr<engine::Node> node;
        bool visible;
    };
    void hideChildrenOf(engine::Node* parent);

    std::vector<KeptVisibility> kept_;
    bool hidden_ = false;
    float pw_ = 0.f;
    float gameModeTop_ = 0.f;
    std::vector<engine::LabelBMFont*> rowLabels_;  // merged into mergedLabel once the page is built
    engine::Action* slideAction_ = nullptr;         // the running page slide, run by this layer
    std::function<void()> slideEnded_;
    float slideTargetX_ = 0.f;
    widgets::ScissorClip clip_;
};

}  // namespace settings
