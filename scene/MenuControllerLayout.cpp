// The whole-screen layout: every position is recomputed from the design resolution, the
// codes given, the stored settings and the flags, so a second call changes nothing.

#include <algorithm>

#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/GameEngine.h"
#include "game/LookSettings.h"
#include "scene/MenuController.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "screens/Tutorial.h"
#include "settings/Settings.h"

namespace scene {
namespace {

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

// The fold tests each pointer on its own, so nodes that are not there are skipped and one call may
// mix node types.
template <class... Nodes>
void stopAll(Nodes*... nodes) {
    ((nodes ? nodes->stopAllActions() : void()), ...);
}

// Skipping null lets the layout run through with some of its nodes absent.
void place(engine::Node* node, float x, float y) {
    if (node) node->setPosition(x, y);
}

// The shift starts from where the node stands, so it is repeatable only if place() or another
// absolute setter has run on the node earlier in the same pass. Two shifts in a row would add up.
void moveBy(engine::Node* node, float dx, float dy) {
    if (node) node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
}

// On a long screen the landscape play layer is shrunk and lifted.
constexpr float kTallLandscapeScale = 0.9f;
// Multiplied by the HD factor where it is used. fitTallPlayLayer moves the layer by it and
// landscapePlayBand subtracts it again, so both have to read the same constant.
constexpr float kTallLandscapeLift = 58.f;

float barHeight(const engine::Sprite* bar) { return bar ? bar->getContentSize().height * bar->getScaleY() : 0.f; }

// The highest point the shown bar draws, its filler included, above the screen's bottom edge.
float shownBarTop(const engine::Sprite* bar, const engine::Sprite* filler) {
    // Without a bar the band reaches down to the screen's bottom edge.
    if (!bar) return 0.f;
    float top = barHeight(bar);
    if (filler && filler->isVisible()) {
        // The filler's position and size are in the bar's own units, with the position taken as
        // its centre. Multiplying by the bar's scale turns the result into screen units. With a
        // bar 60 high at scale 0.5, the bar reaches 30. A filler at y 50 and 40 high reaches 70 *
        // 0.5 = 35, so 35 is the top.
        const float fillerTop = filler->getPositionY() + filler->getContentSize().height * filler->getScaleY() / 2.f;
        top = std::max(top, fillerTop * bar->getScaleY());
    }
    return top;
}

}  // namespace

// Absolute positions come first and the relative tall-screen shifts after them, which is what
// makes a second pass land on the same spots. The two early returns let the pass run in stages
// while the scene is still being built.
void MenuController::updateRotationNew(int code, int previous) {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const float w = design.width;
    const float h = design.height;
    // These hold the design height and width as they stand, so in landscape designLong is the
    // smaller of the two.
    designLong = h;
    designShort = w;
    placeLoadingDisplay(w, h);
    // The loading display is placed before this test because it is needed while the rest is not
    // ready. The orientation fields keep their old values until then.
    if (!layoutReady) return;
    orientationCode = code;
    previousOrientationCode = previous;
    orientationKnown = code != 0;
    // labelRowY and landscapePlayBand read the inset, so it has to be settled before any of the
    // placing below.
    computeTopInset(w, h);
    if (!loaded) return;
    // A move still running would carry its node away from the position set below.
    stopAll(bottomBar, hideButton, newGameItem, replayItem, cancelItem, playPopupDimmer, statisticItem, challengeItem);
    turnMainLayer(code, w, h);
    const float k = hdFactor;
    // At HD factor 2 an upright Klondike table gets 17 * 2 = 34. On a tall screen 42 * 2 = 84 is
    // added, which makes 118.
    verticalInset = klondikeOrFreeCell ? (h > w ? 17.f : 25.f) * k : 0.f;
    if (tallScreen) verticalInset += (w < h ? 42.f : 38.f) * k;
    if (playLayer) {
        playLayer->updateRotationNew(1, 1);
        placePlayLayerOnScreen(w, h);
    }
    placeBackground(w, h);
    place(adBackdrop, w / 2.f, 27.5f * k);
    placeBar(w);
    placePlayPopupNodes(h);
    placeTopLabels(w, h);
    placePopups(w, h);
    placeQuickUndo(w, false);
    place(ratePanel, w / 2.f, h / 2.f);
    placeBarButtons(w);
    // This has to follow placeBackground, placeTopLabels and placeBarButtons, as it shifts the
    // labels and buttons from the places they were just given and replaces the background's scale.
    if (tallScreen) applyTallScreenRules(w, h);
    fitPlayPopupBackdrop(w, h);
    relayLayout();
}

// The bar keeps its room while hidden, as hiding it does not lay the table out again.
game::VisibleBand MenuController::landscapePlayBand() const {
    // The result is in the play layer's own units: a screen height has the layer's y subtracted
    // and is then divided by its scale. For Klondike on a tall landscape screen at HD factor 2,
    // the inset is (25 + 38) * 2 = 126 and the lift 116, so layerY is -10. A bar top at 60 becomes
    // (60 + 10) / 0.9, about 77.8. Upright screens get an empty default band.
    const engine::Size design = engine::Director::getInstance().getWinSize();
    if (design.width < design.height) return {};
    float layerY = -(labelTopInset + verticalInset);
    float scale = 1.f;
    if (tallScreen) {
        layerY += kTallLandscapeLift * hdFactor;
        scale = kTallLandscapeScale;
    }
    // The upper limit stays 8 units times the HD factor below the label row.
    const float labelBand = labelRowY(design.height) - 8.f * hdFactor;
    return {(shownBarTop(bottomBar, barFiller) - layerY) / scale, (labelBand - layerY) / scale};
}

void MenuController::placePlayLayerOnScreen(float w, float h) {
    // The tall-screen fit moves the layer relative to its present position, so placePlayLayer has
    // to set that position afresh each time.
    placePlayLayer(w);
    if (tallScreen) fitTallPlayLayer(w, h);
}

// The top labels and the play band both take their height from here, so a change to the row moves
// the two together.
float MenuController::labelRowY(float h) const { return h - 7.5f * hdFactor - labelTopInset; }

void MenuController::placeLoadingDisplay(float w, float h) {
    if (!loadingLogo) return;
    const float logoY = h / 2.f + loadingLogo->getContentSize().height / 3.f;
    loadingLogo->setPosition(w / 2.f, logoY);
    const bool hd = hdFactor == 2.f;
    for (size_t i = 0; i < progressSprites.size(); ++i) {
        engine::Sprite* sprite = progressSprites[i];
        // A missing sprite still uses up its slot, because x depends on the index. In HD with
        // sprites 40 wide, the first sits 2.65 * 40 = 106 left of the middle and each next one 70
        // further right.
        if (!sprite) continue;
        const engine::Size size = sprite->getContentSize();
        const float n = static_cast<float>(i);
        sprite->setPosition(w / 2.f - (hd ? 2.65f : 2.25f) * size.width + (hd ? 1.75f : 1.55f) * size.width * n,
                            logoY - (hd ? 3.5f : 2.5f) * size.height);
    }
}

void MenuController::computeTopInset(float w, float h) {
    // Starting from zero also drops the value applyTallScreenRules left behind in an earlier pass.
    labelTopInset = 0.f;
    titleBarShown = store().getBool("SettingBar");
    if (titleBarShown && !hdAssets) labelTopInset = (w > h ? 3.5f : 15.f) * hdFactor;
    if (tallScreen) labelTopInset = 0.f;
}

void MenuController::turnMainLayer(int code, float w, float h) {
    // The positions bring the layer back onto the screen after a turn about its lower left corner:
    // the half turn of code 3 needs that corner at (w, h). With another code, such as 0, rotation
    // and position stay as they were and only the size follows.
    switch (code) {
        case 1: setRotation(0.f); setPosition(0.f, 0.f); break;
        case 2: setRotation(90.f); setPosition(0.f, w); break;
        case 3: setRotation(180.f); setPosition(w, h); break;
        case 4: setRotation(-90.f); setPosition(h, 0.f); break;
        default: break;
    }
    setContentSize(engine::Size(w, h));
}

void MenuController::placeBackground(float w, float h) {
    if (!backgroundSprite) return;
    if (customBackground) return coverCustomBackground(w, h);
    backgroundSprite->setPosition(w / 2.f, h / 2.f);
    const engine::Size image = backgroundSprite->getContentSize();
    // An image without a size would lead to a division by zero below.
    if (image.width <= 0.f || image.height <= 0.f) return;
    // One scale serves both axes, so the picture keeps its proportions. An upright screen is
    // filled by height: 640 by 960 with an image of 1280 by 960 gives scale 1, and the sides hang
    // over.
    backgroundSprite->setScale(w < h ? h / image.height : w / image.width);
}

void MenuController::placeBar(float w) {
    if (!bottomBar) return;
    const float height = barHeight(bottomBar);
    // The position is the bar's centre. A bar 80 high stands at y 40 when shown and at -30 when
    // hidden, which leaves its upper 10 units, an eighth, in view.
    bottomBar->setPosition(w / 2.f, barShown ? 0.5f * height : -0.375f * height);
}

void MenuController::placePlayPopupNodes(float h) {
    if (!bottomBar) return;
    const float w = designShort;
    const float k = hdFactor;
    const float bw = bottomBar->getContentSize().width;
    const float bsx = bottomBar->getScaleX();
    const float bsy = bottomBar->getScaleY();
    const float l = hdAssets ? 1.f : w < h ? 0.65f : 0.55f;
    const float s = buttonSpacing;
    // The nodes are placed in the bar's coordinates, so a height of 0.67 of the screen has to be
    // divided by the bar's scale. With h 960 and a scale of 0.5 that is 643.2 / 0.5 = 1286.4.
    const float b = 0.67f * h / bsy;
    // Both resting heights of one node, of which playPopupOpen picks one.
    struct Row {
        engine::Node* node;
        float closedY;
        float openY;
    };
    // Open rows are 1.7 * s * l apart: with a spacing of 40 and l at 0.65 that is 44.2. Closed
    // rows wait below the bar in steps of 90 units, the headline sharing the first one with the
    // new-game item.
    const Row rows[] = {
        {playPopupHeadline, -130.f * k, b + 44.f * k + 2.55f * s * l},
        {newGameItem, -130.f * k, b + 50.f * k},
        {replayItem, -220.f * k, b + 50.f * k - 1.7f * s * l},
        {statisticItem, -310.f * k, b + 50.f * k - 3.4f * s * l},
        {challengeItem, -400.f * k, b + 50.f * k - 5.1f * s * l},
        {cancelItem, -490.f * k, b + 50.f * k - 6.8f * s * l},
    };
    for (const Row& row : rows) {
        if (!row.node) continue;
        // Dividing by the bar's scale cancels what the node inherits from it. With a bar stretched
        // to 2 across and 1 up, the node gets half the x scale and still looks evenly scaled. The
        // bar's scales must therefore not be zero.
        row.node->setScaleY(headlineScale / (bsy / buttonScale) * l);
        row.node->setScaleX(headlineScale / (bsx / buttonScale) * l);
        row.node->setPosition(bw / 2.f, playPopupOpen ? row.openY : row.closedY);
    }
}

void MenuController::placeTopLabels(float w, float h) {
    const float y = labelRowY(h);
    const bool hd = hdFactor == 2.f;
    // Taken from the orientation code, not from the sides. It matters only for the offsets used
    // when the HD factor is not 2: at width 320 the time label stands at 53 upright and at 33
    // otherwise.
    const bool upright = orientationCode == 1 || orientationCode == 3;
    const float q = w / 4.f;
    const float q3 = 3.f * w / 4.f;
    place(timeLabel, hd ? q - 106.f : upright ? q - 27.f : q - 47.f, y);
    place(scoreCaption, hd ? q + 26.f : upright ? q + 50.f : q + 70.f, y);
    place(scoreLabel, hd ? q + 30.f : upright ? q + 52.f : q + 72.f, y);
    place(movesCaption, hd ? q3 + 96.f : q3 + 20.f, y);
    place(movesLabel, hd ? q3 + 100.f : q3 + 22.f, y);
    // The casts give the braced list one common pointer type.
    for (engine::Node* label : {static_cast<engine::Node*>(timeLabel), static_cast<engine::Node*>(scoreCaption),
                                static_cast<engine::Node*>(scoreLabel), static_cast<engine::Node*>(movesCaption),
                                static_cast<engine::Node*>(movesLabel)}) {
        if (label) label->setColor(engine::Color3B{255, 255, 255});
    }
    if (engine::Node* band = getChildByName("BlackMenuBar")) {
        const float captionY = scoreCaption ? scoreCaption->getPositionY() : y;
        // On a tall upright screen applyTallScreenRules later lowers the caption by 34 units but
        // not the band. The 43 used here thus ends up 9 below the caption, close to the 8 used
        // elsewhere.
        band->setPosition(w / 2.f, captionY - (tallScreen && w < h ? 43.f : 8.f) * hdFactor);
    }
}

void MenuController::placePopups(float w, float h) {
    place(winPopup, w / 2.f, h / 2.f);
    placeWinPopupIcons(w, h);
    place(winEffect, w / 2.f, h / 2.f);
    placePanelPopup(w, h);
}

// The first-start popup's or the tip popup's nodes, whichever holds the shared fields.
void MenuController::placePanelPopup(float w, float h) {
    if (!popupPanel) return;
    const bool hd = hdFactor == 2.f;
    const bool chooser = firstStartStage == 1;
    const float x = w / 2.f, y = h / 2.f;
    // The branch has to match the popup that is up, because both keep their nodes in the same
    // fields.
    if (tipPopupOpen) {
        place(firstStartHeadLabel, hd ? x + 32.f : x + 16.f, hd ? y + 210.f : y + 50.f);
        place(popupBodyLabel, x, hd ? y + 30.f : y - 2.f);
        place(popupOkButton, x, hd ? y - 140.f : chooser ? y - 70.f : y - 50.f);
    } else {
        place(firstStartHeadLabel, x, hd ? y + 210.f : y + 60.f);
        place(popupBodyLabel, x, hd ? y + 20.f : y);
        // With two buttons, OK goes right of the middle and help left by the same distance. In HD
        // with x 320 they stand at 444 and 196. A lone OK button stays centred.
        const float dx = chooser ? (hd ? 124.f : 42.f) : 0.f;
        const float buttonY = chooser ? (hd ? y - 184.f : y - 72.f) : (hd ? y - 170.f : y - 62.f);
        place(popupOkButton, x + dx, buttonY);
        if (chooser) place(firstStartHelpButton, x - dx, buttonY);
    }
    place(popupPanel, x, hd ? y : y - 10.f);
}

// Right-hand group at bw/2 + s (W/2 - c) / d, left-hand group mirrored about bw/2.
void MenuController::placeBarButtons(float w) {
    if (!bottomBar) return;
    const bool hd = hdFactor == 2.f;
    const float bw = bottomBar->getContentSize().width;
    const float d = hdAssets ? 1.35f : 1.f;
    const float s = handSign;
    const float buttonY = 29.5f * hdFactor;
    const float labelY = 11.5f * hdFactor;
    // With w and bw at 640 and d at 1, c = 50 gives 590 on the right and 50 on the left. A
    // handSign of -1 swaps the two, so undo and settings, which share the same c, trade places
    // exactly.
    auto right = [&](float c) { return bw / 2.f + s * (w / 2.f - c) / d; };
    auto left = [&](float c) { return bw / 2.f - s * (w / 2.f - c) / d; };
    place(playButton, right(hd ? 240.f : 75.f), buttonY);
    place(playLabel, right(hd ? 240.f : 75.f), labelY);
    place(hintButton, right(hd ? 146.f : 45.f), buttonY);
    place(undoButton, right(hd ? 50.f : 15.f), buttonY);
    place(undoLabel, right(hd ? 50.f : 15.f), labelY);
    place(settingsButton, left(hd ? 50.f : 15.f), buttonY);
    place(settingsLabel, left(hd ? 50.f : 15.f), labelY);
    place(starButton, left(hd ? 152.f : 50.f), buttonY);
}

// A positive handSign puts the button near the right edge and a negative one near the left. The
// flag tells the call from pushLeftHand apart from the one in the layout pass, and each has its
// own offsets.
void MenuController::placeQuickUndo(float w, bool fromLeftHandHook) {
    if (!quickUndoButton) return;
    const float k = hdFactor;
    if (fromLeftHandHook) {
        quickUndoButton->setPosition(handSign > 0.f ? w - 20.f * k / 0.7f : 15.f * k / 0.7f, 14.5f * k / 0.7f);
    } else if (k == 2.f) {
        quickUndoButton->setPosition(handSign > 0.f ? w - 40.f : 30.f, 29.f);
    } else {
        quickUndoButton->setPosition(handSign > 0.f ? w - 10.f / 0.7f : 10.f / 0.7f, 9.5f / 0.7f);
    }
}

void MenuController::applyTallScreenRules(float w, float h) {
    const float k = hdFactor;
    if (h > w) {
        labelTopInset = -4.f * k;
        // The labels were placed with an inset of zero, so the new one is added by hand: at HD
        // factor 2 the drop is -60 - 8 = -68.
        const float dy = -30.f * k + labelTopInset;
        moveBy(timeLabel, 4.f * k, dy);
        moveBy(scoreCaption, 77.f * k, dy);
        moveBy(scoreLabel, 77.f * k, dy);
        moveBy(movesCaption, -2.f * k, dy);
        moveBy(movesLabel, -2.f * k, dy);
    }
    if (backgroundSprite && !customBackground) {
        const engine::Size image = backgroundSprite->getContentSize();
        if (image.width > 0.f && image.height > 0.f) {
            backgroundSprite->setScale(0.575f);
            const bool landscape = h < w;
            // Upright, the image is turned by 90 degrees, so its height has to span the screen's
            // width and its width the screen's height. On 640 by 1386 an image of 960 by 640 gets
            // 1 for y and about 1.44 for x.
            backgroundSprite->setScaleY(landscape ? h / image.height : w / image.height);
            backgroundSprite->setScaleX(landscape ? w / image.width : h / image.width);
            const bool enlarged = game::readLook(game::kBackgroundLook) >= 4;
            backgroundSprite->setRotation(!landscape && !enlarged ? 90.f : 0.f);
            // The enlarged looks are not turned. One scale for both axes, taken from x, replaces
            // the two set above.
            if (enlarged) backgroundSprite->setScale(backgroundSprite->getScaleX() * 1.35f);
        }
    }
    if (h < w) {
        // The sign of handSign makes both groups move towards the middle for either hand. At HD
        // factor 2 the right-hand group moves 40 left, and after a swap, when it stands on the
        // left, 40 right.
        const float shift = 20.f * k * handSign;
        moveBy(playButton, -shift, 0.f);
        moveBy(playLabel, -shift, 0.f);
        moveBy(hintButton, -shift, 0.f);
        moveBy(undoButton, -shift, 0.f);
        moveBy(undoLabel, -shift, 0.f);
        moveBy(settingsButton, shift, 0.f);
        moveBy(settingsLabel, shift, 0.f);
        moveBy(starButton, shift, 0.f);
    }
}

// On a tall screen the landscape play layer is shrunk and lifted from its placed position.
void MenuController::fitTallPlayLayer(float w, float h) {
    if (!playLayer) return;
    // A negative scaleX is the mirrored left-handed table, and its sign has to survive the new
    // scale.
    const float sign = playLayer->getScaleX() <= 0.f ? -1.f : 1.f;
    if (h < w) {
        playLayer->setScaleX(kTallLandscapeScale * sign);
        playLayer->setScaleY(kTallLandscapeScale);
        moveBy(playLayer, 37.f * hdFactor, kTallLandscapeLift * hdFactor);
    } else {
        // Upright puts back the full size that a landscape pass may have reduced.
        playLayer->setScaleX(sign);
        playLayer->setScaleY(1.f);
    }
}

void MenuController::relayLayout() {
    if (settingsLayer) settingsLayer->updateRotationNew(1, 1);
    // The statistics screen is laid out only while open, the tutorial and the calendar whenever an
    // instance exists.
    if (statistikLayer && statistikLayer->isOpen()) statistikLayer->updateRotationNew(1, 1);
    if (screens::Tutorial* tutorial = screens::Tutorial::sharedInstance()) tutorial->updateRotationNew(1, 1);
    if (screens::DailyChallenge* calendar = screens::DailyChallenge::sharedInstance()) calendar->updateRotationNew(1, 1);
}

void MenuController::pushLeftHand(bool) {
    // The argument is ignored and the stored setting decides, so a caller has to save the setting
    // first. The sign has to be set before the placing calls below, which read it.
    handSign = store().getBool("SettingLeft") ? -1.f : 1.f;
    if (playLayer) {
        playLayer->ignoreAnchorPointForPosition(false);
        // With the anchor at the lower left corner, a scaleX of -1 flips the layer about its left
        // edge and not about its middle.
        playLayer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }
    placeBarButtons(designShort);
    // Klondike and FreeCell tables are not mirrored; for them only the controls change sides here.
    if (playLayer && !klondikeOrFreeCell) playLayer->setScaleX(handSign);
    placeQuickUndo(designShort, true);
    placePlayLayer(designShort);
    changePlayButton();
}

}  // namespace scene
