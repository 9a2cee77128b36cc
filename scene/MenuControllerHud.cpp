// The heads-up display, built once at load stage two: the bottom bar with its buttons and
// captions, the quick controls, the top labels with their band and the play popup.

#include <cstdio>

#include "app/LocalizedString.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "scene/MenuController.h"
#include "scene/MenuEditions.h"
#include "widgets/ScrollMenu.h"
#include "widgets/SizedLabel.h"

namespace scene {
namespace {

// Builds nearly everything as children of the bottom bar, so one bar transform moves and scales
// the buttons, captions and popup together. The bar is stretched by different factors in width and
// height, and each child has that stretch divided out of its own scale, while positions stay in
// the bar's unstretched units. The insets are computed first and the bar comes next, because the
// later steps read them. A button whose sprite frame is missing leaves its member null. The popup
// parts are created hidden, and the presses lead to handlers of MenuController.
constexpr const char* kBitmapFont = "arial.fnt";
constexpr const char* kTrueTypeFont = "arial.ttf";

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

// A language-table text, used as plain text (never as a format).
std::string text(const char* key) { return app::LocalizedString::create(key); }

// One frame serves the normal and the selected state. No target is set, so the caller has to add
// one.
engine::MenuItemSprite* frameItem(const char* frame) {
    return engine::MenuItemImage::createWithFrameNames(frame, frame);
}

// Forever, each step an ease-in-out of rate 2: fade to `high`, then to `low`, 0.9 s each.
engine::Action* breathing(std::uint8_t high, std::uint8_t low) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::FadeTo::create(0.9f, high), 2.f),
                                 engine::EaseInOut::create(engine::FadeTo::create(0.9f, low), 2.f)));
}

// A caption wider than its button is shrunk to fit inside it, with a small margin each side.
void fitCaption(engine::Node* caption, float buttonWidth) {
    // For a button 200 wide the limit is 180: a caption of 240 is scaled to 0.75, while one of 180
    // or less keeps its size.
    constexpr float kInnerWidth = 0.9f;
    const float width = caption->getContentSize().width;
    if (width > buttonWidth * kInnerWidth) caption->setScale(buttonWidth * kInnerWidth / width);
}

}  // namespace

// The order matters. The top labels use the inset from the first step, the buttons need the bar as
// parent and for its scale, and the captions copy their x from finished buttons.
void MenuController::buildHud() {
    computeStageTwoInsets();
    buildBar();
    buildQuickControls();
    buildBarButtons();
    buildBarCaptions();
    buildTopLabels();
    buildPlayPopup();
}

void MenuController::computeStageTwoInsets() {
    labelTopInset = 0.f;
    // The inset stays 0 unless the bar setting is on and the HD assets are loaded. With hdFactor 2
    // it is 8 when the orientation is known and 28 when it is not.
    if (store().getBool("SettingBar") && hdAssets) labelTopInset = (orientationKnown ? 4.f : 14.f) * hdFactor;
    float base = 0.f;
    if (klondikeOrFreeCell) base = (designLong > designShort ? 17.f : 25.f) * hdFactor;
    // For Klondike or FreeCell with hdFactor 2 and the long side greater, this is 34 + 106 = 140,
    // and a tall screen adds 84 to make 224. The other games start from 0 and get 106 or 190.
    verticalInset = base + (tallScreen ? 42.f * hdFactor : 0.f) + 53.f * hdFactor;
}

// The bar is stretched unevenly; a child with base scale s shows at s x B on both axes.
void MenuController::compensate(engine::Node* child, float baseScale) const {
    // With base 0.71, buttonScale 1 and a bar scaled 1.35 by 0.84, the child gets about 0.526 by
    // 0.845, and the bar's stretch brings both back to 0.71. The bar's scale has to be final and
    // not zero by now; if it changes later, the children need this call again.
    child->setScaleX(baseScale / (bottomBar->getScaleX() / buttonScale));
    child->setScaleY(baseScale / (bottomBar->getScaleY() / buttonScale));
}

