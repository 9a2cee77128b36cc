// On a real GLES2 surface a picker page sliding back draws nothing outside the panel's
// rectangle, where the settings page's view rests.

#include "settings/SettingsPixelFixture.h"

namespace settingstest {
namespace {

TEST_F(SettingsPixelTest, ASlidingPickerPageDrawsOnlyInsideThePanel) {
    if (!launchOnSurface(540, 960)) GTEST_SKIP() << "no headless GLES2 context: " << gl_.whyNot;
    openStill();
    page()->pushBackground(nullptr);
    stepSeconds(0.6f);  // the tiles have faded in
    page()->pushBack(nullptr);
    step(6);  // half way back: the page reaches beyond the panel's right edge
    ASSERT_TRUE(page()->slideRunning());
    const apptest::PixelChanges changes = changesOf(page()->pickerPage, pageRect());
    EXPECT_GT(changes.inside, 1000) << "the tiles show";
    EXPECT_EQ(changes.outside, 0);
}

}  // namespace
}  // namespace settingstest
