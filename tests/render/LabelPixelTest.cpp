// Labels drawn through the Director on a real GLES2 context: a bitmap-font label and a
// TrueType label land on the expected pixels in their colour, alignment moves the ink, and
// a TrueType label's texture comes back after the drawing surface is lost.

#include <fstream>
#include <string>
#include <vector>

#include "DirectorPixelFixture.h"
#include "RenderTestSupport.h"
#include "engine/LabelTestFont.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/FontFace.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/View.h"
#include "engine_base/TestFiles.h"

namespace engine::test {
namespace {

using rendertest::colorNear;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
const std::string kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// A 64 x 64 pixel context showing a 32 x 32 point design (2 pixels a point).
class LabelPixelTest : public DirectorPixelFixture {
protected:
    void SetUp() override {
        DirectorPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(labeltest::writePage(dir / "tiny.png"));
        labeltest::writeText(dir / "tiny.fnt", labeltest::kTinyFont);
    }

    void TearDown() override {
        director().setContentScaleFactor(1.f);
        BMFontConfiguration::purgeCache();
        FontFace::purgeCache();
        DirectorPixelFixture::TearDown();
    }

    // Text textures get two pixels a point, as the screen has, so stems cover whole pixels.
    static void drawTextAtScreenDensity() { director().setContentScaleFactor(2.f); }

    // Pixel columns [first, last] where any pixel differs from the background.
    std::pair<int, int> inkColumns(Color4B background) const {
        const std::vector<uint8_t> pixels = context_->readPixels();
        int first = kPixels, last = -1;
        for (int y = 0; y < kPixels; ++y)
            for (int x = 0; x < kPixels; ++x) {
                const uint8_t* p = &pixels[(size_t(y) * kPixels + size_t(x)) * 4];
                if (!colorNear({p[0], p[1], p[2], p[3]}, background, 8)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        return {first, last};
    }

    // Whether some pixel shows the colour itself (a fully covered glyph pixel).
    bool somePixelIs(Color4B color) const {
        const std::vector<uint8_t> pixels = context_->readPixels();
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (colorNear({pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}, color)) return true;
        return false;
    }

    testfiles::TempDir dir;
};

// "WW" over "A" (tiny font), anchored at its lower-left corner at (2, 2): the W glyphs
// cover x 2..10 and 11..19, y 11..17; the A covers y 3..9, at x 8.5..12.5 when centred and
// x 15..19 when right-aligned.
TEST_F(LabelPixelTest, BitmapFontGlyphsLandInTheLabelColourAndAlignmentMovesTheInk) {
    scene->addChild(LayerColor::create({0, 0, 255, 255}), -1);
    const struct {
        TextAlignment alignment;
        Vec2 lit, dark;  // a point inside the A, and where the other alignment puts it
    } cases[] = {
        {TextAlignment::Center, {10.5f, 6.f}, {17.f, 6.f}},
        {TextAlignment::Right, {17.f, 6.f}, {10.5f, 6.f}},
    };
    for (const auto& c : cases) {
        LabelBMFont* label = LabelBMFont::create("WW\nA", dir / "tiny.fnt", 0.f, c.alignment);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint({0, 0});
        label->setPosition(2, 2);
        label->setColor({255, 0, 0});
        scene->addChild(label);
        step();

        EXPECT_TRUE(colorNear(at(c.lit.x, c.lit.y), kRed)) << int(c.alignment);
        EXPECT_TRUE(colorNear(at(c.dark.x, c.dark.y), kBlue)) << int(c.alignment);
        for (Vec2 w : {Vec2(3.f, 12.f), Vec2(9.f, 16.f), Vec2(12.f, 14.f), Vec2(18.f, 12.f)})
            EXPECT_TRUE(colorNear(at(w.x, w.y), kRed)) << w.x << ", " << w.y;
        for (Vec2 background : {Vec2(1.f, 1.f), Vec2(6.f, 6.f), Vec2(6.f, 10.f), Vec2(25.f, 25.f), Vec2(10.f, 18.5f)})
            EXPECT_TRUE(colorNear(at(background.x, background.y), kBlue)) << background.x << ", " << background.y;
        label->removeFromParent();
    }
}

// "HH" at 12 points in a 30 x 16 point box from (1, 8), vertically centred: the box covers
// pixel columns 2..61 and rows 16..47 from the top.
TEST_F(LabelPixelTest, TrueTypeTextLandsInItsBoxInTheLabelColour) {
    if (!std::ifstream(kSans)) GTEST_SKIP() << "Liberation Sans is not installed";
    drawTextAtScreenDensity();
    const auto draw = [this](TextAlignment alignment) {
        LabelTTF* label = LabelTTF::create("HH", kSans, 12, {30, 16}, alignment, VerticalTextAlignment::Center);
        label->setAnchorPoint({0, 0});
        label->setPosition(1, 8);
        label->setColor({0, 255, 0});
        scene->addChild(label);
        step();
        label->removeFromParent();
        EXPECT_TRUE(somePixelIs(kGreen)) << "glyph stems are lit in the label colour";
        for (Vec2 outside : {Vec2(16.f, 7.f), Vec2(16.f, 24.5f), Vec2(0.5f, 16.f), Vec2(31.5f, 16.f)})
            EXPECT_TRUE(colorNear(at(outside.x, outside.y), kBlack)) << outside.x << ", " << outside.y;
        return inkColumns(kBlack);
    };

    const auto [centredFirst, centredLast] = draw(TextAlignment::Center);
    ASSERT_LE(centredFirst, centredLast);
    EXPECT_NEAR((centredFirst + centredLast + 1) / 2.f, 32.f, 2.f);

    const auto [rightFirst, rightLast] = draw(TextAlignment::Right);
    EXPECT_GE(rightLast, 57) << "right-aligned ink reaches the box's right edge";
    EXPECT_LE(rightLast, 61);
    EXPECT_GT(rightFirst, centredFirst + 4);
    EXPECT_NEAR(rightFirst - centredFirst, rightLast - centredLast, 1) << "the same ink, moved right";
}

TEST_F(LabelPixelTest, TrueTypeTextDrawsTheSameAfterTheSurfaceIsLost) {
    if (!std::ifstream(kSans)) GTEST_SKIP() << "Liberation Sans is not installed";
    drawTextAtScreenDensity();
    LabelTTF* label = LabelTTF::create("Ag", kSans, 14);
    label->setPosition(16, 16);
    label->setColor({255, 0, 0});
    scene->addChild(label);
    step();
    const std::vector<uint8_t> before = context_->readPixels();
    ASSERT_TRUE(somePixelIs(kRed));

    context_->destroy();
    gles_->invalidateGLObjects();
    ASSERT_TRUE(context_->recreate());
    ASSERT_TRUE(gles_->recreateGLObjects());
    TextureCache::shared().reloadAllTextures();
    step();

    EXPECT_EQ(context_->readPixels(), before);
}

}  // namespace
}  // namespace engine::test
