/*
 * Builds asset names from plain numbers and suit words; a card with typen 1 gives "1_", then its
 * suit word, then "_1.png".
 */
#include "game/CardAssetNames.h"

#include "game/model/Card.h"

namespace game {

std::string cardSheetFile(int face) { return "Kartendeck_" + std::to_string(face) + ".plist"; }
std::string cardTextureFile(int face) { return "Kartendeck_" + std::to_string(face) + ".png"; }
std::string cardBackFrame(int back) { return "cardBack_" + std::to_string(back) + ".png"; }

std::string cardFaceFrame(const Card& card) {
    return std::to_string(card.typen) + "_" + suitWord(card.symbol) + "_1.png";
}

}  // namespace game