void MenuController::buildBar() {
    bottomBar = engine::Sprite::createWithSpriteFrameName("bottomBar.png");
    // An empty sprite stands in for a missing frame, because all later steps use bottomBar without
    // a test.
    if (!bottomBar) bottomBar = engine::Sprite::create();
    bottomBar->setScaleY(0.6f);
    if (hdAssets) {
        bottomBar->setScaleX(1.35f);
        // This replaces the 0.6 set above with 0.84.
        bottomBar->setScaleY(0.6f * 1.4f);
    }
    const engine::Size bar = bottomBar->getContentSize();
    // Half the stretched height as y puts the lower edge at 0: a bar 100 high at scale 0.84 is
    // centred at 42.
    bottomBar->setPosition(designShort * 0.5f, bar.height * 0.5f * bottomBar->getScaleY());
    addChild(bottomBar, 5);

    barFiller = engine::Sprite::createWithSpriteFrameName("bottomBar.png");
    if (barFiller) {
        barFiller->setScale(3.6f);
        barFiller->setPosition(0.f, -32.1f * hdFactor);
        // Under the bar and its buttons: above them the filler's translucency would dim them.
        bottomBar->addChild(barFiller, -1);
    }

    hideButton = engine::MenuItemImage::createWithFrameNames("buttonHide.png", "buttonHideSel.png", this,
                                                            &MenuController::pushHide);
    if (hideButton) {
        hideButton->setOpacity(204);
        compensate(hideButton, 0.65f);
        // The position is in bar units and is stretched along with the bar. With hdFactor 2 the
        // lower value is 186, which shows about 156 above the bar's lower edge at scale 0.84.
        hideButton->setPosition(bar.width * 0.5f, (tallScreen ? 113.f : 93.f) * hdFactor);
        // The compensated value is kept as the button's normal vertical scale, so it has to be
        // read after compensate.
        hideButtonScaleY = hideButton->getScaleY();
        hideButton->runAction(breathing(204, 128));
        bottomBar->addChild(widgets::ScrollMenu::createAtOrigin(hideButton), 1);
    }
}

void MenuController::buildQuickControls() {
    // These controls hang on the scene and not on the bar, so they take plain scales and need no
    // compensation.
    const float quickScale = hdAssets ? 1.f : 0.7f;
    quickSettingsButton = frameItem("buttonFastSettings.png");
    quickUndoButton = frameItem("undoButton.png");
    quickMenu = widgets::ScrollMenu::createAtOrigin();
    addChild(quickMenu, 1);
    auto square = [](engine::MenuItemSprite* item, float factor, std::uint8_t opacity) {
        const engine::Size size = item->getContentSize();
        // The factors come to about 0.458 of the item's size. An item 60 wide gets a square of
        // 27.5 with factor 1 and of about 48 with factor 1.75.
        const float k = 0.5f * 1.1f * (5.f / 6.f) * factor;
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, size.width * k, size.height * k);
        // A colour layer ignores its anchor by default and would then sit with its lower left
        // corner on the item's centre.
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        layer->setPosition(size.width * 0.5f, size.height * 0.5f);
        layer->setOpacity(opacity);
        item->addChild(layer, -1);
    };
    if (quickSettingsButton) {
        quickSettingsButton->setTarget(this, &MenuController::pushSettingsFast);
        quickSettingsButton->setOpacity(204);
        quickSettingsButton->setScale(quickScale);
        // A negative handSign moves the button to the right edge at the same distance. With
        // hdFactor 2 that distance is 26.
        quickSettingsButton->setPosition(handSign < 0.f ? designShort - 13.f * hdFactor : 13.f * hdFactor, 12.5f * hdFactor);
        quickSettingsButton->runAction(breathing(255, 179));
        square(quickSettingsButton, 1.f, 94);
        // It starts both hidden and disabled, so it takes no touches until it is shown.
        quickSettingsButton->setVisible(false);
        quickSettingsButton->setEnabled(false);
        quickMenu->addChild(quickSettingsButton);
    }
    if (quickUndoButton) {
        quickUndoButton->setTarget(this, &MenuController::pushUndo);
        quickUndoButton->setOpacity(204);
        quickUndoButton->setScale(quickScale * 0.9f);
        // These offsets are already in final units and are not multiplied by hdFactor. The pair
        // for factor 2, 26 and 25, equals the settings button's 13 and 12.5 doubled, so both keep
        // the same distance from their edges.
        quickUndoButton->setPosition(hdFactor == 2.f ? engine::Vec2(designShort - 26.f, 25.f) : engine::Vec2(designShort - 10.f, 9.f));
        quickUndoButton->runAction(breathing(255, 178));
        square(quickUndoButton, 1.75f, 0);
        quickMenu->addChild(quickUndoButton);
    }
}

