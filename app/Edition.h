#pragma once
// The editions served by this code base: the running edition's package identifier and the
// family an identifier belongs to.

#include <string_view>

namespace app {

// The package identifier of this edition.
inline constexpr const char* kPackageId = "at.qvl.Tessaroon";

enum class EditionFamily { FreeCell, Klondike, Spider, Pyramid, None };

// The family of a package identifier, compared by text; None for an unknown identifier.
EditionFamily editionFamilyOf(std::string_view packageId);

}  // namespace app
