// The page's scissor clip: on a real GLES2 context the page draws nothing outside its clip,
// and a clip in force before the page is in force again after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/PixelViewBackend.h"
#include "app/SurfaceInit.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/renderer/TextureCache.h"
#include "scene/MenuController.h"
#include "screens/Statistik.h"
#include "screens/StatistikFixture.h"
#include "screens/StatistikScrollView.h"
#include "widgets/ScrollView.h"

namespace screenstest {
namespace {

class StatistikPixelTest : public apptest::AppTest {
protected:
    void TearDown() override {
        dropRunningScene();
        engine::TextureCache::shared().removeAllTextures();
        AppTest::TearDown();
        gl_.renderer.reset();
        gl_.context.reset();
    }

    // A frame drawn without advancing the clock, as RGBA rows, top row first.
    std::vector<uint8_t> drawStill() {
        director().mainLoop(0.f);
        return gl_.context->readPixels();
    }

    apptest::PixelViewBackend gl_;
};

TEST_F(StatistikPixelTest, ThePageDrawsNothingOutsideItsClip) {
    app::surfaceInit(gl_, 540, 960);
    if (!gl_.context) GTEST_SKIP() << "no headless GLES2 context: " << gl_.whyNot;
    store().setString("firstAd", "test");  // no first-start popup over the table
    stepSeconds(2.4f);
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    ASSERT_NE(menu, nullptr);
    menu->pushStatistik(nullptr);
    stepSeconds(1.f);
    screens::Statistik* screen = screens::Statistik::sharedInstance();
    ASSERT_TRUE(screen && screen->isOpen());
    screens::StatistikScrollView* page = screen->page;
    screen->hintLabel->stopAllActions();  // nothing else changes between the two frames
    // The middle of the content: it reaches above and below the view.
    page->scrollView->setContentOffset({0.f, -600.f}, false);

    const engine::View& view = director().getView();
    const engine::Size win = view.getDesignResolutionSize();
    // The scroll view on screen: its origin and its view size at the panel's scale.
    const engine::Vec2 origin = page->scrollView->convertToWorldSpace({0.f, 0.f});
    const float scale = screen->panel->getScale();
    const engine::Rect frame(origin.x, origin.y, page->scrollView->getViewSize().width * scale,
                             page->scrollView->getViewSize().height * scale);
    struct Case {
        const char* name;
        int orientationCode;
        engine::Rect clip;
    } cases[] = {
        {"portrait", 1, {0.f, win.height / 2 - 180.f, win.width, 420.f}},
        {"a code outside 1-4: the page's frame", 7, frame},
    };
    const int width = gl_.context->width(), height = gl_.context->height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->orientationCode = c.orientationCode;
        const engine::PixelRect box = view.designToPixels(c.clip.minX(), c.clip.minY(), c.clip.size.width, c.clip.size.height);
        ASSERT_GT(box.height, 100);
        page->setVisible(true);
        const std::vector<uint8_t> shown = drawStill();
        page->setVisible(false);
        const std::vector<uint8_t> hidden = drawStill();
        page->setVisible(true);
        const apptest::PixelChanges changes = apptest::changedPixels(shown, hidden, width, height, box);
        EXPECT_GT(changes.inside, 2000);  // the page's texts show inside
        EXPECT_EQ(changes.outside, 0);
    }
    menu->orientationCode = 1;
}

TEST_F(StatistikTest, TheClipInForceBeforeThePageIsInForceAfterIt) {
    launchWith();
    openFromPopup();
    engine::View& view = director().getView();
    const engine::Rect enclosing(0.f, 0.f, 600.f, 900.f);
    view.setScissorInPoints(enclosing.minX(), enclosing.minY(), enclosing.size.width, enclosing.size.height);
    view.enableScissor();
    step();
    EXPECT_TRUE(view.isScissorEnabled());
    EXPECT_EQ(view.getScissorRect(), enclosing);
    view.disableScissor();
    step();
    EXPECT_FALSE(view.isScissorEnabled());  // alone, the page switches its clip off again
}

}  // namespace
}  // namespace screenstest
