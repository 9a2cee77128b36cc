/*
 * Builds the statistics popup once, parked below the screen, and afterwards only moves, shows and
 * hides it. init makes the panel and its children, openStatistik adds the scrolling page, and
 * showStatistik then switches the panel, the page and the main scene's input together. The delete
 * button gives way to a yes/no pair; both answers end in sureNo, which rebuilds the page from the
 * stored values. Positions come from placeElements, which updateRotationNew runs again on a
 * relayout before adding its corrections for the smaller resolution. If the panel image is
 * missing, the panel stays null and the entry points return early.
 */
#include "screens/Statistik.h"

#include <utility>
#include <vector>

#include "app/CardGameApp.h"
#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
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
#include "screens/StatistikScrollView.h"
#include "widgets/ScrollMenu.h"
#include "widgets/ScrollView.h"

namespace screens {
namespace {

constexpr const char* kTrueTypeFont = "arial.ttf";

// Does not own the screen. init sets it and the destructor clears it.
Statistik* g_instance = nullptr;

void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

// The language table's text, shown as plain text.
std::string text(const char* key) { return app::LocalizedString::create(key); }

// Visibility and input change together, so a hidden button cannot take a tap meant for the one
// shown in its place. Null is accepted because a button whose image is missing is never made.
void showAndEnable(engine::MenuItemSprite* item, bool on) {
    if (!item) return;
    item->setVisible(on);
    item->setEnabled(on);
}

// A black copy of the label under it, offset down and left.
engine::LabelTTF* addShadow(engine::LabelTTF* label, float size, std::uint8_t opacity, float h) {
    // The shadow takes a copy of the text, so a later change of the label's string would have to
    // be made on both. As a child anchored at the label's lower left corner it follows the label
    // without further work.
    engine::LabelTTF* shadow = engine::LabelTTF::create(label->getString(), kTrueTypeFont, size);
    shadow->setColor(engine::Color3B{0, 0, 0});
    shadow->setOpacity(opacity);
    shadow->setAnchorPoint({0.f, 0.f});
    shadow->setPosition(-0.55f * h, -1.25f * h);
    label->addChild(shadow, -1);
    return shadow;
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

Statistik* Statistik::createLayer() {
    // A null answer covers both cases, no maker installed and a maker that made nothing; either
    // way the real screen is built.
    if (Statistik* made = Factory::make()) return made;
    return engine::initAutoreleased(new Statistik());
}

Statistik* Statistik::sharedInstance() { return g_instance; }

Statistik::~Statistik() {
    // Only the current holder clears the pointer, so the late destruction of an older screen does
    // not hide a newer one.
    if (g_instance == this) g_instance = nullptr;
}

bool Statistik::init() {
    if (!Layer::init()) return false;
    g_instance = this;
    // Screen size and HD factor must be known before anything is built: the panel's parking place
    // uses the first, and font sizes and offsets are multiplied by the second.
    readScreenSize();
    hdFactor = engine::SettingsStore::shared().getBool("isHD") ? 2 : 1;
    open = false;
    buildPanel();
    if (!panel) return true;  // no panel image: a screen that never shows
    buildHeader();
    buildHint();
    buildButtons();
    // Runs last because it uses the labels and the menu without null checks.
    placeElements();
    return true;
}

void Statistik::readScreenSize() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    screenWidth = win.width;
    screenHeight = win.height;
}

void Statistik::buildPanel() {
    panel = engine::Sprite::createWithSpriteFrameName("StatisticPopUp.png");
    if (!panel) return;
    // Two screen heights below the lower edge: at a height of 480 the panel's centre waits at y =
    // -960.
    panel->setPosition(screenWidth * 0.5f, -2.f * screenHeight);
    panel->setScale(0.9f);
    addChild(panel, 10);
    panel->setOpacity(0);
    panel->setVisible(false);
    if (hdFactor == 1) {
        // A provisional scale for the smaller resolution, with orientation 1 assumed when there is
        // no menu controller yet. Once the layout is ready, updateRotationNew replaces it with
        // 0.58.
        const scene::MenuController* menu = scene::MenuController::sharedInstance();
        const int code = menu ? menu->orientationCode : 1;
        panel->setScale(code == 1 || code == 3 ? 0.2f : 0.5f);
    }
    const engine::Size p = panel->getContentSize();
    // As a child of the panel behind its other children, the dimmer moves and hides with it. Its
    // place depends on the panel image alone, so it is set here once and needs no relayout.
    dimmer = engine::Sprite::createWithSpriteFrameName("BackBlackButton.png");
    if (dimmer) {
        dimmer->setScale(7.21f);
        dimmer->setOpacity(153);
        dimmer->setPosition(p.width * 0.5f, p.height * 0.5f);
        panel->addChild(dimmer, -1);
    }
}

// Creates the header parts without positions; placeElements supplies them, so the offsets are kept
// in one place.
void Statistik::buildHeader() {
    const float h = static_cast<float>(hdFactor);
    headerSprite = engine::Sprite::createWithSpriteFrameName("HeaderBackgroundStat.png");
    if (headerSprite) {
        headerSprite->setScale(0.8f);
        panel->addChild(headerSprite, 1);
    }
    titleLabel = engine::LabelTTF::create(text("statisticB"), kTrueTypeFont, 30.f * h);
    titleLabel->setColor(engine::Color3B{255, 255, 255});
    panel->addChild(titleLabel, 1);
    titleShadow = addShadow(titleLabel, 30.f * h, 0, h);
    separatorSprite = engine::Sprite::createWithSpriteFrameName("trennlinie.png");
    if (separatorSprite) {
        separatorSprite->setScaleX(0.77f);
        separatorSprite->setScaleY(0.5f);
        separatorSprite->setOpacity(127);
        panel->addChild(separatorSprite, 6);
    }
}

// The hint pulses for ever between 191 and 127.
void Statistik::buildHint() {
    hintLabel = engine::LabelTTF::create(text("seemore"), kTrueTypeFont, 9.5f * static_cast<float>(hdFactor));
    hintLabel->setAnchorPoint({0.5f, 0.5f});
    // Starting at the value where the loop ends avoids a jump on the first round. One full pulse
    // takes 1.8 seconds, half of it down and half up.
    hintLabel->setOpacity(191);
    panel->addChild(hintLabel, 6);
    hintLabel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::FadeTo::create(0.9f, 127), 2.f),
                                 engine::EaseInOut::create(engine::FadeTo::create(0.9f, 191), 2.f))));
}

