/*
 * Builds the scrolling settings page and applies what the player taps. init stacks the sections
 * from the top down: each create method takes its top y and returns the y where the next one
 * starts. Item images go into shared batches and row names into one merged label, so an item and
 * its sprites are handled separately. A typical handler checks modeLocked, writes the
 * SettingsStore, swaps the toggle's frame and tells the play layer or the menu controller. The
 * frame drives showPage, showModeMasks and updateRotationNew, and visit clips the drawing to the
 * view.
 */
#include "settings/SettingsScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/CardGameApp.h"
#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/SurfaceInit.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/scene/Director.h"
#include "game/GameEngine.h"
#include "game/LookSettings.h"
#include "platform/audio/CkSound.h"
#include "scene/MenuController.h"
#include "screens/Tutorial.h"
#include "settings/Settings.h"
#include "widgets/BatchMenuItem.h"
#include "widgets/GlyphMerge.h"
#include "widgets/ScrollMenu.h"
#include "widgets/ScrollView.h"
#include "widgets/SizedLabel.h"

namespace settings {
namespace {

constexpr const char* kBitmapFont = "arial.fnt";
constexpr const char* kSheet = "SolitaireSheet.png";
constexpr const char* kAppSheet = "AppSpecPlist.png";
constexpr const char* kEnabled = "ButtonEnabled.png";
constexpr const char* kDisabled = "ButtonDisabled.png";
constexpr const char* kCellsSelected = "SuitButtonSel.png";
constexpr const char* kCellsDeselected = "SuitButtonDeSel.png";
// Greys for setTint: kLockShade on the free-cell row while Easy is chosen, kInertShade on the bar
// and parallax toggles.
constexpr std::uint8_t kLockShade = 99;
constexpr std::uint8_t kInertShade = 100;

// Section heights in h, top to bottom, and the margins above and below them.
constexpr float kTopMargin = 10.f;
// The rows inside a section use fixed offsets, so a new row needs its section's height raised too:
// in GRAFIK the last row stands at 285 and the section ends at 310.
constexpr float kGameModeHeight = 160.f;
constexpr float kGrafikHeight = 310.f;
constexpr float kGeneralHeight = 320.f;
constexpr float kBottomMargin = 30.f;
// The parts defined here come to 830 h; the games, social and info sections add their own heights.
constexpr float kSectionsHeight = kTopMargin + SettingsScrollView::kGamesHeight + kGameModeHeight + kGrafikHeight +
                                  kGeneralHeight + SettingsScrollView::kSocialHeight +
                                  SettingsScrollView::kInfoHeight + kBottomMargin;
// The view between the frame's header and its close button, in h.
constexpr float kViewBottom = 75.f;
// Together 120 h that the view leaves free for the frame's own controls.
constexpr float kViewTopInset = 45.f;

SettingsScrollView* g_instance = nullptr;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound() { app::SoundEffectFast::createSoundEffect("Button", 1); }
std::string text(const char* key) { return app::LocalizedString::create(key); }
game::GameEngine* play() { return game::GameEngine::sharedInstance(); }
scene::MenuController* menu() { return scene::MenuController::sharedInstance(); }

}  // namespace

// --- creation ---------------------------------------------------------------------------

SettingsScrollView* SettingsScrollView::createLayer() { return engine::initAutoreleased(new SettingsScrollView()); }

SettingsScrollView* SettingsScrollView::sharedInstance() { return g_instance; }

SettingsScrollView::SettingsScrollView() { g_instance = this; }

SettingsScrollView::~SettingsScrollView() {
    // Only the page that still holds the pointer clears it, so an older page cannot wipe out its
    // successor.
    if (g_instance == this) g_instance = nullptr;
}

float SettingsScrollView::cx() const { return pw_ * 0.5f; }

bool SettingsScrollView::init() {
    if (!Layer::init()) return false;
    g_instance = this;
    relayoutPending = 1;
    // A change of surface size flags the page, so the next relayout re-sizes and re-scrolls it.
    app::settingsRelayoutHook().set([] {
        // Looks the page up when called instead of capturing it, so after the page is gone the
        // hook finds null and does nothing.
        if (SettingsScrollView* page = sharedInstance()) page->relayoutPending = 1;
    });
    hdFactor = store().getBool("isHD") ? 2 : 1;
    newGameMode = store().getBool("startAnewGameAfterSetting") ? 1 : 0;
    // Serves here as a source for the panel's width; without the image the width is 0.
    panelTemplate = engine::Sprite::createWithSpriteFrameName("playBG.png");
    pw_ = panelTemplate ? panelTemplate->getContentSize().width : 0.f;

    // The batches must exist before the sections, which put their bands and item sprites into
    // them, and a missing one ends init.
    sheetBatch = engine::SpriteBatchNode::create(kSheet, 29);
    appSheetBatch = engine::SpriteBatchNode::create(kAppSheet, 29);
    toggleBatch = engine::SpriteBatchNode::create(kSheet, 29);
    if (!sheetBatch || !appSheetBatch || !toggleBatch) return false;

    // Content coordinates count up from the bottom, so the first section starts near the full
    // height.
    const float height = kSectionsHeight * h();
    contentLayer = engine::LayerColor::create(engine::Color4B{255, 0, 0, 0}, pw_, height);
    if (!contentLayer) return false;
    // No cascading opacity: the layer's alpha of 0 would hide every label and preview.
    scrollView = widgets::ScrollView::create({pw_, height}, contentLayer);
    if (!scrollView) return false;
    scrollView->setZoomScale(1.f);
    scrollView->bounceable = false;
    scrollView->setDirection(widgets::kScrollViewDirectionVertical);
    addChild(scrollView, 11);
    // The view's own clipping stays off: visit clips with clipRect instead.
    scrollView->clipToBounds = false;
    scrollView->ignoreAnchorPointForPosition(false);
    scrollView->setAnchorPoint({0.f, 0.f});
    scrollView->setVisible(false);  // no touches until the frame opens

    // Each section receives the y where the one above it ended. With h = 1, GAMEMODE moves top
    // down by 160, GRAFIK by 310 and GENERAL by 320.
    float top = createGames(height - kTopMargin * h());
    // Kept for showModeMasks and updateRotationNew, which scroll this section to the view's top.
    gameModeTop_ = top;
    top = createGameMode(top);
    top = createGrafik(top);
    top = createGeneral(top);
    top = createSocial(top);
    createInfo(top);
    setGamesReference();

    // Order 0 draws bands and button images under the labels at 1 and the captions in the menus at
    // 6.
    contentLayer->addChild(sheetBatch, 0);
    contentLayer->addChild(appSheetBatch, 0);
    contentLayer->addChild(toggleBatch, 0);
    scrollBar = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, 1.5f * h(), 40.f * h());
    if (scrollBar) {
        scrollBar->ignoreAnchorPointForPosition(false);
        scrollBar->setAnchorPoint({0.5f, 0.5f});
        scrollBar->setPosition(pw_ - 1.5f * h(), height);
        contentLayer->addChild(scrollBar, 6);
    }
    schedule(&SettingsScrollView::updateScrollBarPosition, kScrollBarInterval);
    // Last of the building steps, as it empties rowLabels_ after the sections have filled it.
    mergeRowLabels();
    store().setBool("SettingsLoaded", true);
    relayoutPending = 1;
    return true;
}

