// Nodes drawn through the Director on a real GLES2 context: sheet frames (a turned one
// too), tint and opacity, a colour layer, a scissor-clipped node, batches and draw calls.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DirectorPixelFixture.h"
#include "RenderTestSupport.h"
#include "engine/SpriteSheetTestSupport.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/View.h"

namespace engine::test {
namespace {

using rendertest::colorNear;
using spritetest::Canvas;
using spritetest::frameEntry;
using spritetest::SheetDir;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Clips its children to its content rectangle through the view's scissor, as a scroll
// view does.
class ClipNode : public Node {
public:
    static ClipNode* create() { return initAutoreleased(new ClipNode()); }
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override {
        View& view = Director::getInstance().getView();
        const Rect box = getBoundingBox();
        view.setScissorInPoints(box.minX(), box.minY(), box.size.width, box.size.height);
        view.enableScissor();
        Node::visit(renderer, parentWorld);
        view.disableScissor();
    }
};

// A 64 x 64 pixel context showing a 32 x 32 point design (2 pixels a point) through the
// Director, with a sheet "Sheet" (16 x 8 pixels) of these frames:
//   "red.png"    4 x 4 solid red
//   "white.png"  4 x 4 solid white
//   "turned.png" 8 x 4, left half green with a white 2 x 2 top-left corner, right half
//                blue; stored turned clockwise in the 4 x 8 pixels at x 4.
class SpritePixelTest : public DirectorPixelFixture {
protected:
    void SetUp() override {
        DirectorPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;

        Canvas sheet(16, 8);
        sheet.paint(0, 0, 4, 4, kRed).paint(0, 4, 4, 4, kWhite);
        sheet.paint(4, 0, 4, 4, kGreen).paint(6, 0, 2, 2, kWhite).paint(4, 4, 4, 4, kBlue);
        Value::Dictionary frames;
        frames["red.png"] = frameEntry({0, 0, 4, 4});
        frames["white.png"] = frameEntry({0, 4, 4, 4});
        frames["turned.png"] = frameEntry({4, 0, 8, 4}, true);
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(dir.writeSheet("Sheet", sheet, frames)));
        // Nearest filtering, so probes at a frame's edge see no neighbouring frame.
        SpriteFrameCache::shared().getSpriteFrameByName("red.png")->getTexture()->setAliasTexParameters();
        Canvas(2, 2, kBlue).image().savePng(dir.file("Other.png"));
    }

    void TearDown() override {
        SpriteFrameCache::shared().removeSpriteFrames();
        DirectorPixelFixture::TearDown();
    }

    // A frame sprite anchored at its lower-left corner at (x, y).
    static Sprite* placed(const char* frame, float x, float y) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        return sprite;
    }

    SheetDir dir;
};

TEST_F(SpritePixelTest, SheetFrameLandsOnItsRectangle) {
    scene->addChild(placed("red.png", 10, 20));  // 4 x 4 points from (10, 20)
    step();
    EXPECT_TRUE(colorNear(at(10.5f, 20.5f), kRed));
    EXPECT_TRUE(colorNear(at(13.5f, 23.5f), kRed));
    for (auto [x, y] : {std::pair{9.5f, 21.f}, {14.5f, 21.f}, {12.f, 19.5f}, {12.f, 24.5f}})
        EXPECT_TRUE(colorNear(at(x, y), kBlack)) << x << ", " << y;
}

TEST_F(SpritePixelTest, TurnedFrameShowsUprightAndUnmirrored) {
    scene->addChild(placed("turned.png", 4, 4));  // 8 x 4 points from (4, 4)
    step();
    EXPECT_TRUE(colorNear(at(4.5f, 7.5f), kWhite));   // top-left corner
    EXPECT_TRUE(colorNear(at(4.5f, 4.5f), kGreen));   // bottom-left
    EXPECT_TRUE(colorNear(at(7.5f, 7.5f), kGreen));
    EXPECT_TRUE(colorNear(at(8.5f, 7.5f), kBlue));    // right half
    EXPECT_TRUE(colorNear(at(11.5f, 4.5f), kBlue));
    EXPECT_TRUE(colorNear(at(12.5f, 5.f), kBlack));   // nothing beyond its 8 points
}

TEST_F(SpritePixelTest, TintedHalfTransparentSpriteBlendsOverWhatLiesBelow) {
    scene->addChild(LayerColor::create({0, 0, 255, 255}), -1);
    Sprite* sprite = placed("white.png", 8, 8);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    step();
    EXPECT_TRUE(colorNear(at(10, 10), {128, 0, 127, 255}));
    EXPECT_TRUE(colorNear(at(20, 20), kBlue));
}

TEST_F(SpritePixelTest, ColourLayerFillsItsRectangle) {
    LayerColor* layer = LayerColor::create({0, 255, 0, 255}, 8, 6);
    layer->setPosition(20, 2);
    scene->addChild(layer);
    step();
    EXPECT_TRUE(colorNear(at(20.5f, 2.5f), kGreen));
    EXPECT_TRUE(colorNear(at(27.5f, 7.5f), kGreen));
    EXPECT_TRUE(colorNear(at(19.5f, 5.f), kBlack));
    EXPECT_TRUE(colorNear(at(24.f, 8.5f), kBlack));
}

TEST_F(SpritePixelTest, ScissorClippedNodeDrawsOnlyInsideItsRectangle) {
    ClipNode* clip = ClipNode::create();
    clip->setContentSize({10, 10});
    clip->setPosition(8, 8);
    clip->addChild(LayerColor::create({255, 0, 0, 255}, 32, 32));  // far larger than the clip
    scene->addChild(clip);
    scene->addChild(placed("white.png", 0, 0), 1);  // drawn after the clip: not clipped
    step();
    EXPECT_TRUE(colorNear(at(8.5f, 8.5f), kRed));
    EXPECT_TRUE(colorNear(at(17.5f, 17.5f), kRed));
    EXPECT_TRUE(colorNear(at(18.5f, 12.f), kBlack));
    EXPECT_TRUE(colorNear(at(12.f, 7.5f), kBlack));
    EXPECT_TRUE(colorNear(at(1, 1), kWhite));
}