// One frame serves as both the normal and the pressed image. The result may be null, which the
// users of the buttons check.
engine::MenuItemSprite* Statistik::makeButton(const char* frame, void (Statistik::*handler)(engine::Ref*)) {
    return engine::MenuItemImage::createWithFrameNames(frame, frame, this, handler);
}

// Fills the two pointer fields passed by reference; without a button they stay null. The caption
// hangs on the button, so hiding the button hides its text as well.
void Statistik::addCaption(engine::MenuItemSprite* button, const char* key, engine::LabelTTF*& caption,
                           engine::LabelTTF*& shadow) {
    if (!button) return;
    const float h = static_cast<float>(hdFactor);
    caption = engine::LabelTTF::create(text(key), kTrueTypeFont, 19.f * h);
    caption->setColor(engine::Color3B{255, 255, 255});
    const engine::Size size = button->getContentSize();
    caption->setPosition(size.width * 0.5f, size.height * 0.5f + 2.f * h);
    button->addChild(caption, 1);
    shadow = addShadow(caption, 19.f * h, 114, h);
}

void Statistik::buildButtons() {
    closeItem = makeButton("ButtonBackgroundGreenSmall.png", &Statistik::pushCloseStatistics);
    deleteItem = makeButton("ButtonBackgroundRedSmall.png", &Statistik::openDelete);
    noItem = makeButton("ButtonDeleteNO.png", &Statistik::sureNo);
    yesItem = makeButton("ButtonDeleteOK.png", &Statistik::sureYes);
    addCaption(closeItem, "close", closeCaption, closeCaptionShadow);
    addCaption(deleteItem, "delete", deleteCaption, deleteCaptionShadow);
    // The confirmation pair starts hidden, leaving the delete button as the one that can be
    // tapped.
    showAndEnable(noItem, false);
    showAndEnable(yesItem, false);
    std::vector<engine::MenuItem*> items;
    // Missing buttons are left out, so the menu is handed no null item.
    for (engine::MenuItemSprite* item : {closeItem, deleteItem, noItem, yesItem})
        if (item) items.push_back(item);
    buttonMenu = widgets::ScrollMenu::createWithArray(items);
    buttonMenu->setPosition(0.f, 0.f);
    panel->addChild(buttonMenu, 6);
}

// Every element but the dimmer, in the panel's coordinates.
void Statistik::placeElements() {
    const float h = static_cast<float>(hdFactor);
    const engine::Size p = panel->getContentSize();
    const float cx = p.width * 0.5f, cy = p.height * 0.5f;
    if (headerSprite) headerSprite->setPosition(cx, cy + 153.f * h);
    titleLabel->setPosition(cx, cy + 153.f * h);
    titleShadow->setPosition(-0.55f * h, -1.25f * h);
    if (separatorSprite) separatorSprite->setPosition(cx, cy - 100.f * h);
    hintLabel->setPosition(cx, cy - 106.f * h);
    // The buttons share one line. No at +84h and yes at +34h are centred on +59h, exactly where
    // the delete button sits, so the pair takes its place when shown.
    const float y = cy - 144.f * h;
    if (closeItem) closeItem->setPosition(cx - 59.f * h, y);
    if (deleteItem) deleteItem->setPosition(cx + 59.f * h, y);
    if (noItem) noItem->setPosition(cx + 84.f * h, y);
    if (yesItem) yesItem->setPosition(cx + 34.f * h, y);
    for (engine::LabelTTF* shadow : {closeCaptionShadow, deleteCaptionShadow})
        if (shadow) shadow->setPosition(-0.55f * h, -1.25f * h);
    for (auto [button, caption] : {std::pair{closeItem, closeCaption}, std::pair{deleteItem, deleteCaption}}) {
        if (!button || !caption) continue;
        const engine::Size size = button->getContentSize();
        caption->setPosition(size.width * 0.5f, size.height * 0.5f + 2.f * h);
    }
    buttonMenu->setPosition(0.f, 0.f);
}

