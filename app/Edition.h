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
// Whether the identifier is the free edition of its family (one per family).
bool isFreeEdition(std::string_view packageId);

// The maker's own name and addresses, shown and opened by the settings page.
inline constexpr const char* kMakerCompany = "Qvl Card Games";
inline constexpr const char* kMakerAppsAddress = "https://play.google.com/store/apps/developer?id=Qvl+Card+Games";
inline constexpr const char* kMakerPrivacyAddress = "https://qvl.at/privacy";

}  // namespace app
