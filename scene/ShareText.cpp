#include "scene/ShareText.h"

namespace scene {

std::string shareBody(std::string_view body, std::string_view link) {
    std::string text(body);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, link);
    return text;
}

}  // namespace scene