// Makes one bar button and returns null if its frame is missing, so callers test the result before
// changing it. Given a menu, the item joins it; with null it gets a menu of its own on the bar.
engine::MenuItemSprite* MenuController::addBarButton(const char* frame, void (MenuController::*handler)(engine::Ref*),
                                                     float baseScale, float x, engine::Menu* menu) {
    engine::MenuItemSprite* item = frameItem(frame);
    if (!item) return nullptr;
    item->setTarget(this, handler);
    // Cascading lets the item's opacity reach its children, such as the glow added to the play
    // button.
    item->setCascadeOpacityEnabled(true);
    compensate(item, baseScale);
    item->setOpacity(216);
    item->setPosition(x, 29.5f * hdFactor);
    if (menu) {
        menu->addChild(item);
    } else {
        bottomBar->addChild(widgets::ScrollMenu::createAtOrigin(item), 1);
    }
    return item;
}

void MenuController::buildBarButtons() {
    const float w = bottomBar->getContentSize().width;
    const float s = buttonSpacing;
    const float h = handSign;
    const float base = hdAssets ? 0.71f : 0.68f;
    // Each x is an offset from the bar's middle times handSign, so changing the sign mirrors the
    // row. With spacing 60, hdFactor 2, width 640 and sign 1, play stands at 360, hint at 440,
    // undo at 520 and settings at 120; with sign -1, play moves to 280 and settings to 520.
    playButton = addBarButton("playButton.png", &MenuController::pushPlay, base, (s - 10.f * hdFactor) * h + w * 0.5f, nullptr);
    hintButton = addBarButton("hintButton.png", &MenuController::pushHint, base, 2.f * s * h + w * 0.5f, nullptr);
    undoButton = addBarButton("undoButton.png", &MenuController::pushUndo, base, (3.f * s + 10.f * hdFactor) * h + w * 0.5f, nullptr);
    // 51 is a fifth of full opacity; the undo caption gets the same value, so the two have to be
    // changed together.
    if (undoButton) undoButton->setOpacity(51);
    gamesButton = addBarButton("buttonGameCenter.png", &MenuController::pushGameCenter, base, -2.f * s * h + w * 0.5f, nullptr);
    if (gamesButton) {
        gamesButton->setVisible(false);
        gamesButton->setEnabled(false);
    }
    // Settings and star stand at the same x and share one menu, unlike the other buttons.
    engine::Menu* shared = widgets::ScrollMenu::createAtOrigin();
    bottomBar->addChild(shared, 1);
    const float settingsX = (-3.f * s - 10.f * hdFactor) * h + w * 0.5f;
    settingsButton = addBarButton("settingsButton.png", &MenuController::pushSettings, base, settingsX, shared);
    starButton = addBarButton("starButton.png", &MenuController::pushWinableGameVideo, 1.f, settingsX, shared);
    if (starButton) {
        const float starBase = hdAssets ? 0.8f : 0.5f;
        // These two lines replace the scale that addBarButton worked out from the base of 1.
        starButton->setScaleX(starBase / bottomBar->getScaleX() / buttonScale);
        starButton->setScaleY(starBase / bottomBar->getScaleY() / buttonScale);
        // The star follows the winnable mode from the start; pushNewGame refreshes it after each
        // deal.
        starButton->setVisible(winableGameActive);
        starButton->setEnabled(winableGameActive);
    }
    if (playButton) {
        engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("playButton.png");
        if (glow) {
            const engine::Size size = playButton->getContentSize();
            glow->setPosition(size.width * 0.5f, size.height * 0.5f);
            glow->setOpacity(0);
            // One round lasts 3.8 seconds: 0.4 in, 0.4 out and a pause of 3. The glow is the
            // button's own frame laid over it, starting at opacity 0.
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseInOut::create(engine::FadeIn::create(0.4f), 2.f),
                engine::EaseInOut::create(engine::FadeOut::create(0.4f), 2.f), engine::DelayTime::create(3.0f))));
            playButton->addChild(glow);
        }
    }
}

