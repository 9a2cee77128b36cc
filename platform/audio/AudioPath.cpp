/*
 * Puts the asset root before a relative asset path; file system paths and absolute ones pass
 * unchanged, and a null path counts as empty.
 */
#include "platform/audio/AudioPath.h"

#include <cstdlib>

namespace platform {
namespace {

std::string assetRoot() {
    if (const char* env = std::getenv("FREECELL_ASSET_DIR"); env && *env) return env;
#ifdef FREECELL_DEFAULT_ASSET_DIR
    return FREECELL_DEFAULT_ASSET_DIR;
#else
    return ".";
#endif
}

}  // namespace

std::string resolveAudioPath(const char* path, CkPathType type) {
    const std::string p = path ? path : "";
    if (type != CkPathType::Asset || (!p.empty() && p.front() == '/')) return p;
    return assetRoot() + "/" + p;
}

}  // namespace platform
