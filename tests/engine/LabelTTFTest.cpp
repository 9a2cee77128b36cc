// TrueType labels without a GPU: metrics, wrapping and alignment in the box, the text
// texture, and fonts that cannot be loaded.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/nodes/FontFace.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/renderer/Texture2D.h"
#include "engine_base/TestFiles.h"
#include "platform/log/AndroidLog.h"

namespace engine::test {
namespace {

const std::string kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Pixel bounds of the drawn coverage: [minX, maxX) x [minY, maxY), y down.
struct Ink {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Ink inkOf(const TextRaster& raster) {
    Ink ink{raster.width, raster.height, 0, 0};
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            if (raster.rgba[(size_t(y) * size_t(raster.width) + size_t(x)) * 4 + 3] > 0) {
                ink = {std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x + 1), std::max(ink.maxY, y + 1)};
            }
    return ink;
}

class LabelTTFTest : public EngineFixture {
protected:
    void SetUp() override {
        if (!std::ifstream(kSans)) GTEST_SKIP() << "Liberation Sans is not installed";
        EngineFixture::SetUp();
    }
    void TearDown() override {
        FontFace::purgeCache();
        director().setContentScaleFactor(1.f);
        EngineFixture::TearDown();
    }
};

TEST_F(LabelTTFTest, ContentSizeFollowsTheTextsMetrics) {
    const Size one = LabelTTF::create("Hello", kSans, 20)->getContentSize();
    EXPECT_GT(one.width, 30.f);
    EXPECT_NEAR(one.height, 23.f, 1.5f) << "one line of Liberation Sans at 20 points";

    const Size twoLines = LabelTTF::create("Hello\nHello", kSans, 20)->getContentSize();
    EXPECT_EQ(twoLines.width, one.width);
    EXPECT_NEAR(twoLines.height, 2 * one.height, 1.f);

    const Size twice = LabelTTF::create("HelloHello", kSans, 20)->getContentSize();
    EXPECT_NEAR(twice.width, 2 * one.width, 2.f);
    EXPECT_EQ(twice.height, one.height);

    const Size larger = LabelTTF::create("Hello", kSans, 40)->getContentSize();
    EXPECT_NEAR(larger.width, 2 * one.width, 0.05f * 2 * one.width) << "hinting rounds advances per size";
    EXPECT_NEAR(larger.height, 2 * one.height, 2.f);
}

TEST_F(LabelTTFTest, BoxGivesTheContentSizeAndTheWrapWidth) {
    const std::string text = "one two three four five";
    LabelTTF* boxed = LabelTTF::create(text, kSans, 14, {120, 30}, TextAlignment::Center, VerticalTextAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 30));

    const float lineHeight = LabelTTF::create("one", kSans, 14)->getContentSize().height;
    LabelTTF* wrapped = LabelTTF::create(text, kSans, 14, {60, 0}, TextAlignment::Left);
    EXPECT_EQ(wrapped->getContentSize().width, 60.f);
    EXPECT_GE(wrapped->getContentSize().height, 3 * lineHeight - 1.f) << "the text wraps into several lines";
    EXPECT_EQ(wrapped->getDimensions(), Size(60, 0));
}

TEST_F(LabelTTFTest, AlignmentMovesTheInkInsideTheBox) {
    std::shared_ptr<FontFace> face = FontFace::forName(kSans);
    ASSERT_TRUE(face);
    const std::vector<char32_t> text = decodeUtf8("HH");
    const TextRaster natural = face->rasterize(text, {20.f, {}, TextAlignment::Left, VerticalTextAlignment::Top});
    const Ink home = inkOf(natural);
    ASSERT_GT(home.maxX, home.minX);
    const float freeX = 200.f - float(natural.width);
    const float freeY = 60.f - float(natural.height);

    const struct {
        TextAlignment horizontal;
        VerticalTextAlignment vertical;
        float dx, dy;
    } cases[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, 0, 0},
        {TextAlignment::Center, VerticalTextAlignment::Top, freeX / 2, 0},
        {TextAlignment::Right, VerticalTextAlignment::Top, freeX, 0},
        {TextAlignment::Left, VerticalTextAlignment::Center, 0, freeY / 2},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, freeX, freeY},
    };
    for (const auto& c : cases) {
        const TextRaster boxed = face->rasterize(text, {20.f, {200, 60}, c.horizontal, c.vertical});
        ASSERT_EQ(boxed.width, 200);
        ASSERT_EQ(boxed.height, 60);
        const Ink ink = inkOf(boxed);
        EXPECT_NEAR(ink.minX - home.minX, c.dx, 1.f) << int(c.horizontal) << ' ' << int(c.vertical);
        EXPECT_NEAR(ink.minY - home.minY, c.dy, 1.f) << int(c.horizontal) << ' ' << int(c.vertical);
        EXPECT_NEAR(ink.maxX - ink.minX, home.maxX - home.minX, 1);
    }
}

