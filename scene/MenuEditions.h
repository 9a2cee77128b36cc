#pragma once
// What the main scene asks of an edition's package identifier, and which background file a
// stored background number names.

#include <string>
#include <string_view>

#include "app/Edition.h"
#include "game/LookSettings.h"

namespace scene {

inline bool isKlondikeOrFreeCell(std::string_view packageId) {
    const app::EditionFamily family = app::editionFamilyOf(packageId);
    return family == app::EditionFamily::Klondike || family == app::EditionFamily::FreeCell;
}
inline bool isFreeCellEdition(std::string_view packageId) {
    return app::editionFamilyOf(packageId) == app::EditionFamily::FreeCell;
}
inline bool isKlondikeEdition(std::string_view packageId) {
    return app::editionFamilyOf(packageId) == app::EditionFamily::Klondike;
}

// The player's own picked image.
inline constexpr int kCustomBackground = game::kCustomBackgroundNumber;
inline constexpr int kBackgroundCount = game::kBackgroundLook.last;

// "Background_%d.jpg" of a built-in number 1-8; any other number gives "Background_1.jpg".
std::string backgroundFile(int number);

}  // namespace scene