// --- building blocks --------------------------------------------------------------------

void SettingsScrollView::addHeader(const char* key, float titleX, float top) {
    addHeader(text(key), titleX, 10.5f, top);
}

void SettingsScrollView::addHeader(const std::string& title, float titleX, float titleDrop, float top) {
    if (engine::Sprite* band = engine::Sprite::createWithSpriteFrameName("SettingsHeadlinesBG.png")) {
        band->setScaleX(0.955f);
        band->setPosition(cx(), top - 8.f * h());
        sheetBatch->addChild(band, 0);
    }
    addLabel(title, 17.f, {0.5f, 0.5f}, {titleX, top - titleDrop * h()}, 0.f, false);
}

// A white bitmap-font label; row names (anchor (0, 0.5)) go into the shared label later.
engine::LabelBMFont* SettingsScrollView::addLabel(const std::string& string, float size, engine::Vec2 anchor,
                                                  engine::Vec2 at, float wrapWidth, bool merge) {
    engine::LabelBMFont* label = makeLabel(string, size, anchor, at, wrapWidth);
    if (!label) return nullptr;
    contentLayer->addChild(label, 1);
    if (merge && anchor == engine::Vec2(0.f, 0.5f)) rowLabels_.push_back(label);
    return label;
}

// A white sized label of size x h, not yet in the tree.
engine::LabelBMFont* SettingsScrollView::makeLabel(const std::string& string, float size, engine::Vec2 anchor,
                                                   engine::Vec2 at, float wrapWidth) const {
    // SizedLabel reaches its height by scaling, so the width set below is in unscaled units:
    // wrapWidth 100 at h = 2 and scale 0.5 gives 400, which shows as 200.
    engine::LabelBMFont* label = widgets::SizedLabel::create(string, kBitmapFont, size * h());
    if (!label) return nullptr;
    // The wrap width is meant on screen, as the label is drawn scaled.
    if (wrapWidth > 0.f && label->getScaleX() > 0.f) label->setWidth(wrapWidth * h() / label->getScaleX());
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(engine::Color3B{255, 255, 255});
    return label;
}

// Marks the end of a section and stays hidden here. It is null without its image, so the sections
// return the y they computed rather than ask the marker.
engine::Sprite* SettingsScrollView::addMarker(float y) {
    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("trennlinie.png");
    if (!marker) return nullptr;
    marker->setScaleX(0.72f);
    marker->setScaleY(0.87f);
    marker->setPosition(cx(), y);
    marker->setVisible(false);
    contentLayer->addChild(marker, 1);
    return marker;
}

void SettingsScrollView::addFootnote(float markerY, float wrapWidth) {
    addLabel("* " + text("starInfo"), 8.f, {1.f, 0.5f}, {cx() + 17.5f * h(), markerY + 10.f * h()}, wrapWidth);
}

