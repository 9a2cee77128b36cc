// The settings screen's hooks into the play layer: each refreshes the layer's copy of its
// setting, and the card back and card face hooks re-skin the cards of the running game.

#include <string>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/CardAssetNames.h"
#include "game/GameEngine.h"
#include "game/LookSettings.h"

namespace game {

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Shows the frame on the named child and centres it on the card.
void reframeChild(engine::Sprite* card, const char* name, const std::string& frame) {
    auto* child = dynamic_cast<engine::Sprite*>(card->getChildByName(name));
    if (!child) return;
    child->setSpriteFrame(frame);
    const engine::Size& size = card->getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
}

}  // namespace

void GameEngine::pushCardBack(int n) {
    if (!kCardBackLook.accepts(n)) {
        engine::log("GameEngine: card back %d does not exist; keeping %d", n, cardBackNumber);
        return;
    }
    cardBackNumber = n;
    idleSeconds = 0;
    terminateHint();
    const std::string frame = cardBackFrame(n);
    for (size_t i = 0; i < sprites_.size() && i < table_.deck.size(); ++i) {
        auto* back = dynamic_cast<engine::Sprite*>(sprites_[i]->getChildByName("Back"));
        // A card still face down in the deal animation shows its back; the model has it
        // face up already.
        if (back && (back->isVisible() || table_.deck[i].back == 1)) back->setSpriteFrame(frame);
    }
}

// The new deck's sheet is loaded before the old one's frames are dropped, so a deck whose
// sheet cannot be read leaves the cards as they were. Frames of other sheets stay loaded.
void GameEngine::pushCardFace(int n) {
    idleSeconds = 0;
    if (!kCardFaceLook.accepts(n)) {
        engine::log("GameEngine: card deck %d does not exist; keeping %d", n, cardFaceNumber);
        return;
    }
    terminateHint();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    const std::string sheet = cardSheetFile(n);
    if (!frames.addSpriteFramesWithFile(sheet)) {
        engine::log("GameEngine: the card sheet %s cannot be loaded; keeping deck %d", sheet.c_str(), cardFaceNumber);
        return;
    }
    if (n != cardFaceNumber) frames.removeSpriteFramesFromFile(cardSheetFile(cardFaceNumber));
    cardFaceNumber = n;
    if (cardBatch) {
        if (engine::Texture2D* texture = engine::textureForImageFile(cardTextureFile(n)))
            cardBatch->setTexture(texture);
    }
    const std::string back = cardBackFrame(cardBackNumber);
    for (size_t i = 0; i < sprites_.size() && i < table_.deck.size(); ++i) {
        CardSprite* card = sprites_[i];
        card->setSpriteFrame(cardFaceFrame(table_.deck[i]));
        reframeChild(card, "Back", back);
        reframeChild(card, "Shadow", "cardShadow.png");
        reframeChild(card, "FirstHint", "Hinteffect.png");
    }
}

void GameEngine::pushAutoHint() { autoHint = settings().getBool("SettingAutoHint"); }
void GameEngine::pushAutoComplete() { autoComplete = settings().getBool("SettingAutoComplete"); }
void GameEngine::pushShowMoves() { showMoves = settings().getBool("SettingShowMoves"); }
void GameEngine::pushAnimation(bool on) { dragAnimation = on; }

// Re-tints the blocked cards; the running game keeps its scoring mode.
void GameEngine::pushDarkenRow() {
    darkenRowTint = settings().getBool("SettingDarkenRow");
    calculateDarkShadow();
}

}  // namespace game