void MenuController::buildBarCaptions() {
    // buttonScale enters three times: with hdFactor 2 and a scale of 0.9 the size is about 10.9
    // instead of 15. The scaling below therefore divides by the bar's stretch alone and does not
    // use compensate.
    const float size = 7.5f * hdFactor * buttonScale * buttonScale * buttonScale;
    auto caption = [&](const std::string& words, engine::MenuItemSprite* button) {
        engine::LabelBMFont* label = widgets::SizedLabel::create(words, kBitmapFont, size);
        // Returning the null label, not nullptr, keeps one return type for the lambda, which the
        // compiler deduces from its returns.
        if (!label) return label;
        // The label already carries a scale from SizedLabel, so the stretch is divided out of that
        // value instead of setting a new one.
        label->setScaleX(label->getScaleX() / bottomBar->getScaleX());
        label->setScaleY(label->getScaleY() / bottomBar->getScaleY());
        label->setColor(engine::Color3B{255, 255, 255});
        // The x is copied once, so a button moved later leaves its caption behind unless that is
        // moved too. Without a button the caption goes to 0.
        label->setPosition(button ? button->getPositionX() : 0.f, 10.75f * hdFactor);
        bottomBar->addChild(label, 1);
        return label;
    };
    playLabel = caption("play", playButton);
    // The wrap width is meant on screen; in the label's own units "play" would break.
    if (playLabel && playLabel->getScaleX() > 0.f) playLabel->setWidth(45.f * hdFactor / playLabel->getScaleX());
    undoLabel = caption(text("undo"), undoButton);
    if (undoLabel) undoLabel->setOpacity(51);
    settingsLabel = caption(text("settings"), settingsButton);
}

void MenuController::buildTopLabels() {
    const float size = (hdAssets ? 13.f : 10.f) * hdFactor;
    // With a long side of 1136, hdFactor 2 and an inset of 28 this gives 1093, and on a tall
    // screen 1033.
    const float y = designLong - 7.5f * hdFactor - labelTopInset - (tallScreen ? 30.f * hdFactor : 0.f);
    const float mid = designShort * 0.5f;
    auto label = [&](const std::string& words, float x, engine::Vec2 anchor) {
        engine::LabelBMFont* node = widgets::SizedLabel::create(words, kBitmapFont, size);
        if (!node) return node;
        node->setAnchorPoint(anchor);
        node->setPosition(x, y);
        node->setColor(engine::Color3B{255, 255, 255});
        addChild(node, 4);
        return node;
    };
    char number[48];
    // Captions are anchored at their right edge and numbers at their left, so a growing number
    // never runs into its caption. With HD assets and hdFactor 2 the caption ends at mid - 20 and
    // the number starts at mid - 10.
    scoreCaption = label(text("Score") + ":", mid + 10.f * hdFactor - (hdAssets ? 20.f : 30.f) * hdFactor, {1.f, 0.5f});
    std::snprintf(number, sizeof number, hdAssets ? "%d" : " %d", points);
    scoreLabel = label(number + scoreSuffix, mid + 15.f * hdFactor - 20.f * hdFactor, {0.f, 0.5f});
    timeLabel = label(" 0:00", mid - 95.f * hdFactor - 20.f * hdFactor, {0.5f, 0.5f});
    movesCaption = label(text("Moves") + ":", mid + 125.f * hdFactor - (hdAssets ? 20.f : 10.f) * hdFactor, {1.f, 0.5f});
    std::snprintf(number, sizeof number, " %d", moves);
    movesLabel = label(number, mid + 130.f * hdFactor - 20.f * hdFactor, {0.f, 0.5f});
    pushPoints(store().getBool("SettingPointsEnabled"));

    // The great width covers the screen in either orientation. The band is anchored at its lower
    // edge and reaches past the top: with a long side of 960, hdFactor 2 and an inset of 8 it runs
    // from 917 to 1077. It lies at 3, just under the labels at 4.
    engine::LayerColor* band = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 10000.f * hdFactor, 80.f * hdFactor);
    band->ignoreAnchorPointForPosition(false);
    band->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    band->setPosition(mid, designLong - 17.5f * hdFactor - labelTopInset);
    band->setOpacity(107);
    band->setNamed("BlackMenuBar");
    addChild(band, 3);
}

std::string MenuController::gameName(bool easy) const {
    // The stored package name is used while bundleId is empty. The flag means another game in each
    // family, so isSpiderette also selects Yukon or Tri-Peaks, and families without a case get the
    // FreeCell names.
    switch (app::editionFamilyOf(bundleId.empty() ? store().getString("GamePKGName") : bundleId)) {
        case app::EditionFamily::Spider: return easy ? "Spiderette" : "Spider";
        case app::EditionFamily::Pyramid: return easy ? "Tri-Peaks" : "Pyramid";
        case app::EditionFamily::Klondike: return easy ? "Yukon" : "Klondike";
        default: return easy ? "FreeCell Easy" : "FreeCell";
    }
}

