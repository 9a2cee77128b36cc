// What a sprite draws: its quad's corners and texture coordinates for plain, trimmed,
// rotated and flipped frames, colour and opacity, frame changes and the file form.

#include <algorithm>
#include <string>
#include <vector>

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

// Draws sprites into the fixture's recording renderer and compares the recorded quads with corners
// worked out by hand. SetUp loads one sheet with three frames; a test then creates a sprite, puts
// it in the scene, steps one frame and reads the commands, mostly through drawAlone. Corner holds
// a position and its texture coordinates, and lists of corners run bl, br, tl, tr wherever they
// are built or compared. Positions grow upwards while v grows downwards, so the bottom of an
// upright image has the larger v.
struct Corner {
    Vec2 position;
    float u, v;
};

// A 16 x 8 sheet: "plain" (8 x 4, top left), "trimmed" (4 x 4 of an 8 x 8 original, centre
// moved by (1, -1)), "turned" (4 x 2, stored turned clockwise in the 2 x 4 pixels at x 12).
class SpriteTest : public EngineFixture {
protected:
    // The base fixture comes first because loading a sheet needs the engine running. A failed
    // ASSERT here makes the test framework skip the test body, so tests can rely on the three
    // frames.
    void SetUp() override {
        EngineFixture::SetUp();
        Value::Dictionary frames;
        frames["plain.png"] = frameEntry({0, 0, 8, 4});
        frames["trimmed.png"] = frameEntry({8, 0, 4, 4}, false, {1, -1}, {8, 8});
        frames["turned.png"] = frameEntry({12, 0, 4, 2}, true);
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(dir.writeSheet("Sheet", Canvas(16, 8), frames)));
    }
    void TearDown() override {
        // The caches are shared between tests, so they are emptied before the base fixture shuts
        // down.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        EngineFixture::TearDown();
    }

    // Adds the sprite at the origin, anchored at its lower-left corner, and draws a frame.
    const std::vector<RecordedCommand>& drawAlone(Sprite* sprite) {
        // With this anchor and the default position, quad positions are offsets from the content
        // rectangle's lower-left corner and can be compared with plain numbers.
        sprite->setAnchorPoint({0, 0});
        scene->addChild(sprite);
        step();
        // The list belongs to the renderer and describes the latest frame. Copy what must survive
        // another step.
        return renderer.commands();
    }

    // Copies the corners out in the order expectCorners reads them; changing one order means
    // changing the other.
    static std::vector<Corner> corners(const Quad& q) {
        std::vector<Corner> out;
        for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) out.push_back({v->position, v->u, v->v});
        return out;
    }

    SheetDir dir;
};

// Expects exactly four entries, since the loop indexes expected without checking its size. The
// checks are not fatal, so one run reports all the wrong corners with their labels.
void expectCorners(const Quad& quad, const std::vector<Corner>& expected, const std::string& name) {
    const char* label[] = {"bl", "br", "tl", "tr"};
    const QuadVertex* got[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i]->position.x, expected[i].position.x, 1e-4) << name << " " << label[i];
        EXPECT_NEAR(got[i]->position.y, expected[i].position.y, 1e-4) << name << " " << label[i];
        EXPECT_NEAR(got[i]->u, expected[i].u, 1e-6) << name << " " << label[i];
        EXPECT_NEAR(got[i]->v, expected[i].v, 1e-6) << name << " " << label[i];
    }
}

