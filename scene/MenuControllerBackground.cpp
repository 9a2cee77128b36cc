// The background sprite and the main scene's minor settings hooks.

#include <cstdio>

#include "app/NativeHookWiring.h"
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

engine::RefPtr<engine::Texture2D> textureFromKeptPixels() {
    const auto image = app::latestCustomBackground();
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    if (image->pixels.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height)) return nullptr;
    engine::RefPtr<engine::Texture2D> texture = newTexture();
    const engine::Size size(static_cast<float>(image->width), static_cast<float>(image->height));
    if (!texture->initWithData(image->pixels.data(), engine::PixelFormat::RGBA8888, image->width, image->height, size))
        return nullptr;
    return texture;
}

}  // namespace

std::string backgroundFile(int number) {
    if (number < 1 || number > kBackgroundCount) number = 1;
    char name[32];
    std::snprintf(name, sizeof name, "Background_%d.jpg", number);
    return name;
}

// The player's own image from the stored path, else from the pixels kept this run; false
// leaves the sprite showing "Background_1.jpg".
bool MenuController::showCustomBackground(engine::Sprite* sprite) {
    engine::RefPtr<engine::Texture2D> texture = textureFromPath(store().getString("BackgroundImage"));
    if (!texture) texture = textureFromKeptPixels();
    if (!texture) {
        engine::log("custom background unavailable, showing Background_1.jpg");
        customBackground = 0;
        return false;
    }
    sprite->setTexture(texture.get());
    sprite->setTextureRect(engine::Rect(0.f, 0.f, texture->contentSize().width, texture->contentSize().height));
    const auto image = app::latestCustomBackground();
    sprite->setRotation(image && image->rotation != 0 ? 90.f : 0.f);
    return true;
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
