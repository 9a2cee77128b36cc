#pragma once
// What the window size decides at launch: the asset set, the aspect ratio and the design
// resolution for an upright window.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

struct LaunchLayout {
    std::string assetSet;  // "sd" or "hd"
    bool hd = false;
    int tileSize = 0;
    float aspectRatio = 1.f;  // long side over short side
    engine::Size portraitDesignSize;

    // The asset folders in search order.
    std::vector<std::string> searchPaths() const;
};

// The design resolution for a window: the portrait size while the window is upright
// (width < height), else swapped. A square window has a square design.
engine::Size designResolutionFor(const engine::Size& portraitDesignSize, float width, float height);

// Both sides below 900 pixels choose "sd" (320 points on the long side); otherwise "hd",
// 640 points on the short side for a ratio of 1.7 or more, else 750.
LaunchLayout chooseLaunchLayout(int width, int height);

}  // namespace app
