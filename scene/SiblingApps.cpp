/*
 * Answers from one fixed table which packages belong to a card-game family, whether one of them is
 * on the device, and which one to open. A row obtained from siblingFamily is handed to the other
 * two functions, which ask the activity about its packages in table order and stop at the first
 * one found.
 */
#include "scene/SiblingApps.h"

#include "app/bridge/JNIMethods.h"

namespace scene {
namespace {

using app::EditionFamily;

constexpr std::array<SiblingFamily, 4> kSiblings{{
    {EditionFamily::Klondike, {"at.qvl.Vondramere", "at.qvl.Vondralis", "at.qvl.Vondrabel"}, "at.qvl.Vondrabel"},
    {EditionFamily::FreeCell, {"at.qvl.Tessaquill", "at.qvl.Tessaroon", nullptr}, "at.qvl.Tessaroon"},
    {EditionFamily::Spider, {"at.qvl.Kelmarquin", "at.qvl.Kelmarrow", nullptr}, "at.qvl.Kelmarrow"},
    {EditionFamily::Pyramid, {"at.qvl.Ostriquel", "at.qvl.Ostrivane", nullptr}, "at.qvl.Ostrivane"},
}};

}  // namespace

const SiblingFamily& siblingFamily(EditionFamily family) {
    for (const SiblingFamily& sibling : kSiblings)
        if (sibling.family == family) return sibling;
    // A family without a row gets the Klondike row, so the reference is valid for every input.
    return kSiblings[0];
}

bool siblingInstalled(const SiblingFamily& sibling) {
    for (const char* package : sibling.packages)
        if (package && app::JNIMethods::isGameOnDevice(package)) return true;
    return false;
}

void promoteSibling(const SiblingFamily& sibling, std::string_view runningPackage) {
    if (app::editionFamilyOf(runningPackage) == sibling.family) return;
    for (const char* package : sibling.packages) {
        if (package && app::JNIMethods::isGameOnDevice(package)) {
            app::JNIMethods::startAppJNI(package);
            return;
        }
    }
    app::JNIMethods::openExtMarketURLJNI(sibling.storePage);
}

}  // namespace scene