TEST_F(LabelTTFTest, TextIsWhiteCoverageInATextureMadeFromPixels) {
    std::shared_ptr<FontFace> face = FontFace::forName(kSans);
    const TextRaster raster = face->rasterize(decodeUtf8("Hi"), {20.f, {}, TextAlignment::Left, VerticalTextAlignment::Top});
    ASSERT_EQ(raster.rgba.size(), size_t(raster.width) * size_t(raster.height) * 4);
    int solid = 0;
    for (size_t i = 0; i < raster.rgba.size(); i += 4) {
        ASSERT_EQ(raster.rgba[i] & raster.rgba[i + 1] & raster.rgba[i + 2], 255);
        solid += raster.rgba[i + 3] == 255;
    }
    EXPECT_GT(solid, 20) << "the stems are fully covered";

    director().setContentScaleFactor(2.f);  // drawn at two pixels a point, sized in points
    LabelTTF* label = LabelTTF::create("Hi", kSans, 10);
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->filePath().empty());
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->pixelsWide(), raster.width);
    EXPECT_EQ(texture->pixelsHigh(), raster.height);
    EXPECT_EQ(label->getContentSize(), Size(raster.width / 2.f, raster.height / 2.f));
}

TEST_F(LabelTTFTest, QuadIsTintedByColourAndOpacity) {
    LabelTTF* label = LabelTTF::create("Hi", kSans, 20);
    label->setColor({0, 255, 0});
    label->setOpacity(200);
    scene->addChild(label);
    step();
    ASSERT_EQ(renderer.commands().size(), 1u);
    const RecordedCommand& quad = renderer.commands()[0];
    EXPECT_EQ(quad.texture, label->getTexture());
    EXPECT_EQ(quad.blend, BlendMode::Straight);
    EXPECT_EQ(quad.quad.tr.color, Color4B({0, 255, 0, 200}));
}

TEST_F(LabelTTFTest, EmptyTextHasNoTextureAndSetStringReplacesIt) {
    LabelTTF* label = LabelTTF::create("", kSans, 20);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));

    label->setString("Hi");
    EXPECT_EQ(label->getString(), "Hi");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, 0.f);

    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(LabelTTF::create("", kSans, 20, {50, 20}, TextAlignment::Left)->getContentSize(), Size(50, 20));
}

TEST_F(LabelTTFTest, UnusableFontsFallBackToTheDefaultFontWithALogLine) {
    testfiles::TempDir dir;
    std::ofstream(dir / "broken.ttf") << "this is not a font";
    const Size reference = LabelTTF::create("Hello", FontFace::defaultFontPaths().front(), 20)->getContentSize();
    const struct {
        std::string font;
        const char* logged;
    } cases[] = {
        {"NoSuchFont.ttf", "not available; using"},
        {dir / "broken.ttf", "not a readable font"},
        {"", "not available; using"},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        LabelTTF* label = LabelTTF::create("Hello", c.font, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), reference) << c.font;
        EXPECT_TRUE(log.contains(c.logged)) << c.font;
        EXPECT_EQ(label->getFontName(), c.font);
    }
}

TEST_F(LabelTTFTest, OutOfRangeSizesAreSafe) {
    platform::LogCapture log;
    const Size fallback = LabelTTF::create("Hi", kSans, 12)->getContentSize();
    for (float size : {0.f, -5.f, NAN, INFINITY}) {
        LabelTTF* label = LabelTTF::create("Hi", kSans, size);
        EXPECT_EQ(label->getContentSize(), fallback) << size;
        EXPECT_EQ(label->getFontSize(), 12.f);
    }
    EXPECT_TRUE(log.contains("font size"));

    LabelTTF* huge = LabelTTF::create("Hi", kSans, 20, {1e9f, 1e9f}, TextAlignment::Left);
    EXPECT_EQ(huge->getTexture(), nullptr) << "no texture larger than an image may be";
    EXPECT_EQ(huge->getContentSize(), Size(1e9f, 1e9f));
    EXPECT_TRUE(log.contains("too large"));
}

}  // namespace
}  // namespace engine::test
