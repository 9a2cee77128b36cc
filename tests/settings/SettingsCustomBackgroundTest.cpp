// The player's own background: handed over from the activity's thread, shown on the table
// with its own pixels and whole rectangle, covering the screen after later layouts too,
// kept in a file of its own and shown again after a restart.

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/NativeHookWiring.h"
#include "app/bridge/NativeHooks.h"
#include "engine/base/Writer.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using settings::SettingsScrollView;

// Pixels as the activity sends them: bytes red, green, blue, alpha in memory order.
std::shared_ptr<app::CustomBackgroundImage> picked(int width, int height, std::vector<std::uint32_t> pixels,
                                                   int rotation = 0) {
    auto image = std::make_shared<app::CustomBackgroundImage>();
    image->width = width;
    image->height = height;
    image->pixels = std::move(pixels);
    image->rotation = rotation;
    return image;
}

std::vector<std::uint8_t> bytesOf(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    return bytes;
}

class CustomBackgroundTest : public SettingsTest {
protected:
    void TearDown() override {
        engine::Writer::shared().flush();  // no kept file lands in the next test
        SettingsTest::TearDown();
    }
    // The writer has kept the image and the frame loop has pointed the settings at it.
    void settleKeptImage() {
        engine::Writer::shared().flush();
        step();
    }
    // The background sprite as drawn covers the whole design size.
    static void expectCovers() {
        const engine::Rect box = menu()->backgroundSprite->getBoundingBox();
        const engine::Size win = director().getWinSize();
        EXPECT_LE(box.minX(), 0.5f);
        EXPECT_LE(box.minY(), 0.5f);
        EXPECT_GE(box.maxX(), win.width - 0.5f);
        EXPECT_GE(box.maxY(), win.height - 0.5f);
    }
    static void expectWholeImage(const engine::Texture2D* texture) {
        const engine::Sprite* sprite = menu()->backgroundSprite;
        EXPECT_EQ(sprite->getTexture(), texture);
        EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0.f, 0.f, 2.f, 2.f));
    }
};

// Red, green / blue, white: the file keeps the image as the screen shows it, turned
// clockwise when the rotation flag is set.
TEST_F(CustomBackgroundTest, ATwoByTwoImageShowsItsTexelsWholeAndTurnedAndComesBackAfterARestart) {
    const std::vector<std::uint32_t> pixels = {0xff0000ff, 0xff00ff00, 0xffff0000, 0xffffffff};
    struct Case {
        int rotation;
        float degrees;
        std::vector<std::uint32_t> kept;  // the file's pixels, rows top-down
    };
    const Case cases[] = {
        {0, 0.f, pixels},
        {1, 90.f, {0xffff0000, 0xff0000ff, 0xffffffff, 0xff00ff00}},
    };
    launchWith();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        store().setInt("SettingBackground", 3);
        SettingsScrollView::setCustomBG(picked(2, 2, pixels, c.rotation));
        EXPECT_EQ(store().getInt("SettingBackground"), 3);  // nothing before the frame loop's call
        step();
        const engine::Texture2D* texture = page()->customTexture.get();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->sourcePixels().pixels(), bytesOf(pixels));
        expectWholeImage(texture);
        EXPECT_EQ(menu()->backgroundSprite->getRotation(), c.degrees);
        expectCovers();
        EXPECT_TRUE(shows(page()->backgroundPreview, "customBackground.png"));

        settleKeptImage();
        const std::string path = SettingsScrollView::customBackgroundPath();
        EXPECT_EQ(store().getInt("SettingBackground"), 20);
        EXPECT_EQ(store().getString("BackgroundImage"), path);
        const std::optional<engine::Image> kept = engine::Image::fromFile(path);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->pixels(), bytesOf(c.kept));

        launch(960, 540);  // the device turns: a new surface size and a whole layout
        step();
        expectWholeImage(texture);
        expectCovers();
        launch(540, 960);
        step();

        restartMainScene();
        EXPECT_TRUE(menu()->customBackground);
        EXPECT_EQ(menu()->backgroundSprite->getTexture()->filePath(), path);
        EXPECT_EQ(menu()->backgroundSprite->getRotation(), 0.f);  // the file is turned already
        expectCovers();
    }
}

