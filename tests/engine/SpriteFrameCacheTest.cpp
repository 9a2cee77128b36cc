// Loading sheets into the frame cache, reading their geometry strings, and removing frames.

#include <string>

#include "EngineFixture.h"
#include "SpriteSheetTestSupport.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/TextureCache.h"
#include "platform/log/AndroidLog.h"

namespace engine::test {
namespace {

using spritetest::Canvas;
using spritetest::frameEntry;
using spritetest::SheetDir;

// Writes small sprite sheets to a private directory, loads them through the shared frame cache and
// checks the frames, log lines and return values that come back. A typical test fills a dictionary
// with frameEntry, turns it into a PNG and a property list with writeSheet, and hands the returned
// path to the cache. The frame cache and the texture cache are shared objects that outlive a
// single test, so the fixture empties both afterwards. Without that, frames left by one test would
// upset the size checks of another.
class SpriteFrameCacheTest : public EngineFixture {
protected:
    void TearDown() override {
        // Both caches are emptied while the engine fixture is still up, so the base TearDown has
        // to come last.
        cache().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        EngineFixture::TearDown();
    }
    static SpriteFrameCache& cache() { return SpriteFrameCache::shared(); }

    // A new fixture object is made for each test, so sheets with the same name in different tests
    // cannot collide. The directory outlives TearDown and goes with the fixture.
    SheetDir dir;
};

TEST_F(SpriteFrameCacheTest, SheetFramesCarryRectRotationOffsetAndOriginalSize) {
    Value::Dictionary frames;
    frames["plain.png"] = frameEntry({0, 0, 8, 4});
    // The rectangle gives the unrotated size. Stored turned, the frame covers 3 x 6 pixels from x
    // 8, which fits the 16 x 8 canvas.
    frames["turned.png"] = frameEntry({8, 0, 6, 3}, true, {1, -2}, {10, 9});
    const std::string plist = dir.writeSheet("Deck", Canvas(16, 8), frames);

    ASSERT_TRUE(cache().addSpriteFramesWithFile(plist));

    SpriteFrame* plain = cache().getSpriteFrameByName("plain.png");
    SpriteFrame* turned = cache().getSpriteFrameByName("turned.png");
    // Fatal on purpose: the lines below dereference both pointers.
    ASSERT_TRUE(plain && turned);
    EXPECT_EQ(plain->getRectInPixels(), Rect(0, 0, 8, 4));
    EXPECT_FALSE(plain->isRotated());
    // No source size was passed, so frameEntry wrote the rectangle's own 8 x 4.
    EXPECT_EQ(plain->getOriginalSizeInPixels(), Size(8, 4));
    // The turned frame still reports 6 x 3; the exchange of width and height is left to whoever
    // reads the pixels.
    EXPECT_EQ(turned->getRectInPixels(), Rect(8, 0, 6, 3));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffsetInPixels(), Vec2(1, -2));
    EXPECT_EQ(turned->getOriginalSizeInPixels(), Size(10, 9));
    EXPECT_EQ(turned->getName(), "turned.png");
    // The texture named in the metadata, loaded from beside the property list.
    ASSERT_NE(plain->getTexture(), nullptr);
    // Compares pointers: the frames of one sheet must share a single texture object.
    EXPECT_EQ(plain->getTexture(), turned->getTexture());
    EXPECT_EQ(plain->getTexture()->filePath(), dir.file("Deck.png"));
}

TEST_F(SpriteFrameCacheTest, PointsAreTexturePixelsOverTheContentScale) {
    Value::Dictionary frames;
    frames["card.png"] = frameEntry({4, 2, 8, 6}, false, {2, 0}, {12, 10});
    ASSERT_TRUE(cache().addSpriteFramesWithFile(dir.writeSheet("Hd", Canvas(16, 8), frames)));
    // Set after the sheet is loaded, so the frame's pixel values must be converted when the sprite
    // asks for points, not fixed at load time.
    director().setContentScaleFactor(2.f);

    Sprite* sprite = Sprite::createWithSpriteFrameName("card.png");
    ASSERT_NE(sprite, nullptr);
    // With a factor of 2 the 12 x 10 original becomes 6 x 5 points, the rectangle {4,2,8,6}
    // becomes {2,1,4,3} and the offset of 2 becomes 1.
    EXPECT_EQ(sprite->getContentSize(), Size(6, 5));
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 1, 4, 3));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 0));
    director().setContentScaleFactor(1.f);
}

