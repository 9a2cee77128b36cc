#pragma once
// The names of the card decks' assets: each deck's sheet and texture, the card backs and the
// face frames within a sheet.

#include <string>

namespace game {

struct Card;

std::string cardSheetFile(int face);    // "Kartendeck_<face>.plist"
std::string cardTextureFile(int face);  // "Kartendeck_<face>.png"
std::string cardBackFrame(int back);    // "cardBack_<back>.png"
std::string cardFaceFrame(const Card& card);

}  // namespace game