TEST_F(SpriteTest, QuadPlacesTheFrameAndItsTextureCoordinates) {
    // For the trimmed frame, a 4 x 4 image centred in 8 x 8 starts at 2; the offset (1, -1) moves
    // it to (3, 1), flipX to (2 - 1, 1) and flipY to (3, 2 + 1). Its u runs from 8/16 to 12/16 and
    // its v from 0 to 4/8. For the turned frame, going right on the sprite goes down the sheet and
    // going up goes right, so flipX exchanges v instead of u.
    const struct {
        const char* frame;
        bool flipX, flipY;
        Size contentSize;
        std::vector<Corner> expected;  // bl, br, tl, tr; v grows downwards in the image
    } cases[] = {
        {"plain.png", false, false, {8, 4},
         {{{0, 0}, 0, .5f}, {{8, 0}, .5f, .5f}, {{0, 4}, 0, 0}, {{8, 4}, .5f, 0}}},
        {"trimmed.png", false, false, {8, 8},
         {{{3, 1}, .5f, .5f}, {{7, 1}, .75f, .5f}, {{3, 5}, .5f, 0}, {{7, 5}, .75f, 0}}},
        {"turned.png", false, false, {4, 2},
         {{{0, 0}, .75f, 0}, {{4, 0}, .75f, .5f}, {{0, 2}, .875f, 0}, {{4, 2}, .875f, .5f}}},
        // Flipping mirrors the image and its trim offset inside the content rectangle.
        {"trimmed.png", true, false, {8, 8},
         {{{1, 1}, .75f, .5f}, {{5, 1}, .5f, .5f}, {{1, 5}, .75f, 0}, {{5, 5}, .5f, 0}}},
        {"trimmed.png", false, true, {8, 8},
         {{{3, 3}, .5f, 0}, {{7, 3}, .75f, 0}, {{3, 7}, .5f, .5f}, {{7, 7}, .75f, .5f}}},
        {"turned.png", true, false, {4, 2},
         {{{0, 0}, .75f, .5f}, {{4, 0}, .75f, 0}, {{0, 2}, .875f, .5f}, {{4, 2}, .875f, 0}}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "");
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr) << name;
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        // Content size is the untrimmed original size, so trimming, turning and flipping leave it
        // alone.
        EXPECT_EQ(sprite->getContentSize(), c.contentSize) << name;
        const auto& commands = drawAlone(sprite);
        // Fatal, because the next lines read commands[0].
        ASSERT_EQ(commands.size(), 1u) << name;
        EXPECT_EQ(commands[0].tag, c.frame);
        EXPECT_EQ(commands[0].texture, sprite->getTexture());
        expectCorners(commands[0].quad, c.expected, name);
        // Detached so that the next case again records a single command.
        sprite->removeFromParent();
    }
}

TEST_F(SpriteTest, ColourAndOpacityFollowTheTexturesAlphaMode) {
    const Color4B clear{0, 0, 0, 0};
    RefPtr<Texture2D> straight(new Texture2D);
    // RefPtr took its own reference on top of the one from new; giving that one up leaves straight
    // as the only owner.
    straight->release();
    straight->initWithData(&clear, PixelFormat::RGBA8888, 1, 1, {1, 1});
    // Loaded from the sheet's PNG. The texture reports premultiplied alpha although writeSheet
    // puts premultipliedAlpha = false in the metadata.
    Texture2D* premultiplied = SpriteFrameCache::shared().getSpriteFrameByName("plain.png")->getTexture();
    // Guards the table below, whose expected colours rest on the two textures differing in alpha
    // mode.
    ASSERT_TRUE(premultiplied->hasPremultipliedAlpha());
    ASSERT_FALSE(straight->hasPremultipliedAlpha());

    // The tint is (255, 128, 0) at opacity 128. Premultiplied scales the colour too: 255 * 128 /
    // 255 = 128 and 128 * 128 / 255 is about 64. Straight keeps the colour and changes only alpha.
    // Under the parent, alpha becomes 128 * 128 / 255, about 64, and the colour scales by that to
    // 64 and 32.
    const struct {
        const char* name;
        Texture2D* texture;
        uint8_t parentOpacity;  // cascaded
        BlendMode blend;
        Color4B color;
    } cases[] = {
        {"premultiplied", premultiplied, 255, BlendMode::Premultiplied, {128, 64, 0, 128}},
        {"straight", straight.get(), 255, BlendMode::Straight, {255, 128, 0, 128}},
        {"premultiplied under a half-opaque parent", premultiplied, 128, BlendMode::Premultiplied, {64, 32, 0, 64}},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        // Lets the parent's opacity reach the sprite. At 255 it changes nothing, so the first two
        // cases show the sprite's own opacity alone.
        parent->setCascadeOpacityEnabled(true);
        parent->setOpacity(c.parentOpacity);
        Sprite* sprite = Sprite::createWithTexture(c.texture);
        sprite->setColor({255, 128, 0});
        sprite->setOpacity(128);
        parent->addChild(sprite);
        scene->addChild(parent);
        step();
        ASSERT_EQ(renderer.commands().size(), 1u) << c.name;
        const RecordedCommand& command = renderer.commands()[0];
        EXPECT_EQ(command.blend, c.blend) << c.name;
        for (const QuadVertex* v : {&command.quad.bl, &command.quad.tr}) EXPECT_EQ(v->color, c.color) << c.name;
        // Takes the sprite out along with its parent, keeping the next case at one command.
        parent->removeFromParent();
    }

    Sprite* hidden = Sprite::createWithTexture(premultiplied);
    hidden->setOpacity(0);
    EXPECT_TRUE(drawAlone(hidden).empty());  // fully transparent: no quad at all
}

