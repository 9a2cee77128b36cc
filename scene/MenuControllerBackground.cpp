// The background sprite and the main scene's minor settings hooks.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/SettingsStore.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "scene/MenuController.h"
#include "scene/DailyCompletion.h"
#include "scene/MenuEditions.h"
#include "scene/WinRecords.h"

namespace scene {
namespace {

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

engine::RefPtr<engine::Texture2D> newTexture() {
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();  // the RefPtr holds the only reference
    return texture;
}

engine::RefPtr<engine::Texture2D> textureFromPath(const std::string& path) {
    if (path.empty()) return nullptr;
    engine::RefPtr<engine::Texture2D> texture = newTexture();
    if (!texture->initWithFile(path)) return nullptr;
    return texture;
}

// Uniform scale by which the sprite, turned as it is, covers width x height.
void coverScreen(engine::Sprite* sprite, float width, float height) {
    const engine::Size image = sprite->getContentSize();
    if (image.width <= 0.f || image.height <= 0.f) return;
    const bool turned = std::fmod(std::abs(sprite->getRotation()), 180.f) == 90.f;
    const float across = turned ? image.height : image.width, up = turned ? image.width : image.height;
    sprite->setScale(std::max(width / across, height / up));
}

}  // namespace

std::string backgroundFile(int number) {
    if (number < 1 || number > kBackgroundCount) number = 1;
    char name[32];
    std::snprintf(name, sizeof name, "Background_%d.jpg", number);
    return name;
}

// The player's own image from the file it was kept in; false leaves the sprite showing
// "Background_1.jpg".
bool MenuController::showCustomBackground(engine::Sprite* sprite) {
    engine::RefPtr<engine::Texture2D> texture = textureFromPath(store().getString("BackgroundImage"));
    if (!texture) {
        engine::log("custom background unavailable, showing Background_1.jpg");
        customBackground = 0;
        return false;
    }
    if (sprite == backgroundSprite) showCustomTexture(texture.get(), false);  // kept upright
    return true;
}

void MenuController::showCustomTexture(engine::Texture2D* texture, bool rotated) {
    if (!backgroundSprite || !texture) return;
    backgroundSprite->setTexture(texture);
    const engine::Size size = texture->contentSize();
    backgroundSprite->setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    backgroundSprite->setRotation(rotated ? 90.f : 0.f);
    customBackground = 1;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    coverCustomBackground(design.width, design.height);
}

void MenuController::coverCustomBackground(float width, float height) {
    if (!backgroundSprite) return;
    backgroundSprite->setPosition(width / 2.f, height / 2.f);
    coverScreen(backgroundSprite, width, height);
}

void MenuController::pushBackground(int n) {
    if (backgroundSprite) backgroundSprite->removeFromParentAndCleanup(true);
    backgroundSprite = engine::Sprite::create(backgroundFile(n));
    customBackground = 0;
    if (!backgroundSprite) return;
    backgroundSprite->setPosition(designShort / 2.f, designLong / 2.f);
    addChild(backgroundSprite, -10);
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const engine::Size image = backgroundSprite->getContentSize();
    if (image.width > 0.f && image.height > 0.f)
        backgroundSprite->setScale(design.width < design.height ? design.height / image.height : design.width / image.width);
    backgroundSprite->setRotation(0.f);
}

// The main scene has no record indicator: "SettingRecord" changes nothing here.
void MenuController::pushRecordSettings(engine::Ref*) {}

// --- win bookkeeping --------------------------------------------------------------------------

// The whole record of a win, its streak included, is written in the frame the play layer
// reports it, so a process end during the finish or the win effect loses none of it.
void MenuController::saveToLeaderboard(int freeCells, bool easy) {
    WinRecords::countWinStreak();
    WinRecords::saveToLeaderboard(freeCells, easy, WonGame{points, playedTime, scoreSuffix, bundleId});
}

void MenuController::checkScores() { WinRecords::checkScores(); }

void MenuController::sendScores() { WinRecords::sendScores(gameOver != 0); }

void MenuController::calculateTotalTrophies() {
    DailyCompletion::calculateTotalTrophies(store().getInt("dailyChallengeRunde"), DailyCompletion::currentMonth());
}

}  // namespace scene