// An item of two sprites of one frame (or of a frame and its pressed frame) in the batch,
// alone in a menu bound to the view; the batch sprites follow the item's place and scale.
widgets::BatchMenuItem* SettingsScrollView::addItem(engine::SpriteBatchNode* batch, const char* frame,
                                                    Handler handler, engine::Vec2 at, float scale,
                                                    const char* selectedFrame) {
    // Two sprites even for one frame, since each is its own child of the batch.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(selectedFrame ? selectedFrame : frame);
    if (!normal || !selected) return nullptr;
    widgets::BatchMenuItem* item = widgets::BatchMenuItem::create(normal, selected, this, handler, batch);
    if (!item) return nullptr;
    widgets::ScrollMenu* holder = widgets::ScrollMenu::createAtOrigin(item);
    contentLayer->addChild(holder, 6);
    holder->setIsChildFromScrollView(scrollView);
    item->setScale(scale);
    item->setPosition(at);
    // The sprites hang in the batch and not under the item, so they are given the item's place and
    // scale here.
    for (engine::Sprite* sprite : {normalSprite(item), selectedSprite(item)}) {
        if (!sprite) continue;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(at);
        sprite->setScale(scale);
    }
    return item;
}

widgets::BatchMenuItem* SettingsScrollView::addToggle(const ToggleRow& row, float top) {
    // Offsets count down from the section's top: 45 at h = 2 lands 90 units below it.
    const float y = top - row.offset * h();
    addLabel(text(row.textKey) + ":", row.labelSize, {0.f, 0.5f}, {cx() - 90.f * h(), y}, row.wrapWidth);
    widgets::BatchMenuItem* item = addItem(toggleBatch, store().getBool(row.settingsKey) ? kEnabled : kDisabled,
                                           row.handler, {cx() + 70.f * h(), y}, 1.4f);
    // The row names the member that receives the item. It is null when the images are missing, and
    // the frame and tint helpers accept that.
    this->*row.field = item;
    return item;
}

// Found by tag among the batch's children; a null item, a missing batch or a child of another type
// gives null.
engine::Sprite* SettingsScrollView::normalSprite(const widgets::BatchMenuItem* item) const {
    if (!item || !item->getBatch()) return nullptr;
    return dynamic_cast<engine::Sprite*>(item->getBatch()->getChildByTag(item->getNormalImageTag()));
}

engine::Sprite* SettingsScrollView::selectedSprite(const widgets::BatchMenuItem* item) const {
    if (!item || !item->getBatch()) return nullptr;
    return dynamic_cast<engine::Sprite*>(item->getBatch()->getChildByTag(item->getSelectedImageTag()));
}

// Both images change, or a press would show the old state.
void SettingsScrollView::setFrame(const widgets::BatchMenuItem* item, const char* frame) const {
    for (engine::Sprite* sprite : {normalSprite(item), selectedSprite(item)})
        if (sprite) sprite->setSpriteFrame(frame);
}

void SettingsScrollView::setTint(const widgets::BatchMenuItem* item, std::uint8_t shade) const {
    for (engine::Sprite* sprite : {normalSprite(item), selectedSprite(item)})
        if (sprite) sprite->setColor(engine::Color3B{shade, shade, shade});
}

// Unlocking tints with 255, which restores the image's own colours.
void SettingsScrollView::lockItem(widgets::BatchMenuItem* item, std::uint8_t shade, bool locked) const {
    if (!item) return;
    setTint(item, locked ? shade : 255);
    item->setEnabled(!locked);
}

// Reads the value from the store, not from the button, so it flips even when the item is null. The
// return is the new value.
bool SettingsScrollView::flipToggle(const char* key, const widgets::BatchMenuItem* item) const {
    const bool value = !store().getBool(key);
    store().setBool(key, value);
    setFrame(item, value ? kEnabled : kDisabled);
    return value;
}

// The upper mask's visibility is the lock. Before createGameMode has made the mask nothing is
// locked.
bool SettingsScrollView::modeLocked() const { return upperMask && upperMask->isVisible(); }

// --- GAMEMODE ---------------------------------------------------------------------------

