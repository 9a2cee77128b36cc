#pragma once
// How the kit finds a file: an app asset (relative to the asset root) or a plain path.

#include <string>

enum class CkPathType : int { FileSystem = 0, Asset = 1 };

namespace platform {

// The asset root is FREECELL_ASSET_DIR when set, else the assets of the build.
std::string resolveAudioPath(const char* path, CkPathType type);

}  // namespace platform
