// The card-back reward grid of the calendar: nine backs in three columns, unlocked by crowns.

#include <cstdlib>
#include <string>

#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "screens/DailyChallenge.h"
#include "widgets/ScrollMenu.h"

namespace screens {
namespace {

void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

std::string previewFrame(int k) { return "cardBackPreview_" + std::to_string(k) + ".png"; }

// The play layer exists only while a game is up, so a null instance means there is nothing to
// switch and the call does nothing.
void switchPlayLayerTouch(bool on) {
    if (game::GameEngine* play = game::GameEngine::sharedInstance()) play->setTouchEnabled(on);
}

}  // namespace

// Size correction for the whole grid, applied once to the reward layer. The builders place
// everything in h units and know nothing of it. HD draws at full size; otherwise the grid shrinks
// to 0.56 when the layout is wider than it is high and to 0.65 when it is not.
float DailyChallenge::rewardScale() const {
    if (hdFactor == 2) return 1.f;
    return layoutHeight < layoutWidth ? 0.56f : 0.65f;
}

// Builds the grid anew on each opening. A non-null rewardLayer means it is already open, so a
// second tap is dropped before any sound or node is made.
void DailyChallenge::pushReward(engine::Ref*) {
    if (rewardLayer) return;
    switchPlayLayerTouch(false);
    sound("Button");
    // The calendar is hidden, not removed, so closing the grid can bring it back with its
    // selection intact.
    if (calendarPanel) calendarPanel->setVisible(false);
    // Alpha 0 makes the layer a pure container: its red is not seen. It must exist before the
    // builders run, because they hang their nodes on it.
    rewardLayer = engine::LayerColor::create(engine::Color4B{255, 0, 0, 0}, layoutWidth, layoutHeight);
    // Positions then refer to the anchor in the middle, so the later scaling shrinks the grid
    // around the centre of the layout.
    rewardLayer->ignoreAnchorPointForPosition(false);
    rewardLayer->setAnchorPoint({0.5f, 0.5f});
    rewardLayer->setPosition(layoutWidth * 0.5f, layoutHeight * 0.5f);
    addChild(rewardLayer, 10);
    buildRewardChrome();
    // The outer loop runs over columns, which matches the numbering in buildRewardTile: backs 1 to
    // 3 fill the left column from top to bottom.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) buildRewardTile(column, row);
    buildRewardClose();
    rewardLayer->setScale(rewardScale());
    if (scene::MenuController* menu = scene::MenuController::sharedInstance())
        menu->startButtonEffect(rewardCloseItem, 0.05f);
}

// The backdrop comes first: among menus of one priority the latest asks first, and the
// backdrop must be asked last. Enabled with a handler that does nothing, it swallows every
// tap beside the tiles; it is no button, so it never darkens.
void DailyChallenge::buildRewardChrome() {
    const float h = static_cast<float>(hdFactor);
    const float lw = layoutWidth, lh = layoutHeight;
    rewardBackdropItem = engine::MenuItemImage::createWithFrameNames(
        "BackBlackButton.png", "BackBlackButton.png", this, &DailyChallenge::pushCloseDailyChallengeBack);
    if (rewardBackdropItem) {
        rewardBackdropItem->setScale(10.21f);
        rewardBackdropItem->setCascadeOpacityEnabled(true);
        // 153 of 255 lets the scene behind shine through at 40 percent.
        rewardBackdropItem->setOpacity(153);
        const engine::Size panel = calendarPanel ? calendarPanel->getContentSize() : engine::Size(lw, lh);
        rewardBackdropItem->setPosition(panel.width * 0.5f, panel.height * 0.5f);
        engine::Menu* menu = engine::Menu::create(rewardBackdropItem);
        menu->setPosition(0.f, 0.f);
        rewardLayer->addChild(menu, -10);
    }
    if (auto* header = engine::Sprite::createWithSpriteFrameName("HeaderBackgroundStat.png")) {
        header->setScale(0.72f);
        header->setPosition(lw * 0.5f, lh * 0.5f + 135.f * h);
        rewardLayer->addChild(header, 1);
    }
    // The title size is chosen per resolution and is not a multiple of h: 50 in HD, 22 otherwise.
    if (engine::LabelBMFont* title = addLabel(rewardLayer, app::LocalizedString::create("rewardB"),
                                              hdFactor == 2 ? 50.f : 22.f, 1, {lw * 0.5f, lh * 0.5f + 135.f * h}))
        title->setColor(engine::Color3B(255, 255, 255));
    for (float y : {115.f, -115.f}) {
        auto* separator = engine::Sprite::createWithSpriteFrameName("trennlinie.png");
        if (!separator) continue;
        separator->setScaleX(0.67f);
        separator->setScaleY(0.5f);
        separator->setOpacity(127);
        separator->setPosition(0.f, y * h);
        separator->setVisible(false);
        rewardLayer->addChild(separator, 6);
    }
}

// Places one card back and, if it is locked, its progress display. Column 1, row 2 gives k = 6,
// which sits in the middle column 70h below the centre and needs 30 crowns. Backs 1 to 3 have
// thresholds of -20, -10 and 0, so they are open from the start.
void DailyChallenge::buildRewardTile(int column, int row) {
    const float h = static_cast<float>(hdFactor);
    const int k = 3 * column + row + 1;
    const int threshold = crownThreshold(k);
    const engine::Vec2 at(layoutWidth * 0.5f - 65.f * h + 65.f * h * static_cast<float>(column),
                          layoutHeight * 0.5f + 70.f * h - 70.f * h * static_cast<float>(row));
    if (auto* frame = engine::Sprite::createWithSpriteFrameName("backgroundFrame.png")) {
        frame->setPosition(at);
        frame->setRotation(-90.f);
        frame->setScale(0.9f);
        rewardLayer->addChild(frame, 7);
    }
    const std::string image = previewFrame(k);
    engine::MenuItemSprite* tile =
        engine::MenuItemImage::createWithFrameNames(image, image, this, &DailyChallenge::pushSelectCardBack);
    const size_t index = static_cast<size_t>(k - 1);
    cardBackTiles[index] = tile;
    if (tile) {
        // The number travels on the item itself; pushSelectCardBack reads it back to learn which
        // tile was tapped.
        tile->itemValue = std::to_string(k);
        tile->setRotation(-90.f);
        tile->setScale(0.9f);
        tile->setPosition(at);
        rewardLayer->addChild(widgets::ScrollMenu::createAtOrigin(tile), 6);
    }
    // An unlocked tile is finished here. What follows is built for locked ones, whose entries in
    // the count and percentage arrays are filled below.
    if (crownCount >= threshold) return;

    if (tile) {
        // Cascading carries the dark tint down to the tile's images. Disabling keeps the tap from
        // reaching pushSelectCardBack, which does not check the threshold itself.
        tile->setCascadeColorEnabled(true);
        tile->setColor(engine::Color3B(89, 89, 89));
        tile->setEnabled(false);
    }
    // Locked implies threshold > crownCount >= 0, so the division is safe.
    const float percentage = static_cast<float>(crownCount) / static_cast<float>(threshold) * 100.f;
    // With 25 crowns, back 7 needs 40, so 62.5 percent of it is uncovered.
    cardBackPercentages[index] = percentage;
    // The same image in full colour lies over the darkened tile and shows as much as the
    // percentage allows. The change rate varies only the image's height, from the edge at y = 1;
    // as the image is turned by a quarter, the fill runs sideways on screen.
    if (engine::Sprite* barImage = engine::Sprite::createWithSpriteFrameName(image)) {
        engine::ProgressTimer* bar = engine::ProgressTimer::create(barImage);
        bar->setType(engine::ProgressTimer::Type::Bar);
        bar->setAnchorPoint({0.5f, 0.5f});
        bar->setMidpoint({0.f, 1.f});
        bar->setBarChangeRate({0.f, 1.f});
        bar->setPosition(at);
        bar->setRotation(-90.f);
        bar->setScale(0.9f);
        bar->setPercentage(percentage);
        rewardLayer->addChild(bar, 6);
    }
    // A half-black strip that keeps the count and crown readable on the image. It is added after
    // the bar at the same z, so it is drawn over it.
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, 127}, 46.f * h, 20.f * h);
    shade->ignoreAnchorPointForPosition(false);
    shade->setAnchorPoint({0.5f, 0.5f});
    shade->setPosition(at.x, at.y - 21.5f * h);
    rewardLayer->addChild(shade, 6);
    if (auto* crown = engine::Sprite::createWithSpriteFrameName("singleKrone.png")) {
        crown->setScale(0.35f);
        crown->setPosition(at.x + 14.f * h, at.y - 20.f * h);
        rewardLayer->addChild(crown, 6);
    }
    const std::string count = std::to_string(crownCount) + " / " + std::to_string(threshold);
    cardBackCounts[index] = addLabel(rewardLayer, count, 8.f * h, 7, {at.x + 6.f * h, at.y - 20.5f * h});
    // Anchored at its right edge, the count grows to the left, so "5 / 10" and "25 / 40" both end
    // at the same distance from the crown.
    if (cardBackCounts[index]) cardBackCounts[index]->setAnchorPoint({1.f, 0.5f});
}