float SettingsScrollView::createGameMode(float top) {
    const float x = cx(), u = h();
    addHeader("GAMEMODE", x - 45.f * u, top);
    variantTileOne = addItem(appSheetBatch, "gameVarianteOne.png", &SettingsScrollView::pushGameModeOne,
                             {x - 45.f * u, top - 60.f * u}, 0.63f);
    addLabel("FreeCell*", 10.f, {0.5f, 0.5f}, {x - 60.f * u, top - 94.f * u});
    variantTileTwo = addItem(appSheetBatch, "gameVarianteTwo.png", &SettingsScrollView::pushGameModeTwo,
                             {x + 45.f * u, top - 60.f * u}, 0.63f);
    for (widgets::BatchMenuItem* tile : {variantTileOne, variantTileTwo}) {
        if (!tile) continue;
        tile->setCascadeOpacityEnabled(true);
        tile->setCascadeColorEnabled(true);
    }
    addLabel("Easy*", 10.f, {0.5f, 0.5f}, {x + 30.f * u, top - 94.f * u});
    const bool easy = store().getInt("GameMode") == 2;
    variantFrame = engine::Sprite::createWithSpriteFrameName("selectedFrame.png");
    if (variantFrame) {
        widgets::BatchMenuItem* chosen = easy ? variantTileTwo : variantTileOne;
        if (chosen) variantFrame->setPosition(chosen->getPosition());
        contentLayer->addChild(variantFrame, 6);
    }
    const float rowY = top - 120.f * u;
    // Starts where the other row names start: centred there, a long caption ran off the panel.
    addLabel(text("freecells") + "*:", 13.f, {0.f, 0.5f}, {x - 90.f * u, rowY}, 500.f);
    const int cells = store().getInt("SettingSuits");
    struct Button {
        int count;
        Handler handler;
        widgets::BatchMenuItem* SettingsScrollView::*field;
        float dx;
    };
    // Each entry ties a count to its handler, its member and its distance right of the centre. A
    // stored count other than 1, 2 or 4 leaves all three unselected.
    for (const Button& b : {Button{1, &SettingsScrollView::pushcardsOne, &SettingsScrollView::cardsOneItem, 20.f},
                            Button{2, &SettingsScrollView::pushcardsTwo, &SettingsScrollView::cardsTwoItem, 50.f},
                            Button{4, &SettingsScrollView::pushcardsFour, &SettingsScrollView::cardsFourItem, 80.f}}) {
        widgets::BatchMenuItem* item = addItem(toggleBatch, cells == b.count ? kCellsSelected : kCellsDeselected,
                                               b.handler, {x + b.dx * u, rowY}, 1.4f);
        this->*b.field = item;
        if (!item) continue;
        item->setIsNormalDarkMenu(true);
        if (engine::LabelBMFont* caption =
                widgets::SizedLabel::create(std::to_string(b.count), kBitmapFont, 12.f * u)) {
            const engine::Size size = item->getContentSize();
            caption->setPosition(size.width * 0.5f, size.height * 0.5f);
            caption->setColor(engine::Color3B{255, 255, 255});
            item->addChild(caption, 1);
        }
    }
    // Only after the loop, which creates the buttons to be locked.
    if (easy) lockFreeCellRow(true);
    const float markerY = top - kGameModeHeight * u;
    gameModeMarker = addMarker(markerY);
    addFootnote(markerY, 100.f);

    const engine::Size content = contentLayer->getContentSize();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The longest side in play, so a mask covers the screen in either orientation and the full
    // content.
    const float maskHeight = std::max({win.width, win.height, content.height});
    auto mask = [&](engine::Vec2 anchor, float y) {
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 191}, content.width, maskHeight);
        if (!layer) return layer;
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(anchor);
        layer->setPosition(0.f, y);
        layer->setVisible(false);
        contentLayer->addChild(layer, 200);
        return layer;
    };
    // The upper mask grows up from 5 h above the section's top and the lower one hangs down from 5
    // h above its end, leaving a clear band 160 h high. Order 200 puts both over the merged label
    // at 100.
    upperMask = mask({0.f, 0.f}, top + 5.f * u);
    lowerMask = mask({0.f, 1.f}, markerY + 5.f * u);
    return markerY;
}

// Under Easy the count is fixed at 4, so its three buttons go grey and dead.
void SettingsScrollView::lockFreeCellRow(bool locked) const {
    for (widgets::BatchMenuItem* item : {cardsOneItem, cardsTwoItem, cardsFourItem}) lockItem(item, kLockShade, locked);
}

void SettingsScrollView::selectFreeCells(int count) const {
    if (store().getInt("GameMode") == 2) return;  // the row is locked under Easy
    sound();
    store().setInt("SettingSuits", count);
    // All three are reset, because the one selected before is not remembered.
    setFrame(cardsOneItem, count == 1 ? kCellsSelected : kCellsDeselected);
    setFrame(cardsTwoItem, count == 2 ? kCellsSelected : kCellsDeselected);
    setFrame(cardsFourItem, count == 4 ? kCellsSelected : kCellsDeselected);
    if (game::GameEngine* layer = play()) layer->pushThreeCardMode(count);
}

void SettingsScrollView::pushcardsOne(engine::Ref*) { selectFreeCells(1); }
void SettingsScrollView::pushcardsTwo(engine::Ref*) { selectFreeCells(2); }
void SettingsScrollView::pushcardsFour(engine::Ref*) { selectFreeCells(4); }

void SettingsScrollView::pushGameModeOne(engine::Ref*) {
    sound();
    store().setInt("GameMode", 1);
    if (variantFrame && variantTileOne) variantFrame->setPosition(variantTileOne->getPosition());
    // After Easy the count stays at the 4 stored there; the player's earlier choice is not brought
    // back.
    lockFreeCellRow(false);
    store().setBool("isSpiderette", false);
}

void SettingsScrollView::pushGameModeTwo(engine::Ref* sender) {
    sound();
    // Must precede the GameMode write: selectFreeCells returns at once when GameMode is already 2,
    // and the count would stay as it was.
    pushcardsFour(sender);
    store().setInt("GameMode", 2);
    if (variantFrame && variantTileTwo) variantFrame->setPosition(variantTileTwo->getPosition());
    lockFreeCellRow(true);
    // Settings compares this key with its snapshot at the close, so switching the variant can lead
    // to the new-game question.
    store().setBool("isSpiderette", true);
}

