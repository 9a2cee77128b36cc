#include "app/Edition.h"

namespace app {
namespace {

struct EditionEntry {
    std::string_view packageId;
    EditionFamily family;
};

constexpr EditionEntry kEditions[] = {
    {"at.qvl.Tessaroon", EditionFamily::FreeCell},  {"at.qvl.Tessaquill", EditionFamily::FreeCell},
    {"at.qvl.Vondrabel", EditionFamily::Klondike},  {"at.qvl.Vondralis", EditionFamily::Klondike},
    {"at.qvl.Vondramere", EditionFamily::Klondike}, {"at.qvl.Kelmarrow", EditionFamily::Spider},
    {"at.qvl.Kelmarquin", EditionFamily::Spider},   {"at.qvl.Ostrivane", EditionFamily::Pyramid},
    {"at.qvl.Ostriquel", EditionFamily::Pyramid},
};

}  // namespace

EditionFamily editionFamilyOf(std::string_view packageId) {
    for (const EditionEntry& entry : kEditions) {
        if (entry.packageId == packageId) return entry.family;
    }
    return EditionFamily::None;
}

}  // namespace app