TEST_F(SpritePixelTest, FiftyTwoSpritesOfOneBatchAreOneDrawCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create(dir.file("Sheet.png"));
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);
    for (int i = 0; i < 52; ++i) batch->addChild(placed(i % 2 ? "red.png" : "white.png", float(i % 8) * 4, float(i / 8) * 4), 1);
    step();
    EXPECT_EQ(gles_->lastFrameStats().quads, 52);
    EXPECT_EQ(gles_->lastFrameStats().drawCalls, 1);
    EXPECT_TRUE(colorNear(at(1, 1), kWhite));
    EXPECT_TRUE(colorNear(at(5, 1), kRed));

    // Order: the batch, a sprite of another texture, then the sheet again.
    Sprite* other = Sprite::create(dir.file("Other.png"));
    scene->addChild(other, 1);
    scene->addChild(placed("red.png", 28, 28), 2);
    step();
    EXPECT_EQ(gles_->lastFrameStats().drawCalls, 3);
    // The other texture moved to the end: the sheet sprite now follows the batch directly.
    scene->reorderChild(other, 3);
    step();
    EXPECT_EQ(gles_->lastFrameStats().drawCalls, 2);
}

TEST_F(SpritePixelTest, SpriteMovedOutOfABatchDrawsTheSamePixels) {
    SpriteBatchNode* batch = SpriteBatchNode::create(dir.file("Sheet.png"));
    Node* table = Node::create();
    for (Node* parent : {static_cast<Node*>(batch), table}) {
        parent->setPosition(6, 4);
        parent->setScale(1.5f);
        scene->addChild(parent);
    }
    Sprite* card = placed("turned.png", 2, 2);
    card->setRotation(20);
    card->addChild(placed("red.png", -2, 0), -1);
    batch->addChild(card);
    step();
    const std::vector<uint8_t> inBatch = context_->readPixels();

    RefPtr<Sprite> keep(card);
    batch->removeChild(card, true);
    table->addChild(card);
    step();
    EXPECT_GT(gles_->lastFrameStats().quads, 1);
    EXPECT_TRUE(context_->readPixels() == inBatch);
}

// Redrawing only the rectangles that changed, in an offscreen picture or in the bound
// framebuffer (which keeps the last frame), gives the pixels of a whole redraw, and touches
// only part of the surface where only part changed.
TEST_F(SpritePixelTest, RedrawingOnlyWhatChangedGivesTheSamePixelsAsAWholeRedraw) {
    Canvas(2, 2, kGreen).image().savePng(dir.file("Green.png"));
    for (const int age : {-1, 1}) {
        const std::string target = age < 0 ? "offscreen" : "bound framebuffer";
        scene->removeAllChildren();
        director().setDesignResolutionSize(32, 32);
        Sprite* red = placed("red.png", 2, 2);
        Sprite* white = placed("white.png", 20, 20);
        Sprite* turned = placed("turned.png", 10, 24);
        Sprite* other = Sprite::create(dir.file("Other.png"));
        other->setPosition(26, 4);
        ClipNode* clip = ClipNode::create();
        clip->setContentSize({6, 6});
        clip->setPosition(2, 12);
        LayerColor* clipped = LayerColor::create({255, 0, 0, 255}, 32, 32);  // far larger than the clip
        clip->addChild(clipped);
        for (Node* node : std::initializer_list<Node*>{red, white, turned, other, clip}) scene->addChild(node);

        const struct {
            const char* change;
            std::function<void()> apply;
            bool partly;  // only part of the surface is redrawn
        } cases[] = {
            {"nothing", [] {}, true},
            {"sprite moved", [&] { red->setPosition(5, 3); }, true},
            {"sprite tinted", [&] { white->setColor({0, 0, 255}); }, true},
            {"sprite faded", [&] { turned->setOpacity(100); }, true},
            {"sprite hidden", [&] { white->setVisible(false); }, true},
            {"sprite shown", [&] { white->setVisible(true); }, true},
            {"texture replaced", [&] { other->setTexture(TextureCache::shared().addImage(dir.file("Green.png"))); }, true},
            {"two far apart", [&] { red->setPosition(2, 2); white->setPosition(24, 26); }, true},
            {"clipped layer recoloured", [&] { clipped->setColor({0, 255, 0}); }, true},
            {"design size changed", [&] { director().setDesignResolutionSize(24, 24); }, false},
        };
        for (const auto& c : cases) {
            gles_->setRedrawsOnlyChanges(true);
            gles_->setTargetAge(age);
            step();
            c.apply();
            step();
            const std::vector<uint8_t> partial = context_->readPixels();
            int redrawnPixels = 0;
            for (const GLES2Renderer::Area& area : gles_->lastRedrawnAreas()) redrawnPixels += area.width * area.height;
            gles_->setRedrawsOnlyChanges(false);
            step();
            EXPECT_EQ(partial, context_->readPixels()) << c.change << ", " << target;
            EXPECT_EQ(redrawnPixels < kPixels * kPixels, c.partly) << c.change << ", " << target << ": " << redrawnPixels;
            if (std::string(c.change) == "nothing") {
                EXPECT_EQ(redrawnPixels, 0) << target;
            } else {
                EXPECT_GT(redrawnPixels, 0) << c.change << ", " << target;
            }
        }
    }
}

}  // namespace
}  // namespace engine::test
