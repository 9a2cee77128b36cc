// On a real GLES2 surface the settings page draws nothing outside its view within the panel,
// scrolled to the middle of its content (which reaches above and below the view), on ordinary
// and long screens in both orientations.

#include <string>

#include "settings/SettingsPixelFixture.h"

namespace settingstest {
namespace {

class SettingsPagePixelTest : public SettingsPixelTest, public ::testing::WithParamInterface<Window> {};

TEST_P(SettingsPagePixelTest, ThePageDrawsNothingOutsideThePanel) {
    if (!launchOnSurface(GetParam().width, GetParam().height)) GTEST_SKIP() << "no headless GLES2 context: " << gl_.whyNot;
    openStill();
    widgets::ScrollView* view = page()->scrollView;
    const float lowest = view->minContainerOffset().y;
    view->setContentOffset({0.f, lowest / 2.f}, false);
    ASSERT_LT(lowest, -200.f) << "content that reaches beyond the view";

    const engine::Rect inside = pageRect();
    ASSERT_GT(inside.size.height, 100.f);
    const apptest::PixelChanges changes = changesOf(page(), inside);
    EXPECT_GT(changes.inside, 2000) << "the page's rows show";
    EXPECT_EQ(changes.outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsPagePixelTest,
                         ::testing::Values(Window{"Portrait", 540, 960}, Window{"Landscape", 960, 540},
                                           Window{"LongPortrait", 540, 1140}, Window{"LongLandscape", 1140, 540},
                                           Window{"SdLongPortrait", 400, 840}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settingstest
