/*
 * Answers family and free-edition questions about a package identifier from one constant table,
 * with None and false as the answers for an identifier it does not hold.
 */
#include "app/Edition.h"

namespace app {
namespace {

struct EditionEntry {
    std::string_view packageId;
    EditionFamily family;
    bool free;
};

// The views refer to string literals and the table is constant, so the pointers find returns stay
// valid for the whole run.
constexpr EditionEntry kEditions[] = {
    {"at.qvl.Tessaroon", EditionFamily::FreeCell, true},   {"at.qvl.Tessaquill", EditionFamily::FreeCell, false},
    {"at.qvl.Vondrabel", EditionFamily::Klondike, true},   {"at.qvl.Vondralis", EditionFamily::Klondike, false},
    {"at.qvl.Vondramere", EditionFamily::Klondike, false}, {"at.qvl.Kelmarrow", EditionFamily::Spider, true},
    {"at.qvl.Kelmarquin", EditionFamily::Spider, false},   {"at.qvl.Ostrivane", EditionFamily::Pyramid, true},
    {"at.qvl.Ostriquel", EditionFamily::Pyramid, false},
};

// The whole text must match, upper and lower case included; a prefix such as "at.qvl" finds
// nothing.
const EditionEntry* find(std::string_view packageId) {
    for (const EditionEntry& entry : kEditions)
        if (entry.packageId == packageId) return &entry;
    return nullptr;
}

}  // namespace

EditionFamily editionFamilyOf(std::string_view packageId) {
    const EditionEntry* entry = find(packageId);
    return entry ? entry->family : EditionFamily::None;
}

bool isFreeEdition(std::string_view packageId) {
    const EditionEntry* entry = find(packageId);
    return entry && entry->free;
}

}  // namespace app
