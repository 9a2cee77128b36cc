#pragma once
// The generated assets for a benchmark: FREECELL_ASSET_DIR when set, else assets/out of the
// build tree the benchmark was built in.

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace benchassets {

inline void useBuildAssets() {
    if (std::getenv("FREECELL_ASSET_DIR")) return;
    char exe[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return;
    const std::filesystem::path out = std::filesystem::path(exe).parent_path().parent_path() / "assets" / "out";
    ::setenv("FREECELL_ASSET_DIR", out.c_str(), 0);
}

}  // namespace benchassets
