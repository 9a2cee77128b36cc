/*
 * Makes a card sprite from a frame already in the shared cache, so a sheet must be loaded first;
 * otherwise the result is null.
 */
#include "game/CardSprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace game {

CardSprite* CardSprite::createWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    auto* sprite = engine::initAutoreleased(new CardSprite());
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

}  // namespace game
