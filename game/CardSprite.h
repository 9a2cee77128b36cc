#pragma once
// The sprite of one card or one pile place. The rules' attributes of a card live in the
// model (game::Card); the sprite keeps the card's identity, and a pile place its pile
// number and both resting places.

#include <string>

#include "engine/nodes/Sprite.h"
#include "game/model/Card.h"

namespace game {

class CardSprite : public engine::Sprite {
public:
    // Autoreleased; null (with a log line) when no loaded sheet has the frame.
    static CardSprite* createWithSpriteFrameName(const std::string& frameName);

    int cardId = 0;  // 1-52 for a card, 0 for a pile place
    int column = 0;  // pile number of a pile place once it was a drop candidate
    Point portraitPosition;
    Point landscapePosition;

    const Point& restingPlace(bool landscape) const { return landscape ? landscapePosition : portraitPosition; }

protected:
    CardSprite() = default;
};

}  // namespace game
