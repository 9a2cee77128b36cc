#pragma once
// The sibling card-game apps the win popup promotes: each family's packages in the order
// they are tried for starting, and the package whose store page opens when none is installed.

#include <array>
#include <string_view>

#include "app/Edition.h"

namespace scene {

struct SiblingFamily {
    app::EditionFamily family;
    std::array<const char*, 3> packages;  // unused slots are null
    const char* storePage;
};

// The row of a family (Klondike, FreeCell, Spider or Pyramid).
const SiblingFamily& siblingFamily(app::EditionFamily family);

// Whether the activity reports any of the family's apps installed.
bool siblingInstalled(const SiblingFamily& sibling);

// The icon's action: nothing when the running app (runningPackage) is of the family itself;
// else the first installed package of the family is started, or the store page opened.
void promoteSibling(const SiblingFamily& sibling, std::string_view runningPackage);

}  // namespace scene
