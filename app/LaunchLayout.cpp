/*
 * Turns the window size into an asset set, a tile size and an upright design size that keeps the
 * window's proportions.
 */
#include "app/LaunchLayout.h"

#include <algorithm>

namespace app {

engine::Size designResolutionFor(const engine::Size& portraitDesignSize, float width, float height) {
    if (width < height) return portraitDesignSize;
    return {portraitDesignSize.height, portraitDesignSize.width};
}

std::vector<std::string> LaunchLayout::searchPaths() const {
    return {assetSet, assetSet + "/FreeCell", "lan", "sounds", "fonts"};
}

LaunchLayout chooseLaunchLayout(int width, int height) {
    const double longSide = std::max(width, height);
    const double shortSide = std::min(width, height);
    const double ratio = shortSide > 0 ? longSide / shortSide : 1.0;
    LaunchLayout layout;
    layout.aspectRatio = static_cast<float>(ratio);
    // Both sides must be under 900, so a window of 900 by 500 already takes the "hd" branch.
    if (width < 900 && height < 900) {
        layout.assetSet = "sd";
        layout.hd = false;
        layout.tileSize = 27;
        // A window of 800 by 480 gives 192 by 320.
        layout.portraitDesignSize = {static_cast<float>(320.0 * shortSide / longSide), 320.f};
    } else {
        // 1920 by 1080 has the ratio 1.78 and gets 640 by 1137.8; 1024 by 768 has 1.33 and gets
        // 750 by 1000.
        const double shortDesign = ratio >= 1.7 ? 640.0 : 750.0;
        layout.assetSet = "hd";
        layout.hd = true;
        layout.tileSize = 54;
        layout.portraitDesignSize = {static_cast<float>(shortDesign), static_cast<float>(shortDesign * longSide / shortSide)};
    }
    return layout;
}

}  // namespace app