void DailyChallenge::buildRewardClose() {
    const float h = static_cast<float>(hdFactor);
    rewardCloseItem = addCaptionedButton("ButtonBackgroundRedSmall.png", &DailyChallenge::pushCloseRewards,
                                         app::LocalizedString::create("close"), 19.f, nullptr);
    if (!rewardCloseItem) return;
    rewardCloseItem->setScale(0.825f);
    // As far below the centre as the header is above it.
    rewardCloseItem->setPosition(layoutWidth * 0.5f, layoutHeight * 0.5f - 135.f * h);
    rewardLayer->addChild(widgets::ScrollMenu::createAtOrigin(rewardCloseItem), 6);
}

// Stores the choice first and then tells the play layer, so it is kept even when no game is up.
// The grid stays open for another choice.
void DailyChallenge::pushSelectCardBack(engine::Ref* sender) {
    auto* tile = dynamic_cast<engine::MenuItem*>(sender);
    if (!tile) return;
    sound("Button");
    const int k = std::atoi(tile->itemValue.c_str());
    // atoi answers 0 for text without a number, so the range check also rejects an item that
    // carries no valid value.
    if (k < 1 || k > 9) return;
    engine::SettingsStore::shared().setInt("SettingCardBack", k);
    if (game::GameEngine* play = game::GameEngine::sharedInstance()) play->pushCardBack(k);
}

// The play layer takes touches again only once the calendar is closed too.
void DailyChallenge::pushCloseRewards(engine::Ref*) {
    sound("Button");
    if (!calendarPanel) switchPlayLayerTouch(true);
    if (calendarPanel) calendarPanel->setVisible(true);
    // Removal has to come before forgetRewardNodes, which drops the pointer needed for it.
    if (rewardLayer) rewardLayer->removeFromParentAndCleanup(true);
    forgetRewardNodes();
    if (calendarPanel) popInButtons();
}

// These pointers do not keep their nodes alive, so they are cleared as soon as the layer is gone.
// Clearing rewardLayer also lets pushReward open the grid again.
void DailyChallenge::forgetRewardNodes() {
    rewardLayer = nullptr;
    cardBackTiles.fill(nullptr);
    cardBackCounts.fill(nullptr);
    cardBackPercentages.fill(0.f);
    rewardCloseItem = nullptr;
    rewardBackdropItem = nullptr;
}

}  // namespace screens
