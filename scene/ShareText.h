#pragma once
// The text the win popup's share button sends: the language table's share body with the
// stored link in place of its "%s".

#include <string>
#include <string_view>

namespace scene {

// The body with its first "%s" replaced by the link; everything else, other "%" sequences
// included, stays as it stands (the table text is never used as a format). A body without
// "%s" is sent unchanged.
std::string shareBody(std::string_view body, std::string_view link);

}  // namespace scene