TEST_F(SpriteTest, ChangingTheFrameChangesImageSizeAndTag) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    SpriteFrame* plain = SpriteFrameCache::shared().getSpriteFrameByName("plain.png");
    SpriteFrame* trimmed = SpriteFrameCache::shared().getSpriteFrameByName("trimmed.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(plain));

    sprite->setDisplayFrame("trimmed.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    EXPECT_FALSE(sprite->isFrameDisplayed(plain));
    // The size follows the new frame's 8 x 8 original, not its 4 x 4 trimmed rectangle.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, -1));
    EXPECT_EQ(drawAlone(sprite)[0].tag, "trimmed.png");

    // The display frame describes the image fully: a sprite made from it draws the same.
    const Quad before = renderer.commands()[0].quad;
    // Removal drops the parent's reference, and the sprite is still asked for its display frame
    // afterwards.
    RefPtr<Sprite> keep(sprite);
    sprite->removeFromParent();
    Sprite* copy = Sprite::createWithSpriteFrame(sprite->getDisplayFrame());
    ASSERT_NE(copy, nullptr);
    const auto& commands = drawAlone(copy);
    ASSERT_EQ(commands.size(), 1u);
    expectCorners(commands[0].quad, corners(before), "copy");
    // The frame's name travels with the display frame, so the copy is tagged like the original.
    EXPECT_EQ(commands[0].tag, "trimmed.png");
}

// A copy made from a card's texture and rectangle: a turned frame's rectangle is taken
// with width and height exchanged and the copy turned by -90 degrees, so it looks the same.
TEST_F(SpriteTest, TurnedFrameCopiedFromTextureRectLooksLikeTheOriginal) {
    Sprite* card = Sprite::createWithSpriteFrameName("turned.png");
    card->setPosition(40, 60);
    scene->addChild(card);
    const Rect r = card->getTextureRect();
    ASSERT_TRUE(card->isTextureRectRotated());
    // The card's rectangle is 4 x 2 at x 12, while its pixels lie in the sheet as 2 x 4. The
    // exchange makes the copy show those pixels just as they are stored.
    Sprite* copy = Sprite::createWithTexture(card->getTexture(), {r.origin, {r.size.height, r.size.width}});
    copy->setRotation(-90);
    // Sprites are anchored at their centre by default, so equal positions make the centres
    // coincide and the rotation happens about the same point.
    copy->setPosition(card->getPosition());
    scene->addChild(copy);
    step();

    ASSERT_EQ(renderer.commands().size(), 2u);
    const std::vector<Corner> original = corners(renderer.commands()[0].quad);
    const std::vector<Corner> copied = corners(renderer.commands()[1].quad);
    for (const Corner& o : original) {
        // Corners are paired by texture coordinates because the rotation moves them: the card's bl
        // shows (.75, 0), which is the copy's tl. Comparing floats exactly works here since 12/16,
        // 14/16, 0 and 4/8 have exact binary forms.
        const auto same = std::find_if(copied.begin(), copied.end(), [&](const Corner& c) { return c.u == o.u && c.v == o.v; });
        ASSERT_NE(same, copied.end());
        EXPECT_NEAR(same->position.x, o.position.x, 1e-4);
        EXPECT_NEAR(same->position.y, o.position.y, 1e-4);
    }
}

TEST_F(SpriteTest, FileSpriteShowsTheWholeImageUnderItsFileName) {
    Canvas(6, 3).image().savePng(dir.file("Background_1.png"));
    Sprite* sprite = Sprite::create(dir.file("Background_1.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
    // Has to be read before drawAlone, which moves the anchor to the corner.
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const auto& commands = drawAlone(sprite);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].tag, dir.file("Background_1.png"));
    // The whole image spans 0 to 1 both ways, with v = 1 along the bottom edge.
    expectCorners(commands[0].quad, {{{0, 0}, 0, 1}, {{6, 0}, 1, 1}, {{0, 3}, 0, 0}, {{6, 3}, 1, 0}}, "file");

    platform::LogCapture log;
    EXPECT_EQ(Sprite::create("Background_99.jpg"), nullptr);
    EXPECT_TRUE(log.contains("Background_99.jpg"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test