// --- GRAFIK -----------------------------------------------------------------------------

float SettingsScrollView::createGrafik(float top) {
    const float x = cx(), u = h();
    addHeader("GRAFIK", x - 50.f * u, top);
    // The player's own image needs its path; without one the default background shows.
    int background = game::readLook(game::kBackgroundLook);
    // Number and path must both be there; a stored custom number without a path would ask for a
    // mini picture of that number.
    const bool custom = background == game::kCustomBackgroundNumber && !store().getString("BackgroundImage").empty();
    if (background == game::kCustomBackgroundNumber && !custom) background = game::kBackgroundLook.fallback;
    // The frame names are put together from the stored look, such as cardFacePreview_2.png for
    // look 2, hence a string and not a pointer.
    struct Preview {
        const char* textKey;
        float wrap;
        float offset;
        std::string frame;
        float scale;
        engine::Sprite* SettingsScrollView::*field;
    };
    const Preview previews[] = {
        {"background", 0.f, 45.f,
         custom ? std::string("customBackground.png") : "BackgroundMini_" + std::to_string(background) + ".png", 0.793f,
         &SettingsScrollView::backgroundPreview},
        {"cardback", 105.f, 85.f, "cardBackPreview_" + std::to_string(game::readLook(game::kCardBackLook)) + ".png",
         0.65f, &SettingsScrollView::cardBackPreview},
        {"cardface", 105.f, 125.f, "cardFacePreview_" + std::to_string(game::readLook(game::kCardFaceLook)) + ".png",
         0.65f, &SettingsScrollView::cardFacePreview},
    };
    for (const Preview& p : previews) {
        const float y = top - p.offset * u;
        addLabel(text(p.textKey) + ":", 13.f, {0.f, 0.5f}, {x - 90.f * u, y}, p.wrap);
        // Drawn at 7 over the preview at 6, so the frame lies on top of the picture.
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("backgroundFrame.png")) {
            frame->setScale(0.65f);
            frame->setPosition(x + 40.f * u, y);
            contentLayer->addChild(frame, 7);
        }
        engine::Sprite* preview = engine::Sprite::createWithSpriteFrameName(p.frame);
        this->*p.field = preview;
        if (!preview) continue;
        preview->setScale(p.scale);
        preview->setPosition(x + 40.f * u, y);
        contentLayer->addChild(preview, 6);
    }
    if (cardFacePreview) cardFacePreview->setTag(kCardFacePreviewTag);
    addPickerOpeners(top);

    // Rows that leave out label size and wrap width take the defaults of ToggleRow. The offsets
    // step by 30 h.
    const ToggleRow rows[] = {
        {"bar", "SettingBar", &SettingsScrollView::pushBar, &SettingsScrollView::barToggle, 165.f},
        {"Lefty", "SettingLeft", &SettingsScrollView::pushLefti, &SettingsScrollView::leftyToggle, 195.f, 13.f, 100.f},
        {"points", "SettingPointsEnabled", &SettingsScrollView::pushPoints, &SettingsScrollView::pointsToggle, 225.f,
         13.f, 200.f},
        {"parallax", "SettingParallax", &SettingsScrollView::pushParallax, &SettingsScrollView::parallaxToggle, 255.f,
         13.f, 250.f},
    };
    for (const ToggleRow& row : rows) addToggle(row, top);
    // The Animation row's label is the same word in every language.
    const float animationY = top - 285.f * u;
    addLabel("Animation", 13.f, {0.f, 0.5f}, {x - 90.f * u, animationY});
    animationToggle = addItem(toggleBatch, store().getBool("SettingAnimation") ? kEnabled : kDisabled,
                              &SettingsScrollView::pushAnimation, {x + 70.f * u, animationY}, 1.4f);
    // Both rows look inactive, but only the bar toggle is disabled; the parallax toggle still
    // takes taps.
    for (widgets::BatchMenuItem* inert : {barToggle, parallaxToggle}) {
        if (!inert) continue;
        inert->setIsNormalDarkMenu(true);
        setTint(inert, kInertShade);
    }
    if (barToggle) barToggle->setEnabled(false);
    const float markerY = top - kGrafikHeight * u;
    grafikMarker = addMarker(markerY);
    return markerY;
}

void SettingsScrollView::pushLefti(engine::Ref*) {
    // Refused while the page waits for a game-mode choice: by the masks or by newGameMode, which
    // init also sets from the store before the masks show.
    if (modeLocked() || newGameMode) return;
    sound();
    flipToggle("SettingLeft", leftyToggle);
    const bool value = store().getBool("SettingLeft");
    if (game::GameEngine* layer = play()) layer->pushLeftHand(value);
    if (scene::MenuController* m = menu()) m->pushLeftHand(value);
}

void SettingsScrollView::pushPoints(engine::Ref*) {
    if (modeLocked() || newGameMode) return;
    sound();
    flipToggle("SettingPointsEnabled", pointsToggle);
    if (scene::MenuController* m = menu()) m->pushPoints(store().getBool("SettingPointsEnabled"));
}

void SettingsScrollView::pushAnimation(engine::Ref*) {
    if (modeLocked() || newGameMode) return;
    sound();
    flipToggle("SettingAnimation", animationToggle);
    if (game::GameEngine* layer = play()) layer->pushAnimation(store().getBool("SettingAnimation"));
}

