/*
 * Builds the settings frame's nodes once, then shows and hides them, and decides at the close
 * whether a new game follows. Opening stores a snapshot of the variant keys and the input state it
 * is about to switch off; closing puts the input back, and applyNewGameRules compares the keys
 * with the snapshot. The close entries share closeIfOpen and differ in what they do around it. A
 * frameState other than 0 means a sub-page is up, and then the close button goes back instead. The
 * nodes get their places in updateRotationNew, once the menu controller reports layoutReady.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <string>

#include "app/CardGameApp.h"
#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "settings/SettingsScrollView.h"
#include "widgets/ScrollMenu.h"
#include "widgets/ScrollView.h"

namespace settings {
namespace {

constexpr const char* kTitleFont = "arial.ttf";
constexpr const char* kTextFont = "Arial.ttf";
constexpr const char* kPanelFrame = "playBG.png";

// Not owned: set by init and cleared by the destructor, so it can be null.
Settings* g_instance = nullptr;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }
std::string text(const char* key) { return app::LocalizedString::create(key); }

// A black copy of the label under it, offset down and left.
engine::LabelTTF* addShadow(engine::LabelTTF* label, const char* font, float size, float h) {
    engine::LabelTTF* shadow = engine::LabelTTF::create(label->getString(), font, size);
    shadow->setColor(engine::Color3B{0, 0, 0});
    shadow->setOpacity(114);
    shadow->setAnchorPoint({0.f, 0.f});
    // The child's origin is the label's lower-left corner, so with this anchor the copy lies
    // exactly behind the text before the offset. At h = 2 that offset is -1.1 and -2.5.
    shadow->setPosition(-0.55f * h, -1.25f * h);
    label->addChild(shadow, -1);
    return shadow;
}

// An item of two sprites of one frame, alone in a press-tint menu at the panel's origin.
template <class Handler>
engine::MenuItemSprite* addButton(engine::Node* parent, int z, const char* frame, Settings* target, Handler handler) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives no button at all; the callers test for null.
    if (!normal || !selected) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, target, handler);
    parent->addChild(widgets::ScrollMenu::createAtOrigin(item), z);
    return item;
}

engine::Sprite* addSeparator(engine::Node* parent) {
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("trennlinie.png");
    if (!line) return nullptr;
    line->setScaleX(0.67f);
    line->setScaleY(0.5f);
    line->setOpacity(127);
    parent->addChild(line, 6);
    return line;
}

// Null for a state without a title of its own; setLabels then leaves the title as it is.
const char* subPageTitleKey(int state) {
    switch (state) {
        case 1: return "backgroundchoose";
        case 2: return "cardBchoose";
        case 3: return "cardchoose";
        case 4: return "aboutchoose";
        default: return nullptr;
    }
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

Settings* Settings::createLayer() {
    if (Settings* made = Factory::make()) return made;
    return engine::initAutoreleased(new Settings());
}

Settings* Settings::sharedInstance() { return g_instance; }

Settings::~Settings() {
    // A newer frame may have taken the pointer over by now; its entry must stay.
    if (g_instance == this) g_instance = nullptr;
}

bool Settings::init() {
    if (!Layer::init()) return false;
    frameState = 0;
    readDesignSize();
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    tallScreen = application && application->aspectRatio >= 2.f ? 1 : 0;
    panel = nullptr;
    openFlag = 0;
    g_instance = this;
    hdFactor = store().getBool("isHD") ? 2 : 1;
    return true;
}

void Settings::readDesignSize() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    designWidth = win.width;
    designHeight = win.height;
}

void Settings::snapshotVariant() {
    store().setInt("SettingSuitsTemp", store().getInt("SettingSuits"));
    store().setBool("isSpideretteTemp", store().getBool("isSpiderette"));
}

void Settings::openSettigs() {
    // The panel doubles as the mark that the nodes exist: a second call does nothing.
    if (panel) return;
    readDesignSize();
    snapshotVariant();
    frameState = 0;
    panel = engine::Sprite::createWithSpriteFrameName(kPanelFrame);
    if (!panel) return;  // no panel image: a frame that never shows
    if (hdFactor == 1) panel->setScale(0.6f);
    addChild(panel, 10);
    panel->setOpacity(255);
    // The bounding box includes the scale, so the panel's left edge meets the screen's left edge
    // at either size.
    panel->setPosition(panel->getBoundingBox().size.width * 0.5f, designHeight * 0.5f);
    buildBackdrop();
    buildHeader();
    page = SettingsScrollView::createLayer();
    if (page) panel->addChild(page, 1);
    buildFooter();
    buildCloseButtons();
    // A second panel image spanning -p.width to 0, just left of the panel, covers whatever sticks
    // out on that side of the page.
    leftMask = engine::Sprite::createWithSpriteFrameName(kPanelFrame);
    if (leftMask) {
        const engine::Size p = panel->getContentSize();
        leftMask->setPosition(-p.width * 0.5f, p.height * 0.5f);
        leftMask->setOpacity(255);
        panel->addChild(leftMask, 10);
    }
    if (scene::MenuController* menu = scene::MenuController::sharedInstance())
        menu->startButtonEffect(closeXButton, 0.3f);
    // The arguments are not read. Before layoutReady this call returns early and the nodes wait
    // for a later layout.
    updateRotationNew(1, 1);
}

// The dark item right of the panel; its size follows the layout.
void Settings::buildBackdrop() {
    backdrop = addButton(panel, -1, "BackBlackButton.png", this, &Settings::pushCloseSettingsBig);
    if (!backdrop) return;
    backdrop->setCascadeOpacityEnabled(true);
    for (engine::Node* image : {backdrop->getNormalImage(), backdrop->getSelectedImage()})
        if (image) image->setOpacity(153);
    // Scaled from its lower-left corner, the item grows right and up, away from the panel.
    backdrop->setAnchorPoint({0.f, 0.f});
    backdrop->setPosition(panel->getContentSize().width, 0.f);
}

void Settings::buildHeader() {
    const float h = static_cast<float>(hdFactor);
    headerBar = engine::Sprite::createWithSpriteFrameName("HeaderBackgroundStat.png");
    if (headerBar) {
        headerBar->setScaleX(0.82f);
        headerBar->setScaleY(0.79f);
        panel->addChild(headerBar, 1);
    }
    titleLabel = engine::LabelTTF::create(text("settingsB"), kTitleFont, 25.f * h);
    titleLabel->setColor(engine::Color3B{255, 255, 255});
    panel->addChild(titleLabel, 1);
    titleShadow = addShadow(titleLabel, kTitleFont, 25.f * h, h);
    topSeparator = addSeparator(panel);
    if (topSeparator) topSeparator->setVisible(false);
}

void Settings::buildFooter() {
    const float h = static_cast<float>(hdFactor);
    bottomSeparator = addSeparator(panel);
    seeMoreLabel = engine::LabelTTF::create(text("seemore"), kTextFont, 9.5f * h);
    // Anchored at its right end, so a longer translation grows to the left, away from the panel's
    // edge.
    seeMoreLabel->setAnchorPoint({1.f, 0.5f});
    seeMoreLabel->setOpacity(191);
    panel->addChild(seeMoreLabel, 6);
    // One round takes 1.8 s and ends at 191, the opacity set above, so the repeats join without a
    // jump.
    seeMoreLabel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::FadeTo::create(0.9f, 127), 2.f),
                                 engine::EaseInOut::create(engine::FadeTo::create(0.9f, 191), 2.f))));
}

void Settings::buildCloseButtons() {
    const float h = static_cast<float>(hdFactor);
    closeButton = addButton(panel, 6, "ButtonBackgroundRedSmall.png", this, &Settings::pushCloseSettings);
    const bool pendingMode = store().getBool("startAnewGameAfterSetting");
    if (pendingMode) store().setInt("SettingSuitsTemp", kNoQuestion);
    // Made with or without the button image, because setLabels uses the label unchecked.
    closeLabel = engine::LabelTTF::create(text(pendingMode ? "play" : "close"), kTextFont, 22.f * h);
    closeLabel->setColor(engine::Color3B{255, 255, 255});
    if (closeButton) {
        closeButton->setScale(0.87f);
        const engine::Size size = closeButton->getContentSize();
        closeLabel->setPosition(size.width * 0.5f, size.height * 0.5f + 2.f * h);
        closeButton->addChild(closeLabel, 1);
    } else {
        panel->addChild(closeLabel, 6);
    }
    closeShadow = addShadow(closeLabel, kTextFont, 22.f * h, h);
    // Order 100 keeps the cross above the left mask at 10.
    closeXButton = addButton(panel, 100, "ButtonCloseX.png", this, &Settings::pushCloseSettings);
    if (closeXButton) closeXButton->setScale(1.1f);
}

// --- open and close ---------------------------------------------------------------------

void Settings::showSettings(bool open) {
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    game::GameEngine* play = game::GameEngine::sharedInstance();
    if (open) {
        snapshotVariant();
        if (panel) panel->runAction(engine::FadeTo::create(0.2f, 255));
        if (page) page->showPage(true);
        setVisible(true);
        // Only a closed frame records the input state. A second open would record the values
        // already switched off here, and the close would then leave the game without input.
        if (!openFlag) {
            saved_ = {};
            if (menu) {
                saved_.menuTouch = menu->isTouchEnabled();
                if (menu->hideButton) saved_.hideButton = menu->hideButton->isEnabled();
                if (menu->playButton) saved_.playButton = menu->playButton->isEnabled();
            }
            if (play) {
                saved_.playTouch = play->isTouchEnabled();
                saved_.playInput = play->inputEnabled;
            }
        }
        if (menu) {
            menu->setTouchEnabled(false);
            if (menu->hideButton) menu->hideButton->setEnabled(false);
            if (menu->playButton) menu->playButton->setEnabled(false);
        }
        if (play) {
            play->inputEnabled = false;
            play->setTouchEnabled(false);
        }
        openFlag = 1;
        // After showPage, which may turn scrolling on; the masks turn it off again.
        if (page && store().getBool("startAnewGameAfterSetting")) page->showModeMasks(true);
        return;
    }
    if (panel) panel->runAction(engine::FadeTo::create(0.15f, 0));
    if (page) {
        // The page is hidden first: showModeMasks(false) turns scrolling on for a visible page.
        page->showPage(false);
        page->showModeMasks(false);
    }
    setVisible(false);
    // On a frame that is already closed saved_ is out of date, and the current input state must
    // stand.
    if (openFlag) {
        if (menu) {
            menu->setTouchEnabled(saved_.menuTouch);
            if (menu->playButton) menu->playButton->setEnabled(saved_.playButton);
            if (menu->hideButton) menu->hideButton->setEnabled(saved_.hideButton);
        }
        if (play) {
            play->inputEnabled = saved_.playInput;
            play->setTouchEnabled(saved_.playTouch);
        }
    }
    // Cleared last, since the restore above depends on it.
    openFlag = 0;
}

bool Settings::closeIfOpen(bool toggleBar) {
    if (!openFlag) return false;
    if (toggleBar) {
        if (scene::MenuController* menu = scene::MenuController::sharedInstance()) menu->pushHide(this);
    }
    if (panel) panel->setOpacity(252);
    showSettings(false);
    return true;
}

void Settings::pushCloseSettings(engine::Ref*) {
    if (!panel) return;
    sound("Button");
    // On a sub-page this press only goes back; the frame stays open and the next press closes it.
    if (frameState != 0) {
        if (page) page->pushBack(this);
        return;
    }
    app::JNIMethods::hideAd();
    closeIfOpen(true);
    applyNewGameRules();
}

// Handles a pending game-mode change first and returns; only without one does it compare the
// variant with the snapshot. With 4 free cells at the open and 2 now, the dialog appears; with 4
// and 4 and the same isSpiderette nothing happens.
void Settings::applyNewGameRules() {
    if (store().getBool("startAnewGameAfterSetting")) {
        // Cleared before pushNewGame, so a close started from there finds no pending change and
        // deals no second game.
        store().setBool("startAnewGameAfterSetting", false);
        if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
            menu->modeChangePending = 0;
            menu->pushNewGame(this);
        }
        return;
    }
    if (store().getInt("SettingSuits") == store().getInt("SettingSuitsTemp") &&
        store().getBool("isSpiderette") == store().getBool("isSpideretteTemp"))
        return;
    if (store().getInt("SettingSuitsTemp") == kNoQuestion) return;
    app::JNIMethods::setNewGame(1);
    // The strings from text() live until the call ends, so the pointers are good only that long.
    app::JNIMethods::showDialogJNI(text("AlertHeadSettings").c_str(), text("AlertBodySettings").c_str(),
                                   text("AlertYes").c_str(), text("AlertNo").c_str());
}

void Settings::pushCloseSettingsBig(engine::Ref* sender) {
    if (frameState == 0) pushCloseSettings(sender);
}

// Deals for a pending mode change like applyNewGameRules, but ignores a changed free-cell count or
// variant.
void Settings::pushCloseSettingsFast(engine::Ref*) {
    app::JNIMethods::hideAd();
    if (!panel) return;
    closeIfOpen(true);
    if (store().getBool("startAnewGameAfterSetting")) {
        store().setBool("startAnewGameAfterSetting", false);
        if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
            menu->modeChangePending = 0;
            menu->pushNewGame(this);
        }
    }
}

void Settings::pushCloseFast() {
    app::JNIMethods::hideAd();
    if (panel) closeIfOpen(false);
}

// While frameState is not 0 pushCloseSettings would only go back, so the sub-page has to be gone
// before it runs.
void Settings::closeBeforeDeal() {
    if (frameState != 0 && page) page->closeSubPageAtOnce();
    pushCloseSettings(this);
}

// --- states and layout ------------------------------------------------------------------

void Settings::setLabels(const char* titleKey, const char* closeKey) {
    if (titleKey) titleLabel->setString(text(titleKey));
    closeLabel->setString(text(closeKey));
    // The shadows are separate labels and keep their old text unless it is copied after each
    // change.
    titleShadow->setString(titleLabel->getString());
    closeShadow->setString(closeLabel->getString());
}

// State 2, for example, titles the frame with cardBchoose, turns the close caption into back and
// hides the hint and lower separator.
void Settings::setState(int state) {
    if (!panel) return;
    frameState = state;
    const bool main = state == 0;
    setLabels(main ? "settingsB" : subPageTitleKey(state), main ? "close" : "back");
    if (seeMoreLabel) seeMoreLabel->setVisible(main);
    if (bottomSeparator) bottomSeparator->setVisible(main);
    if (main) return;
    // The casts give the list one element type; the pointers differ in class.
    for (engine::Node* node : {static_cast<engine::Node*>(closeButton), static_cast<engine::Node*>(titleLabel),
                               static_cast<engine::Node*>(headerBar)}) {
        if (!node) continue;
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(0.5f));
    }
    if (scene::MenuController* menu = scene::MenuController::sharedInstance())
        menu->startButtonEffect(closeButton, 0.25f);
}

// Header at the top of the screen, close cross right of it on the backdrop.
void Settings::placeHeader() {
    const float h = static_cast<float>(hdFactor);
    const float s = panel->getScale();
    const engine::Size p = panel->getContentSize();
    // The panel is centred on the screen, so half the screen is added to the panel's middle, in
    // unscaled units. With p.height 900, designHeight 600 and s 0.6: 450 + 500 = 950.
    const float top = p.height * 0.5f + designHeight * 0.5f / s;  // the screen's top in panel units
    if (headerBar) headerBar->setPosition(p.width * 0.5f - 13.f * h, top - 21.f * h);
    titleLabel->setPosition(p.width * 0.5f, top - 20.f * h);
    if (topSeparator) topSeparator->setPosition(p.width * 0.5f, top - 39.5f * h);
    if (closeXButton) closeXButton->setPosition(p.width + 35.f * h, top - 40.f * h);
}

// Close button, separator and hint at the bottom of the screen; the backdrop covers the
// screen right of the panel.
void Settings::placeFooter() {
    const float h = static_cast<float>(hdFactor);
    const float s = panel->getScale();
    const engine::Size p = panel->getContentSize();
    // With the same numbers 450 - 500 = -50: the screen's bottom lies below the panel image.
    const float bottom = p.height * 0.5f - designHeight * 0.5f / s;  // the screen's bottom in panel units
    if (closeButton) closeButton->setPosition(p.width * 0.5f, bottom + 30.f * h);
    if (bottomSeparator) bottomSeparator->setPosition(p.width * 0.5f, bottom + 60.f * h);
    if (seeMoreLabel) seeMoreLabel->setPosition(p.width - 5.f * h, bottom + 52.f * h);
    if (backdrop) {
        const engine::Size b = backdrop->getContentSize();
        // With designWidth 900, s 0.6 and p.width 500 the backdrop is 1500 - 500 = 1000 wide. A
        // panel wider than the screen gives a negative value, and the 1 below keeps the scale
        // positive.
        const float right = designWidth / s - p.width;
        backdrop->setPosition(p.width, bottom);
        if (b.width > 0.f && b.height > 0.f) {
            backdrop->setScaleX(std::max(right, 1.f) / b.width);
            backdrop->setScaleY(designHeight / s / b.height);
        }
    }
}

void Settings::updateRotationNew(int, int) {
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu || !menu->layoutReady) return;
    // Read anew each time, because a rotation swaps width and height.
    readDesignSize();
    if (!panel || !page) return;
    panel->setPosition(panel->getBoundingBox().size.width * 0.5f, designHeight * 0.5f);
    placeHeader();
    placeFooter();
    page->updateRotationNew(1, 1);
    panel->setOpacity(255);
}

}  // namespace settings
