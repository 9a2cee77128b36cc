/*
 * Maps an edition family to its share-text keys by a linear table search, and splices a link into
 * a body as plain text. The two functions share no state.
 */
#include "scene/ShareText.h"

namespace scene {
namespace {

struct FamilyShareKeys {
    app::EditionFamily family;
    ShareKeys keys;
};
constexpr FamilyShareKeys kShareKeys[] = {
    {app::EditionFamily::Spider, {"shareHeadSpi", "shareBodySpi"}},
    {app::EditionFamily::Pyramid, {"shareHeadPyr", "shareBodyPyr"}},
    {app::EditionFamily::Klondike, {"shareHeadKlo", "shareBodyKlo"}},
    {app::EditionFamily::FreeCell, {"shareHeadFre", "shareBodyFre"}},
};

}  // namespace

const ShareKeys* shareKeysOf(app::EditionFamily family) {
    // The pointer returned leads into the constant table, so it stays valid and must not be freed.
    for (const FamilyShareKeys& entry : kShareKeys)
        if (entry.family == family) return &entry.keys;
    return nullptr;
}

std::string shareBody(std::string_view body, std::string_view link) {
    std::string text(body);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, link);
    return text;
}

}  // namespace scene