void MenuController::buildPlayPopup() {
    const engine::Size bar = bottomBar->getContentSize();
    const engine::Vec2 centre(bar.width * 0.5f, bar.height * 0.5f);

    playPopupDimmer = frameItem("BackBlackButton.png");
    if (playPopupDimmer) {
        playPopupDimmer->setTarget(this, &MenuController::pushCancel);
        // The images take the translucency themselves, apart from the item's own opacity, which
        // the screen switches set.
        if (engine::Node* image = playPopupDimmer->getNormalImage()) image->setOpacity(153);
        if (engine::Node* image = playPopupDimmer->getSelectedImage()) image->setOpacity(153);
        // At 25 times its size the dimmer works as one large cancel button around the popup. It
        // stays disabled while hidden so that it does not catch touches meant for the bar.
        playPopupDimmer->setScale(25.f);
        playPopupDimmer->setPosition(centre);
        playPopupDimmer->setEnabled(false);
        playPopupDimmer->setVisible(false);
        bottomBar->addChild(widgets::ScrollMenu::createAtOrigin(playPopupDimmer), 6);
    }
    playPopupBackdrop = engine::Sprite::createWithSpriteFrameName("playBG.png");
    if (playPopupBackdrop) {
        playPopupBackdrop->setOpacity(0);
        playPopupBackdrop->setVisible(false);
        bottomBar->addChild(playPopupBackdrop, 6);
    }

    playPopupHeadline = engine::LabelTTF::create(text("FirstStartHead"), kTrueTypeFont, 30.f * hdFactor);
    playPopupHeadline->setColor(engine::Color3B{255, 255, 255});
    // The game's name replaces the first text before the graphic below is centred, because that
    // uses the headline's current width.
    playPopupHeadline->setString(gameName(store().getBool("isSpiderette")));
    compensate(playPopupHeadline, headlineScale * 0.5f * hdFactor);
    playPopupHeadline->setVisible(false);
    bottomBar->addChild(playPopupHeadline, 7);
    headlineGraphic = engine::Sprite::createWithSpriteFrameName("HeadlineGrafik.png");
    if (headlineGraphic) {
        headlineGraphic->setPosition(playPopupHeadline->getContentSize().width * 0.5f, -15.f * hdFactor);
        playPopupHeadline->addChild(headlineGraphic, -2);
    }

    auto item = [&](const char* frame, void (MenuController::*handler)(engine::Ref*), const char* key, float size) {
        engine::MenuItemSprite* node = frameItem(frame);
        if (!node) return node;
        node->setTarget(this, handler);
        engine::LabelTTF* caption = engine::LabelTTF::create(text(key), kTrueTypeFont, size * hdFactor);
        caption->setColor(engine::Color3B{255, 255, 255});
        caption->setPosition(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
        // Both widths are in the button's own units, so the fit holds at whatever scale the button
        // gets afterwards.
        fitCaption(caption, node->getContentSize().width);
        node->addChild(caption, 1);
        compensate(node, headlineScale);
        node->setCascadeOpacityEnabled(true);
        // The items are only created here, hidden and without a position; they have to be placed
        // before they are shown.
        node->setVisible(false);
        bottomBar->addChild(widgets::ScrollMenu::createAtOrigin(node), 7);
        return node;
    };
    newGameItem = item("ButtonBackgroundGreen.png", &MenuController::pushNewGameWithoutChallengeItem, "new game", 24.f);
    replayItem = item("ButtonBackgroundGreen.png", &MenuController::pushReplayGame, "replay", 24.f);
    // The member holds a different button by edition: in a Klondike edition it starts a winnable
    // game, elsewhere it opens the statistics. Code that uses it must not assume the latter.
    if (isKlondikeEdition(bundleId)) {
        statisticItem = item("ButtonBackgroundGreen.png", &MenuController::pushWinableGame, "WinableGame", 22.f);
    } else {
        statisticItem = item("ButtonBackgroundGreen.png", &MenuController::pushStatistik, "statistic", 22.f);
    }
    challengeItem = item("ButtonBackgroundBlue.png", &MenuController::pushChallenge, "challenge", 24.f);
    cancelItem = item("ButtonBackgroundRed.png", &MenuController::pushCancel, "cancel", 24.f);
}

}  // namespace scene
