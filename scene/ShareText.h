#pragma once
// The text the share buttons send: the language table's share body with the
// stored link in place of its "%s".

#include <string>
#include <string_view>

#include "app/Edition.h"

namespace scene {

// The language-table keys of an edition family's share head and body.
struct ShareKeys {
    const char* head;
    const char* body;
};
// Null for a package outside the four families.
const ShareKeys* shareKeysOf(app::EditionFamily family);

// The body with its first "%s" replaced by the link; everything else, other "%" sequences
// included, stays as it stands (the table text is never used as a format). A body without
// "%s" is sent unchanged.
std::string shareBody(std::string_view body, std::string_view link);

}  // namespace scene