// --- GENERAL ----------------------------------------------------------------------------

float SettingsScrollView::createGeneral(float top) {
    const float x = cx(), u = h();
    addHeader("GENERAL", x - 55.f * u, top);
    // Split in two lists because the Orientation row, with its three buttons, stands between them
    // at 165.
    const ToggleRow before[] = {
        {"Sound", "SettingSound", &SettingsScrollView::pushSound, &SettingsScrollView::soundToggle, 45.f},
        {"autoComplete", "SettingAutoComplete", &SettingsScrollView::pushAutoComplete,
         &SettingsScrollView::autoCompleteToggle, 75.f, 11.5f, 200.f},
        {"AutoHint", "SettingAutoHint", &SettingsScrollView::pushAutoHint, &SettingsScrollView::autoHintToggle, 105.f,
         13.f, 180.f},
        {"TapToMove", "SettingTapToMove", &SettingsScrollView::pushTapToMove, &SettingsScrollView::tapToMoveToggle,
         135.f, 13.f, 140.f},
    };
    for (const ToggleRow& row : before) addToggle(row, top);

    const float y = top - 165.f * u;
    addLabel(text("Orientation") + ":", 13.f, {0.f, 0.5f}, {x - 90.f * u, y});
    // Stored values: 0 auto, 1 landscape, 2 portrait. Another value leaves all three buttons with
    // their disabled images.
    const int orientation = store().getInt("SettingOrientation");
    orientationPortraitButton =
        addItem(toggleBatch, orientation == 2 ? "portraitEnabledButton.png" : "portraitDisabledButton.png",
                &SettingsScrollView::pushOrientationPortrait, {x + 20.f * u, y}, 1.4f);
    orientationLandscapeButton =
        addItem(toggleBatch, orientation == 1 ? "landscapeEnabledButton.png" : "landscapeDisabledButton.png",
                &SettingsScrollView::pushOrientationLandscape, {x + 50.f * u, y}, 1.4f);
    orientationAutoButton = addItem(toggleBatch, orientation == 0 ? "autoEnabledButton.png" : "autoDisabledButton.png",
                                    &SettingsScrollView::pushOrientationAuto, {x + 80.f * u, y}, 1.4f);

    const ToggleRow after[] = {
        {"localNot", "SettingLocalNoti", &SettingsScrollView::pushLocalNotification,
         &SettingsScrollView::localNotToggle, 195.f, 13.f, 300.f},
        {"expandetLabel", "SettingExpandetHint", &SettingsScrollView::pushexpandetButton,
         &SettingsScrollView::expandedHintToggle, 225.f, 13.f, 250.f},
        {"darkenRow", "SettingDarkenRow", &SettingsScrollView::pushedarkenRowButton,
         &SettingsScrollView::darkenRowToggle, 255.f},
        {"showMoves", "SettingShowMoves", &SettingsScrollView::pusheShowMoves, &SettingsScrollView::showMovesToggle,
         285.f},
    };
    for (const ToggleRow& row : after) addToggle(row, top);
    // The section ends 35 h under its last row, which leaves room for the footnote 10 h above the
    // marker.
    const float markerY = top - kGeneralHeight * u;
    generalMarker = addMarker(markerY);
    addFootnote(markerY, 250.f);
    return markerY;
}

void SettingsScrollView::pushSound(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    const bool on = flipToggle("SettingSound", soundToggle);
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    CkSound* music = application ? application->music : nullptr;
    if (!music) return;
    music->stop();
    if (on) {
        // A count of -1 loops without end. The volume has to be raised again, because switching
        // off left it at 0.
        music->setLoopCount(-1);
        music->play();
        music->setVolume(0.5f);
    } else {
        music->setVolume(0.f);
    }
}

void SettingsScrollView::pushAutoComplete(engine::Ref*) {
    if (modeLocked() || store().getInt("GameMode") == 2) return;
    sound();
    flipToggle("SettingAutoComplete", autoCompleteToggle);
    if (game::GameEngine* layer = play()) layer->pushAutoComplete();
}

void SettingsScrollView::pushedarkenRowButton(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    flipToggle("SettingDarkenRow", darkenRowToggle);
    if (game::GameEngine* layer = play()) layer->pushDarkenRow();
}

void SettingsScrollView::pushAutoHint(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    flipToggle("SettingAutoHint", autoHintToggle);
    if (game::GameEngine* layer = play()) layer->pushAutoHint();
}

void SettingsScrollView::pushTapToMove(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    const bool value = flipToggle("SettingTapToMove", tapToMoveToggle);
    if (game::GameEngine* layer = play()) layer->pushTapToMove(value);
}

void SettingsScrollView::pushexpandetButton(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    const bool value = flipToggle("SettingExpandetHint", expandedHintToggle);
    if (game::GameEngine* layer = play()) layer->pushExpandetHint(value);
}

void SettingsScrollView::pusheShowMoves(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    flipToggle("SettingShowMoves", showMovesToggle);
    if (game::GameEngine* layer = play()) layer->pushShowMoves();
}