TEST_F(SpriteFrameCacheTest, UnreadableFramesAreSkippedWithALogLineAndTheRestLoad) {
    // Most entries are written by hand because frameEntry only produces well-formed text. The name
    // serves as frame name and as the text looked for in the log. For the bounds cases, x 13 plus
    // width 4 gives 17 on a texture 16 wide, and y 3 plus a turned height of 6 gives 9 on one 8
    // high.
    const struct {
        const char* name;
        // A Value rather than a Dictionary, because the last case puts a plain string where a
        // dictionary belongs.
        Value entry;
    } bad[] = {
        {"short-rect", Value::Dictionary{{"frame", "{{0,0},{4}}"}}},
        {"letters", Value::Dictionary{{"frame", "{{a,0},{4,4}}"}}},
        {"trailing", Value::Dictionary{{"frame", "{{0,0},{4,4}}x"}}},
        {"not-finite", Value::Dictionary{{"frame", "{{0,0},{nan,4}}"}}},
        {"no-rect", Value::Dictionary{{"offset", "{0,0}"}}},
        {"rect-not-text", Value::Dictionary{{"frame", 4}}},
        {"bad-offset", Value::Dictionary{{"frame", "{{0,0},{4,4}}"}, {"offset", "{1}"}}},
        {"bad-rotated", Value::Dictionary{{"frame", "{{0,0},{4,4}}"}, {"rotated", "yes"}}},
        {"bad-source", Value::Dictionary{{"frame", "{{0,0},{4,4}}"}, {"sourceSize", "{0,4}"}}},
        {"empty", Value::Dictionary{{"frame", "{{0,0},{0,4}}"}}},
        {"negative", Value::Dictionary{{"frame", "{{-1,0},{4,4}}"}}},
        {"past-right", Value::Dictionary{{"frame", "{{13,0},{4,4}}"}}},
        // 6 wide and 3 high, stored turned: it covers 3 x 6 pixels and the texture is 8 high.
        {"rotated-past-bottom", frameEntry({0, 3, 6, 3}, true)},
        {"entry-not-dictionary", Value("{{0,0},{4,4}}")},
    };
    Value::Dictionary frames;
    for (const auto& c : bad) frames[c.name] = c.entry;
    // Ends exactly on the right and bottom edges (12 + 4 = 16, 4 + 4 = 8), so the bounds check
    // must accept equality.
    frames["good.png"] = frameEntry({12, 4, 4, 4});
    // The turned frame reaches y 2 + 6 = 8, the full texture height, one pixel less than the
    // rejected case above.
    frames["rotated-fits.png"] = frameEntry({0, 2, 6, 3}, true);
    const std::string plist = dir.writeSheet("Mixed", Canvas(16, 8), frames);

    platform::LogCapture log;
    // Bad entries do not fail the sheet: the call returns true although 14 of the 16 entries are
    // unusable.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(plist));

    EXPECT_TRUE(cache().hasSpriteFrame("good.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("rotated-fits.png"));
    EXPECT_EQ(cache().size(), 2u);
    for (const auto& c : bad) {
        EXPECT_FALSE(cache().hasSpriteFrame(c.name)) << c.name;
        EXPECT_TRUE(log.contains("frame \"" + std::string(c.name) + "\" skipped")) << c.name;
    }
}

TEST_F(SpriteFrameCacheTest, GeometryStringsAllowBlanksAndSigns) {
    // Exponents count as numbers too: 4e1 reads as 40.
    EXPECT_EQ(parseSheetRect(" { {1, 2} ,{ 3.5 ,4e1} } "), Rect(1, 2, 3.5f, 40));
    EXPECT_EQ(parseSheetPoint("{-1.5,+2}"), Vec2(-1.5f, 2));
    // Each string must be refused by both parsers, so none of them may be a valid point or a valid
    // rectangle.
    for (const char* bad : {"", "{}", "{1,2", "{1,2}}", "{1;2}", "{1,inf}", "{{1,2},{3,4}"}) {
        EXPECT_FALSE(parseSheetPoint(bad).has_value()) << bad;
        EXPECT_FALSE(parseSheetRect(bad).has_value()) << bad;
    }
}

TEST_F(SpriteFrameCacheTest, UnloadableSheetsReportFailureAndAddNothing) {
    Value::Dictionary frames;
    frames["a.png"] = frameEntry({0, 0, 4, 4});
    const std::string plist = dir.writeSheet("NoTexture", Canvas(8, 8), frames);
    // The property list stays intact, which leaves the missing image as the only reason for the
    // failure.
    std::filesystem::remove(dir.file("NoTexture.png"));
    std::FILE* garbage = std::fopen(dir.file("Garbage.plist").c_str(), "w");
    // Cut off after the key, with neither the dict nor the plist element closed.
    std::fputs("<plist><dict><key>frames</key>", garbage);
    std::fclose(garbage);

    platform::LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithFile(plist));
    EXPECT_TRUE(log.contains("texture of sheet"));
    EXPECT_FALSE(cache().addSpriteFramesWithFile(dir.file("Garbage.plist")));
    EXPECT_FALSE(cache().addSpriteFramesWithFile("NoSuchSheet.plist"));
    EXPECT_TRUE(log.contains("\"NoSuchSheet.plist\" not found"));
    // Also covers a.png, whose entry was readable: frames are not kept when their texture fails to
    // load.
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsNullWithOneLogLineNamingIt) {
    platform::LogCapture log;
    EXPECT_EQ(cache().getSpriteFrameByName("13_Karo_1.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("13_Karo_1.png"), nullptr);
    size_t naming = 0;
    // The comparison yields a bool, which adds 1 for a line that quotes the name and 0 otherwise.
    for (const auto& line : log.lines()) naming += line.message.find("\"13_Karo_1.png\"") != std::string::npos;
    EXPECT_EQ(naming, 2u);  // one per lookup

    Canvas(4, 4).image().savePng(dir.file("plain.png"));
    Sprite* sprite = Sprite::createWithTexture(TextureCache::shared().addImage(dir.file("plain.png")));
    ASSERT_NE(sprite, nullptr);
    const Rect before = sprite->getTextureRect();
    // The log lines were counted above, so this third lookup does not affect the expected 2.
    sprite->setSpriteFrame("13_Karo_1.png");  // the sprite keeps what it showed
    EXPECT_EQ(sprite->getTextureRect(), before);
}

TEST_F(SpriteFrameCacheTest, RemovingOneSheetKeepsOtherSheetsAndFramesItLostToThem) {
    Value::Dictionary first, second;
    // Both sheets define shared.png at different places, so its y tells which sheet the cached
    // frame came from: 0 for the first, 4 for the second.
    first["shared.png"] = frameEntry({0, 0, 4, 4});
    first["onlyFirst.png"] = frameEntry({4, 0, 4, 4});
    second["shared.png"] = frameEntry({0, 4, 4, 4});
    second["onlySecond.png"] = frameEntry({4, 4, 4, 4});
    const std::string a = dir.writeSheet("First", Canvas(8, 8), first);
    const std::string b = dir.writeSheet("Second", Canvas(8, 8), second);
    ASSERT_TRUE(cache().addSpriteFramesWithFile(a));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(b));
    EXPECT_EQ(cache().getSpriteFrameByName("shared.png")->getRectInPixels(), Rect(0, 4, 4, 4));  // last load wins

    // Removal goes by the sheet a frame currently belongs to, not by the names listed in the file.
    // The file lists shared.png, but the second load took that name over.
    cache().removeSpriteFramesFromFile(a);
    EXPECT_FALSE(cache().hasSpriteFrame("onlyFirst.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("shared.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("onlySecond.png"));

    ASSERT_TRUE(cache().addSpriteFramesWithFile(a));  // loading again brings the frames back
    EXPECT_TRUE(cache().hasSpriteFrame("onlyFirst.png"));
    cache().removeSpriteFrames();
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingUnusedFramesKeepsThoseHeldElsewhere) {
    Value::Dictionary frames;
    frames["held.png"] = frameEntry({0, 0, 4, 4});
    frames["loose.png"] = frameEntry({4, 0, 4, 4});
    ASSERT_TRUE(cache().addSpriteFramesWithFile(dir.writeSheet("Use", Canvas(8, 8), frames)));
    AutoreleasePool::shared().clear();  // the cache is the only owner now
    // Taken after the pool is cleared, this reference is what separates held.png from loose.png
    // when the cache looks for unused frames.
    RefPtr<SpriteFrame> held = cache().getSpriteFrameByName("held.png");

    cache().removeUnusedSpriteFrames();
    EXPECT_TRUE(cache().hasSpriteFrame("held.png"));
    EXPECT_FALSE(cache().hasSpriteFrame("loose.png"));
}

}  // namespace
}  // namespace engine::test
