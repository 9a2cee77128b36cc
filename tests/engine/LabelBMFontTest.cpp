// Bitmap-font labels: the .fnt parser, layout from the font's metrics, glyph sprites in
// string order, and glyphs moved from one label into another.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LabelTestFont.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/renderer/TextureCache.h"
#include "engine_base/TestFiles.h"
#include "platform/log/AndroidLog.h"

namespace engine::test {
namespace {

using labeltest::kTinyFont;
using labeltest::writePage;
using labeltest::writeText;

class LabelBMFontTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(writePage(dir / "tiny.png"));
        writeText(font(), kTinyFont);
    }
    void TearDown() override {
        BMFontConfiguration::purgeCache();
        TextureCache::shared().removeAllTextures();
        EngineFixture::TearDown();
    }

    std::string font() const { return dir / "tiny.fnt"; }
    LabelBMFont* label(const std::string& text, float width = 0.f, TextAlignment align = TextAlignment::Left) {
        LabelBMFont* made = LabelBMFont::create(text, font(), width, align);
        EXPECT_NE(made, nullptr);
        return made;
    }
    static Sprite* glyph(Node* label, size_t index) { return dynamic_cast<Sprite*>(label->getChildren().at(index)); }

    testfiles::TempDir dir;
};

TEST_F(LabelBMFontTest, ContentSizeComesFromTheFontMetrics) {
    const struct {
        const char* text;
        Size size;
    } cases[] = {
        {"AB", {9, 8}},          // 5 + 5 advance, kerning -1
        {"BA", {10, 8}},         // no kerning for this pair
        {"A\nWW", {18, 16}},     // widest line by two lines
        {" A", {8, 8}},          // a leading space keeps its advance
        {"\xC3\xA9", {5, 8}},    // one UTF-8 character, one glyph
        {"A\n", {5, 16}},        // a trailing newline opens an empty line
        {"", {0, 0}},
    };
    for (const auto& c : cases) {
        LabelBMFont* l = label(c.text);
        EXPECT_EQ(l->getContentSize(), c.size) << c.text;
        EXPECT_EQ(l->getString(), c.text);
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(LabelBMFontTest, GlyphSpritesAreChildrenInStringOrderAtTheirPlaces) {
    LabelBMFont* l = label("AB\n W");  // the space has no sprite
    ASSERT_EQ(l->getChildrenCount(), 3u);
    const struct {
        int tag;  // index of the character
        Rect rect;
        Vec2 centre;
    } expected[] = {
        {0, {0, 0, 4, 6}, {2, 12}},   // top line: 16 - yoffset 1 - half height 3
        {1, {4, 0, 4, 6}, {6, 12}},   // after A's advance 5 and the kerning -1
        {4, {8, 0, 8, 6}, {7, 4}},    // second line, after the space's advance 3
    };
    for (size_t i = 0; i < 3; ++i) {
        Sprite* g = glyph(l, i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getTag(), expected[i].tag);
        EXPECT_EQ(g->getTextureRect(), expected[i].rect) << i;
        EXPECT_EQ(g->getPosition(), expected[i].centre) << i;
        EXPECT_EQ(g->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(g->getTexture(), l->getTexture());
    }

    l->setString("W");  // a new text replaces the glyphs
    ASSERT_EQ(l->getChildrenCount(), 1u);
    EXPECT_EQ(glyph(l, 0)->getTextureRect(), Rect(8, 0, 8, 6));
    EXPECT_EQ(l->getContentSize(), Size(9, 8));
}

TEST_F(LabelBMFontTest, WrapWidthBreaksLinesAtSpacesAndInsideLongWords) {
    const struct {
        const char* text;
        float width;
        Size size;
        size_t glyphs;
    } cases[] = {
        {"AB AB", 0.f, {21, 8}, 4},     // no wrap width: one line of 9 + 3 + 9
        {"AB AB", 21.f, {21, 8}, 4},    // exactly fits
        {"AB AB", 12.f, {9, 16}, 4},    // the space the line breaks at is dropped
        {"WWW", 20.f, {18, 16}, 3},     // a word wider than the width is broken
        {"A\nA", 100.f, {5, 16}, 2},    // explicit newline
    };
    for (const auto& c : cases) {
        LabelBMFont* l = label(c.text, c.width);
        EXPECT_EQ(l->getContentSize(), c.size) << c.text << " at " << c.width;
        EXPECT_EQ(l->getChildrenCount(), c.glyphs) << c.text;
    }

    LabelBMFont* l = label("AB AB");
    l->setWidth(12.f);  // the width is in the label's own units: scaling does not change the wrap
    l->setScale(0.25f);
    EXPECT_EQ(l->getContentSize(), Size(9, 16));
    EXPECT_EQ(glyph(l, 2)->getPosition(), Vec2(2, 4)) << "second AB starts the second line";
}

TEST_F(LabelBMFontTest, AlignmentShiftsShorterLinesWithinTheWidestOne) {
    const struct {
        TextAlignment alignment;
        float aCentreX;
    } cases[] = {{TextAlignment::Left, 2.f}, {TextAlignment::Center, 4.f}, {TextAlignment::Right, 6.f}};
    for (const auto& c : cases) {
        LabelBMFont* l = label("W\nA", 0.f, c.alignment);  // lines 9 and 5 wide
        EXPECT_EQ(l->getContentSize(), Size(9, 16));
        EXPECT_EQ(glyph(l, 0)->getPositionX(), 4.f) << "the widest line does not move";
        EXPECT_EQ(glyph(l, 1)->getPositionX(), c.aCentreX) << int(c.alignment);
    }

    LabelBMFont* l = label("W\nA");
    l->setAlignment(TextAlignment::Right);
    EXPECT_EQ(l->getAlignment(), TextAlignment::Right);
    EXPECT_EQ(glyph(l, 1)->getPositionX(), 6.f);
}

TEST_F(LabelBMFontTest, ColourAndOpacityCascadeToTheGlyphsAndTheirQuads) {
    LabelBMFont* l = label("AB");
    scene->addChild(l);
    l->setColor({255, 0, 0});
    l->setOpacity(128);
    for (Node* g : l->getChildren()) {
        EXPECT_EQ(g->getDisplayedColor(), Color3B({255, 0, 0}));
        EXPECT_EQ(g->getDisplayedOpacity(), 128);
    }
    step();
    ASSERT_EQ(renderer.commands().size(), 2u);
    for (const RecordedCommand& quad : renderer.commands()) {
        EXPECT_EQ(quad.texture, l->getTexture());
        EXPECT_EQ(quad.quad.bl.color, Color4B({128, 0, 0, 128})) << "page images are premultiplied";
    }
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
}

// The pages' glyph merge: glyphs leave their labels one by one, first to last, and join
// one shared label of the same font, which draws them all in one batch.
TEST_F(LabelBMFontTest, GlyphsMovedIntoAnotherLabelOfTheFontKeepDrawing) {
    const std::vector<RefPtr<LabelBMFont>> sharedLabels = {LabelBMFont::create("", font()), LabelBMFont::create()};
    for (LabelBMFont* shared : {sharedLabels[0].get(), sharedLabels[1].get()}) {
        SCOPED_TRACE(shared->getConfiguration() ? "label of the font" : "label without a font");
        scene->removeAllChildren();
        scene->addChild(shared);
        LabelBMFont* title = label("AB W");
        LabelBMFont* row = label("BA");
        Texture2D* page = title->getTexture();
        scene->addChild(title);
        scene->addChild(row);
        for (LabelBMFont* from : {title, row}) {
            while (from->getChildrenCount() > 0) {
                RefPtr<Node> g(from->getChildren().front());
                g->removeFromParentAndCleanup(true);
                g->setPosition(g->getPosition() + from->getPosition());
                shared->addChild(g.get());
                EXPECT_EQ(g->getParent(), shared);
            }
            from->removeFromParent();
        }
        EXPECT_EQ(shared->getChildrenCount(), 5u);
        EXPECT_EQ(shared->getTexture(), page);

        step();
        EXPECT_EQ(renderer.commands().size(), 5u);
        EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
        for (const RecordedCommand& quad : renderer.commands()) EXPECT_EQ(quad.texture, shared->getTexture());
    }
}

TEST_F(LabelBMFontTest, GlyphOfAnotherFontIsRefusedWithALogLine) {
    ASSERT_TRUE(writePage(dir / "other.png"));
    std::string other = kTinyFont;
    other.replace(other.find("tiny.png"), 8, "other.png");
    writeText(dir / "other.fnt", other);
    LabelBMFont* mine = label("");
    LabelBMFont* theirs = LabelBMFont::create("A", dir / "other.fnt");
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(theirs->getTexture(), mine->getTexture());

    RefPtr<Node> g(theirs->getChildren().front());
    g->removeFromParent();
    platform::LogCapture log;
    mine->addChild(g.get());
    EXPECT_EQ(g->getParent(), nullptr);
    EXPECT_EQ(mine->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("another texture"));
}

TEST_F(LabelBMFontTest, MissingFontOrPageGivesNullAndALogLine) {
    writeText(dir / "nopage.fnt", "common lineHeight=8\nchar id=65 x=0 y=0 width=4 height=6\n");
    writeText(dir / "lostpage.fnt", "common lineHeight=8\npage id=0 file=\"gone.png\"\n");
    const struct {
        std::string file;
        const char* logged;
    } cases[] = {
        {dir / "absent.fnt", "not found"},
        {dir / "nopage.fnt", "names no page image"},
        {dir / "lostpage.fnt", "page image"},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        EXPECT_EQ(LabelBMFont::create("A", c.file), nullptr) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
    }
}

TEST_F(LabelBMFontTest, MalformedLinesAreSkippedAndTheRestOfTheFontIsKept) {
    const std::string text = std::string(kTinyFont) +
                             "char id=67 x=0 y=0 width=four height=6 xadvance=5\n"   // not a number
                             "char id=68 x=0 y=0 height=6 xadvance=5\n"              // no width
                             "char id=69 x=0 y=0 width=-4 height=6 xadvance=5\n"     // negative size
                             "char id=70 x=30 y=10 width=4 height=6 xadvance=5\n"    // leaves the page
                             "char id=1114112 x=0 y=0 width=4 height=6 xadvance=5\n" // beyond Unicode
                             "char id=71 x=0 y=0 width=99999999999 height=6\n"       // overflows
                             "info face=\"unterminated size=8\n"
                             "kerning first=65 second=\n"
                             "char\n"
                             "gibberish ===\n"
                             "char id=72 x=0 y=0 width=4 height=6 xadvance=7\n";      // still read
    platform::LogCapture log;
    RefPtr<BMFontConfiguration> config(BMFontConfiguration::parse(text, "test.fnt"));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->glyphCount(), 6u);
    for (char32_t skipped : {U'C', U'D', U'E', U'F', U'G', char32_t(0x110000)}) EXPECT_EQ(config->glyph(skipped), nullptr);
    ASSERT_NE(config->glyph(U'H'), nullptr);
    EXPECT_EQ(config->glyph(U'H')->xAdvance, 7.f);
    EXPECT_EQ(config->kerning(U'A', U'B'), -1.f);
    EXPECT_EQ(config->getLineHeight(), 8.f);
    EXPECT_EQ(config->getFontSize(), 8);
    EXPECT_TRUE(log.contains("test.fnt line 12 malformed"));
    EXPECT_TRUE(log.contains("glyph 70 lies outside the page"));
}

TEST_F(LabelBMFontTest, GlyphOutsideTheLoadedPageImageGetsNoSprite) {
    // The font claims a 64-pixel page, the image is 32 wide: 'W' moved to x 40 is not on it.
    std::string text = kTinyFont;
    text.replace(text.find("scaleW=32"), 9, "scaleW=64");
    text.replace(text.find("id=87 x=8"), 9, "id=87 x=40");
    writeText(dir / "short.fnt", text);
    LabelBMFont* l = LabelBMFont::create("AWB", dir / "short.fnt");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getChildrenCount(), 2u);
    EXPECT_EQ(glyph(l, 1)->getTag(), 2);
    EXPECT_EQ(l->getContentSize(), Size(19, 8)) << "the glyph still advances";
}

TEST_F(LabelBMFontTest, CharactersTheFontLacksAreLoggedAndTakeNoRoom) {
    platform::LogCapture log;
    LabelBMFont* l = label("A?A");
    EXPECT_EQ(l->getChildrenCount(), 2u);
    EXPECT_EQ(l->getContentSize(), Size(10, 8));
    EXPECT_TRUE(log.contains("no glyph for U+003F"));
}

}  // namespace
}  // namespace engine::test