void SettingsScrollView::pushLocalNotification(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    // Switching notifications on clears doNotAgain; switching them off leaves it alone.
    if (flipToggle("SettingLocalNoti", localNotToggle)) store().setBool("doNotAgain", false);
}

// The chosen button's own images show it enabled, the other two disabled.
void SettingsScrollView::setOrientation(int stored, int allowed, bool relayout) {
    if (modeLocked()) return;
    sound();
    store().setInt("SettingOrientation", stored);
    app::JNIMethods::setOrientationsAllowed(allowed);
    // Gives the item new images instead of reframing the old ones; each setter gets a sprite of
    // its own, as a node has one parent.
    auto reframe = [](widgets::BatchMenuItem* item, const std::string& frame) {
        if (!item) return;
        item->setNormalImage(engine::Sprite::createWithSpriteFrameName(frame));
        item->setSelectedImage(engine::Sprite::createWithSpriteFrameName(frame));
    };
    reframe(orientationPortraitButton, stored == 2 ? "portraitEnabledButton.png" : "portraitDisabledButton.png");
    reframe(orientationLandscapeButton, stored == 1 ? "landscapeEnabledButton.png" : "landscapeDisabledButton.png");
    reframe(orientationAutoButton, stored == 0 ? "autoEnabledButton.png" : "autoDisabledButton.png");
    // The layout is redone 0.1 s after the request and not at once. Auto passes false and starts
    // no relayout from here.
    if (relayout)
        runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                           engine::CallFunc::create(this, &SettingsScrollView::orientationCallFunc)));
}

// The stored number and the one sent to the activity differ: portrait is 2 in the store and 1
// there, landscape 1 and 2.
void SettingsScrollView::pushOrientationAuto(engine::Ref*) { setOrientation(0, 0, false); }
void SettingsScrollView::pushOrientationPortrait(engine::Ref*) { setOrientation(2, 1, true); }
void SettingsScrollView::pushOrientationLandscape(engine::Ref*) { setOrientation(1, 2, true); }

void SettingsScrollView::orientationCallFunc() {
    if (scene::MenuController* m = menu()) m->updateRotationNew(1, 1);
}

// --- the shared label -------------------------------------------------------------------

void SettingsScrollView::mergeRowLabels() {
    mergedLabel = engine::LabelBMFont::create("", kBitmapFont);
    // Without the shared label the rows keep their own labels and rowLabels_ stays filled.
    if (!mergedLabel) return;
    for (engine::LabelBMFont* label : rowLabels_) widgets::mergeGlyphs(label, mergedLabel);
    rowLabels_.clear();
    // Order 100 is above the items' menus at 6 and below the masks at 200, so the names darken
    // with the rest.
    contentLayer->addChild(mergedLabel, 100);
}

// --- open, close, layout ----------------------------------------------------------------

void SettingsScrollView::showPage(bool shown) {
    setVisible(shown);
    scrollView->setVisible(shown);
    // Scrolling stays off under the mode masks, which hold the page at one place, and behind an
    // open picker page.
    scrollView->setTouchEnabled(shown && !modeLocked() && !pickerPage);
}

void SettingsScrollView::showModeMasks(bool shown) {
    if (upperMask) upperMask->setVisible(shown);
    if (lowerMask) lowerMask->setVisible(shown);
    newGameMode = shown ? 1 : 0;
    if (shown) {
        scrollView->setTouchEnabled(false);
        // Puts the section's top at the view's top. With a view 600 high and gameModeTop_ 2000 the
        // offset is -1400, and 2000 - 1400 = 600.
        scrollView->setContentOffset({0.f, scrollView->getViewSize().height - gameModeTop_}, false);
    } else if (isVisible()) {
        // Only a visible page may scroll: Settings hides the page first and then takes the masks
        // off.
        scrollView->setTouchEnabled(true);
    }
}

// --- the tutorial -----------------------------------------------------------------------

void SettingsScrollView::hideChildrenOf(engine::Node* parent) {
    if (!parent) return;
    for (engine::Node* child : parent->getChildren()) {
        // The old visibility is noted before the child is hidden, so nodes that were hidden
        // already stay so after the tutorial.
        kept_.push_back({child, child->isVisible()});
        child->setVisible(false);
    }
}

void SettingsScrollView::setvisibileChildren(bool visible) {
    if (!visible) {
        if (hidden_) return;  // hidden already: keep the first visibilities
        kept_.clear();
        hideChildrenOf(this);
        if (scene::MenuController* m = menu()) {
            if (m->playLayer) hideChildrenOf(m->playLayer);
            hideChildrenOf(m);
        }
        hidden_ = true;
    } else {
        // A node without a parent was removed in the meantime and is passed over.
        for (const KeptVisibility& entry : kept_)
            if (entry.node->getParent()) entry.node->setVisible(entry.visible);
        kept_.clear();
        hidden_ = false;
    }
    if (scrollView) scrollView->setVisible(visible);
}

void SettingsScrollView::cleanup() {
    // The notes are dropped without being applied, and hidden_ is reset with them, so that a later
    // hide starts afresh.
    kept_.clear();
    hidden_ = false;
    Layer::cleanup();
}