// An image narrower than the screen still covers it: scaled by whichever side needs more.
TEST_F(CustomBackgroundTest, ANarrowImageCoversTheScreenInBothOrientations) {
    launchWith();
    SettingsScrollView::setCustomBG(picked(1, 4, {0xff0000ff, 0xff0000ff, 0xff0000ff, 0xff0000ff}));
    step();
    expectCovers();
    menu()->updateRotationNew(1, 1);
    expectCovers();
    launch(960, 540);
    step();
    expectCovers();
}

TEST_F(CustomBackgroundTest, AKeptFileThatCannotBeReadFallsBackToTheFirstBackground) {
    launchWith();
    const std::string path = SettingsScrollView::customBackgroundPath();
    store().setInt("SettingBackground", 20);
    store().setString("BackgroundImage", path);
    for (const char* bytes : {"", "\x89PNG\r\n\x1a\n truncated"}) {
        SCOPED_TRACE(bytes);
        std::ofstream(path, std::ios::binary) << bytes;
        restartMainScene();
        ASSERT_NE(menu(), nullptr);
        EXPECT_FALSE(menu()->customBackground);
        EXPECT_NE(menu()->backgroundSprite->getTexture()->filePath().find("Background_1.jpg"), std::string::npos);
    }
}

// A built-in background chosen while the picked image is still being kept stays chosen.
TEST_F(CustomBackgroundTest, ABackgroundChosenBeforeTheImageIsKeptStaysChosen) {
    launchWith();
    SettingsScrollView::setCustomBG(picked(1, 1, {0xff0000ff}));
    step();
    ASSERT_TRUE(menu()->customBackground);
    store().setInt("SettingBackground", 4);
    menu()->pushBackground(4);
    settleKeptImage();
    EXPECT_EQ(store().getInt("SettingBackground"), 4);
    EXPECT_TRUE(store().getString("BackgroundImage").empty());
}

TEST_F(CustomBackgroundTest, OfTwoImagesBeforeOneTickTheLastIsShownAndTheFirstFreed) {
    launchWith();
    std::shared_ptr<app::CustomBackgroundImage> first = picked(1, 1, {0xff0000ff});
    const std::weak_ptr<app::CustomBackgroundImage> firstAlive = first;
    SettingsScrollView::setCustomBG(std::move(first));
    SettingsScrollView::setCustomBG(picked(1, 1, {0xffff0000}));
    EXPECT_TRUE(firstAlive.expired());
    step();
    const engine::Texture2D* texture = page()->customTexture.get();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->sourcePixels().pixelAt(0, 0), (engine::Color4B{0, 0, 255, 255}));
    step(3);
    EXPECT_EQ(page()->customTexture.get(), texture);  // one texture for the two
}

// The activity's thread hands images over through the native method's hook while the frame
// loop runs; under ThreadSanitizer any unguarded hand-over fails. The loop, stopped while
// the platform's picker shows, runs again once an image arrives.
TEST_F(CustomBackgroundTest, CustomBackgroundThreadHandsImagesOverWhileTheFrameLoopRuns) {
    launchWith();
    app::installNativeHooks();
    page()->openImagePicker();
    EXPECT_TRUE(page()->getPickerIsOpen());
    EXPECT_FALSE(director().isAnimating());
    constexpr std::uint32_t kLast = 200;
    std::atomic<bool> done{false};
    std::thread activity([&done] {
        for (std::uint32_t i = 1; i <= kLast; ++i)
            app::handOverBackground("/picked.png", picked(1, 1, {0xff000000u | i}));
        done = true;
    });
    // Frames run for as long as images arrive, so hand-overs and the frame loop's takes overlap.
    int frames = 0;
    while (!done && frames < 100000) {
        step();
        ++frames;
    }
    activity.join();
    step(2);
    settleKeptImage();
    EXPECT_TRUE(director().isAnimating());
    ASSERT_NE(page()->customTexture.get(), nullptr);
    EXPECT_EQ(page()->customTexture->sourcePixels().pixelAt(0, 0), (engine::Color4B{static_cast<std::uint8_t>(kLast), 0, 0, 255}));
    EXPECT_FALSE(page()->getPickerIsOpen());
}

}  // namespace
}  // namespace settingstest
