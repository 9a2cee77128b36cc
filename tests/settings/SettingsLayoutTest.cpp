// The settings page on ordinary and long screens, upright and turned: its view lies inside
// the panel and the screen, and every sprite and glyph of its content lies across the view's
// width, so nothing is cut at the panel's edges.

#include <string>

#include "engine/nodes/Sprite.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

// Every shown sprite under the node (glyphs and batch sprites included), by the path that
// names it, whose box reaches outside [left, right].
void collectOverhangs(const engine::Node* node, float left, float right, const std::string& path,
                      std::vector<std::string>& found) {
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const std::string at = path + "/" + std::to_string(child->getTag());
        if (dynamic_cast<const engine::Sprite*>(child) && child->getContentSize().width > 0.f) {
            const engine::Rect box = drawnBox(child);
            if (box.minX() < left - 0.5f || box.maxX() > right + 0.5f)
                found.push_back(at + " spans " + std::to_string(box.minX()) + ".." + std::to_string(box.maxX()));
        }
        collectOverhangs(child, left, right, at, found);
    }
}

class SettingsLayoutTest : public SettingsTest, public ::testing::WithParamInterface<Window> {};

TEST_P(SettingsLayoutTest, ThePageFitsItsPanel) {
    launchWith({}, GetParam().width, GetParam().height);
    openFromBar();
    const engine::Rect view = page()->clipRect();
    const engine::Rect panel = drawnBox(frame()->panel);
    const engine::Size screen = director().getWinSize();
    EXPECT_GE(view.minX(), panel.minX() - 0.5f);
    EXPECT_LE(view.maxX(), panel.maxX() + 0.5f);
    EXPECT_GE(view.minY(), -0.5f);
    EXPECT_LE(view.maxY(), screen.height + 0.5f);
    EXPECT_GT(view.size.height, screen.height * 0.3f) << "a view the player can read";

    std::vector<std::string> overhangs;
    collectOverhangs(page()->contentLayer, view.minX(), view.maxX(), "content", overhangs);
    EXPECT_TRUE(overhangs.empty()) << ::testing::PrintToString(overhangs);
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsLayoutTest,
                         ::testing::Values(Window{"Portrait", 540, 960}, Window{"Landscape", 960, 540},
                                           Window{"LongPortrait", 540, 1140}, Window{"LongLandscape", 1140, 540},
                                           Window{"Tablet", 1536, 2048}, Window{"SdPortrait", 480, 800},
                                           Window{"SdLandscape", 800, 480}, Window{"SdLongPortrait", 400, 840},
                                           Window{"SdLongLandscape", 840, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settingstest