void SettingsScrollView::pushTutorial(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    scene::MenuController* m = menu();
    if (!m) return;
    screens::Tutorial* tutorial = screens::Tutorial::createLayer();
    if (!tutorial) return;  // none made: the page stays as it is
    if (scrollView) scrollView->setTouchEnabled(false);
    // Hide first, then add: the menu controller's children are hidden too, and the tutorial would
    // be among them.
    setvisibileChildren(false);
    m->addChild(tutorial, 1000);
}

void SettingsScrollView::scrollToTop() {
    const float content = contentLayer->getContentSize().height;
    // Content 2800 high in a view of 600 gets the offset -2200, which brings its top edge to the
    // view's top.
    scrollView->setContentOffset({0.f, -(content - scrollView->getViewSize().height)}, false);
}

// The view fills the panel from above the close button to below the header, on screen.
void SettingsScrollView::updateRotationNew(int, int) {
    const scene::MenuController* m = menu();
    if (!m || !m->layoutReady) return;
    closeSubPageAtOnce();
    const engine::Node* panel = getParent();
    // The divisions below need a positive scale, so a missing or zero one counts as 1.
    const float s = panel && panel->getScale() > 0.f ? panel->getScale() : 1.f;
    const float ph = panel ? panel->getContentSize().height : 0.f;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float bottom = ph * 0.5f - win.height * 0.5f / s;  // the screen's bottom in panel units
    setPosition(0.f, bottom);
    // A window 600 high at scale 0.6 is 1000 panel units; less 120 for h = 1, the view gets 880.
    // It never falls below 1.
    const float viewHeight = std::max(win.height / s - (kViewBottom + kViewTopInset) * h(), 1.f);
    scrollView->setPosition(0.f, kViewBottom * h());
    scrollView->setViewSize({pw_, viewHeight});
    // After setViewSize, whose height scrollToTop reads. Without the flag the player's place in
    // the page is kept.
    if (relayoutPending) scrollToTop();
    // A pending mode change overrides the scroll to the top and shows GAMEMODE, the one section
    // left clear by the masks.
    if (store().getBool("startAnewGameAfterSetting"))
        scrollView->setContentOffset({0.f, viewHeight - gameModeTop_}, false);
    relayoutPending = 0;
}

// --- scroll bar -------------------------------------------------------------------------

// The bar shows while the content moves and fades out when it rests; it stands at the
// view's top with the top of the content shown and at its bottom with the end shown.
void SettingsScrollView::updateScrollBarPosition(float) {
    if (!scrollBar) return;
    float o = scrollBar->getOpacity();
    if (scrollView->dragging || scrollView->decelerating) {
        if (o <= 0.f) o = 17.f;
        o = 229.f;
    } else if (o > 0.f) {
        // Cut down to a whole number and held at 0, since a negative value has no place in the
        // uint8 opacity below.
        o = std::max(static_cast<float>(static_cast<int>(o - kScrollBarStep)), 0.f);
    }
    scrollBar->setOpacity(static_cast<std::uint8_t>(o));
    const float lowest = scrollView->minContainerOffset().y;  // the top of the content shown
    const float y = std::round(contentLayer->getPositionY());
    // 0 at the top of the content, 1 at its end: lowest -2000 and y -500 give 1500 / 2000 = 0.75.
    // Content that fits the view gives 0 and no division by zero.
    const float travelled = lowest < 0.f ? std::clamp((y - lowest) / -lowest, 0.f, 1.f) : 0.f;
    const float viewHeight = scrollView->getViewSize().height;
    // Half of the 40 h given to the bar in init; the two must change together.
    const float barHalf = 20.f * h();
    // The bar's centre stays half its length inside both ends. With a view of 600 and h = 1: 600 -
    // 20 - 0.75 * 560 = 160.
    const float inView = viewHeight - barHalf - travelled * std::max(viewHeight - 2.f * barHalf, 0.f);
    // The bar is a child of the moving content, so the content's own shift is taken out: 160 + 500
    // = 660 there appears at 160.
    scrollBar->setPositionY(inView - y);
}

// --- clip -------------------------------------------------------------------------------

// Where the view rests: a sliding page keeps the panel's clip.
engine::Rect SettingsScrollView::clipRect() const {
    const engine::Size size = scrollView->getViewSize();
    engine::Rect rect = scrollView->nodeToWorldTransform().applyToRect({0.f, 0.f, size.width, size.height});
    const engine::Vec2 at = getPosition();
    const engine::AffineTransform parentWorld =
        getParent() ? getParent()->nodeToWorldTransform() : engine::AffineTransform::identity();
    // Takes the page's own x out of the rectangle. With the page at x = -300 under a scale of 0.6
    // the rectangle moves back by 180, so the clip stays on the panel while the content slides
    // through it.
    rect.origin = rect.origin + (parentWorld.apply({0.f, at.y}) - parentWorld.apply(at));
    return rect;
}

void SettingsScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) {
    if (!isVisible()) return;
    // begin and end must pair up, so a hidden page returns before begin. The rectangle is worked
    // out on each visit and so follows the layout.
    clip_.begin(clipRect());
    Layer::visit(renderer, parentWorld);
    clip_.end();
}

}  // namespace settings