void Statistik::openStatistik() {
    if (!panel) return;
    panel->setPosition(screenWidth * 0.5f, screenHeight * 0.5f);
    // Until this has run there is no page, and the other methods skip their page steps.
    page = StatistikScrollView::createLayer();
    if (page) {
        // A higher z than the panel's other children puts the page in front of them.
        panel->addChild(page, 11);
        page->setVisible(false);
    }
    if (const scene::MenuController* menu = scene::MenuController::sharedInstance())
        updateRotationNew(menu->orientationCode, menu->previousOrientationCode);
}

// --- open and close ---------------------------------------------------------------------

void Statistik::showStatistik(bool show) {
    // Order matters here: the page is rebuilt before it appears, so the player does not see old
    // numbers.
    if (!panel) return;
    if (show && page) page->refreshStatistikValues();
    // Closing resets the yes/no pair, so an unanswered confirmation is not waiting at the next
    // opening.
    if (!show) showConfirmation(false);
    panel->setVisible(show);
    if (page) {
        page->setVisible(show);
        page->scrollView->setVisible(show);
    }
    setVisible(show);
    switchMainSceneInput(!show);
    open = show;
    if (!show) return;
    // Must come after setVisible, because updateRotationNew centres a visible panel and parks a
    // hidden one.
    if (const scene::MenuController* menu = scene::MenuController::sharedInstance())
        updateRotationNew(menu->orientationCode, menu->previousOrientationCode);
}

// Touches of the main scene and the play layer are switched as a pair, so neither reacts beneath
// the open popup. Whatever is not alive is skipped.
void Statistik::switchMainSceneInput(bool on) {
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
        menu->setTouchEnabled(on);
        if (menu->hideButton) menu->hideButton->setEnabled(on);
    }
    if (game::GameEngine* play = game::GameEngine::sharedInstance()) play->setTouchEnabled(on);
}

void Statistik::pushCloseStatistics(engine::Ref*) {
    if (!panel || !panel->isVisible()) return;
    sound("Button");
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
        menu->closeStatistik();
        menu->pushHide(this);
    }
    // Comes after the menu's own closing steps, so the input state set here is the one that
    // remains.
    showStatistik(false);
}

// --- delete confirmation ----------------------------------------------------------------

// Shows the yes/no pair in place of the delete button, or the delete button again.
void Statistik::showConfirmation(bool shown) {
    showAndEnable(noItem, shown);
    showAndEnable(yesItem, shown);
    showAndEnable(deleteItem, !shown);
}

void Statistik::openDelete(engine::Ref*) {
    sound("Button");
    // The buttons are shown first, so the effect started below plays on visible ones.
    showConfirmation(true);
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
        menu->startButtonEffect(noItem, 0.05f);
        menu->startButtonEffect(yesItem, 0.05f);
    }
}

// Also the second half of sureYes. Rebuilding the page changes nothing after a plain no, but after
// an erase it is what brings the new values onto the screen.
void Statistik::sureNo(engine::Ref*) {
    sound("Button");
    showConfirmation(false);
    if (page) page->openStatistik();
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) menu->startButtonEffect(deleteItem, 0.05f);
}

void Statistik::sureYes(engine::Ref* sender) {
    sound("Button");
    // Erasing has to precede sureNo, which reads the store again. Without an application object
    // nothing is erased and the answer acts like a no.
    if (app::CardGameApp* application = app::CardGameApp::sharedInstance()) application->eraseAll();
    sureNo(sender);
}

// --- layout -----------------------------------------------------------------------------

void Statistik::updateRotationNew(int orientationCode, int previousOrientationCode) {
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!panel || !menu || !menu->layoutReady) return;
    readScreenSize();
    // A hidden panel goes back below the screen, even if openStatistik has just centred it;
    // showStatistik relayouts once it is visible.
    panel->setPosition(screenWidth * 0.5f, panel->isVisible() ? screenHeight * 0.5f : -2.f * screenHeight);
    placeElements();
    // Overrides two of the positions placeElements has just set, so it must follow it. The scale
    // comes first because the bounding box depends on it: a panel 400 high gives a box of 232,
    // which puts the separator at 116 - 38 = 78. The hint uses the unscaled height and lands at
    // 90.
    if (hdFactor == 1) {
        const engine::Size p = panel->getContentSize();
        panel->setScale(0.58f);
        if (separatorSprite) separatorSprite->setPosition(p.width * 0.5f, panel->getBoundingBox().size.height * 0.5f - 38.f);
        hintLabel->setPosition(p.width * 0.5f, p.height * 0.5f - 110.f);
    }
    // The orientation codes are not used here, only handed on.
    if (page) page->updateRotationNew(orientationCode, previousOrientationCode);
}

}  // namespace screens
