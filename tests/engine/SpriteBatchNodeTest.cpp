// Sprite batches: draw order with nested children, what they accept, the growing capacity,
// changing the texture, sprites leaving the batch, and draw calls.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/FileUtils.h"
#include "SpriteSheetTestSupport.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/TextureCache.h"
#include "platform/log/AndroidLog.h"

namespace engine::test {
namespace {

using spritetest::Canvas;
using spritetest::frameEntry;
using spritetest::SheetDir;

// Two sheets of the same layout ("Deck1", "Deck2"), frames "a.png" .. "d.png" in a row.
class SpriteBatchNodeTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, as it provides the scene that the batch is added to. A
        // failed ASSERT below ends SetUp and skips the test body, but TearDown still runs.
        EngineFixture::SetUp();
        Value::Dictionary frames;
        const char* names[] = {"a.png", "b.png", "c.png", "d.png"};
        // Each frame is 4 pixels wide, so the four start at x 0, 4, 8 and 12 and fill the 16-pixel
        // sheet.
        for (int i = 0; i < 4; ++i) frames[names[i]] = frameEntry({float(i * 4), 0, 4, 4});
        deck1 = dir.writeSheet("Deck1", Canvas(16, 4), frames);
        deck2 = dir.writeSheet("Deck2", Canvas(16, 4), frames);
        // Only the first sheet is registered here. Both use the same frame names, so a test that
        // loads the second changes what sprite() returns from then on.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(deck1));
        batch = SpriteBatchNode::create(dir.file("Deck1.png"));
        ASSERT_NE(batch, nullptr);
        scene->addChild(batch);
    }
    void TearDown() override {
        // Both caches are shared and outlive the test; frames left in them would answer to the
        // same names in the next one.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        EngineFixture::TearDown();
    }

    static Sprite* sprite(const char* frame) { return Sprite::createWithSpriteFrameName(frame); }

    // The drawn quads' lower-left x positions, which tests use as names.
    std::vector<float> drawnX() {
        // Runs a frame first, so the result reflects tree changes made since the last call.
        step();
        std::vector<float> xs;
        for (const RecordedCommand& c : renderer.commands()) xs.push_back(c.quad.bl.position.x);
        return xs;
    }

    SheetDir dir;
    std::string deck1, deck2;
    SpriteBatchNode* batch = nullptr;
};

// A sprite anchored at its lower-left corner at (x, 0) of its parent, so its quad's x names it.
Sprite* at(Sprite* s, float x) {
    // With a centred anchor, a 4-wide sprite at x 100 would have its left edge at 98.
    s->setAnchorPoint({0, 0});
    s->setPosition(x, 0);
    return s;
}

TEST_F(SpriteBatchNodeTest, DrawsChildrenByZThenArrivalWithNestedChildrenAroundTheirParent) {
    Sprite* card1 = at(sprite("a.png"), 100);
    Sprite* card2 = at(sprite("a.png"), 200);
    Sprite* card3 = at(sprite("a.png"), 300);
    // Nested z only ranks a sprite within its parent: card1's children stay next to it, though
    // their z of -1 and 0 is not above card3's 0. So card3 comes first with 300, then 110, 100 and
    // 120 as one group, then card2.
    batch->addChild(card1, 1);
    batch->addChild(card2, 1);
    batch->addChild(card3, 0);
    card1->addChild(at(sprite("b.png"), 10), -1);  // behind its card: world x 110
    card1->addChild(at(sprite("c.png"), 20), 0);   // over it: world x 120
    EXPECT_EQ(drawnX(), (std::vector<float>{300, 110, 100, 120, 200}));

    // The z is the same as before, yet card1 moves behind card2 in the list, taking its children
    // along.
    batch->reorderChild(card1, 1);  // the card reordered last is drawn on top among equal z
    EXPECT_EQ(drawnX(), (std::vector<float>{300, 200, 110, 100, 120}));
    batch->reorderChild(card3, 2);
    EXPECT_EQ(drawnX(), (std::vector<float>{200, 110, 100, 120, 300}));
}

TEST_F(SpriteBatchNodeTest, AcceptsOnlySpritesOfItsTextureAtAnyDepth) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(deck2));  // now a.png .. d.png are Deck2's
    Sprite* foreign = sprite("a.png");
    // Yields the same texture object that the batch uses, so sprites made from it fit even though
    // the frame names now lead to the other sheet.
    Texture2D* own = TextureCache::shared().addImage(dir.file("Deck1.png"));
    Sprite* card = Sprite::createWithTexture(own, {0, 0, 4, 4});
    Sprite* withForeignChild = Sprite::createWithTexture(own, {4, 0, 4, 4});
    // The parent's texture matches and only its child's differs, so accepting it takes a check of
    // the whole subtree before adding.
    withForeignChild->addChild(sprite("b.png"));

    // Capturing starts before the additions, because the refusals show up only as log messages and
    // an unchanged child count.
    platform::LogCapture log;
    batch->addChild(Node::create());
    batch->addChild(foreign);
    batch->addChild(withForeignChild);
    batch->addChild(card);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(card->getBatchNode(), batch);
    EXPECT_TRUE(log.contains("only sprites"));
    EXPECT_TRUE(log.contains("another texture"));

    // Children of a batched sprite must fit the batch as well.
    card->addChild(Node::create());
    card->addChild(sprite("c.png"));
    EXPECT_EQ(card->getChildrenCount(), 0u);
    // Added to a card already in the batch; it has to learn of the batch through its parent, with
    // no call on the batch itself.
    Sprite* back = Sprite::createWithTexture(own, {8, 0, 4, 4});
    card->addChild(back);
    EXPECT_EQ(back->getBatchNode(), batch);
    // Outside a batch a sprite takes any child.
    foreign->addChild(Node::create());
    EXPECT_EQ(foreign->getChildrenCount(), 1u);
}

TEST_F(SpriteBatchNodeTest, BatchByFileNameSharesTheTextureOfTheSheetLoadedByPath) {
    const std::vector<std::string> saved = FileUtils::shared().getSearchPaths();
    // Leads to the same file by a bare name and a directory ending in "./", so the texture must be
    // recognised as the one loaded by full path in SetUp. Otherwise the sheet's sprites would be
    // refused as having another texture.
    FileUtils::shared().setSearchPaths({dir.file("./")});
    SpriteBatchNode* byName = SpriteBatchNode::create("Deck1.png");
    // Restored before the assertion, since a failed ASSERT returns at once and would leave the
    // shared search paths changed for later tests.
    FileUtils::shared().setSearchPaths(saved);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getTexture(), batch->getTexture());
    byName->addChild(sprite("a.png"));
    EXPECT_EQ(byName->getChildrenCount(), 1u);
}

TEST_F(SpriteBatchNodeTest, CapacityGrowsToHoldEverySprite) {
    EXPECT_EQ(batch->getCapacity(), SpriteBatchNode::kDefaultCapacity);
    for (int i = 0; i < 52; ++i) {
        Sprite* card = sprite("a.png");
        batch->addChild(card, 1);
        // Added after its card has joined the batch, so growth has to work for nested sprites too:
        // 52 cards with one child each need room for 104 quads.
        card->addChild(sprite("b.png"), -1);
    }
    EXPECT_GE(batch->getCapacity(), 104u);
    EXPECT_EQ(drawnX().size(), 104u);
}

TEST_F(SpriteBatchNodeTest, ChangingTheTextureRetexturesEverySpriteInIt) {
    Sprite* card = sprite("a.png");
    Sprite* back = sprite("b.png");
    card->addChild(back);
    batch->addChild(card);
    // Shows the same sheet but sits beside the batch, so it must keep the old texture while the
    // card and its nested child change.
    Sprite* outside = sprite("c.png");
    scene->addChild(outside);
    Texture2D* second = TextureCache::shared().addImage(dir.file("Deck2.png"));

    batch->setTexture(second);
    step();
    ASSERT_EQ(renderer.commands().size(), 3u);
    for (const RecordedCommand& c : renderer.commands()) {
        // Recorded commands carry the frame name as their tag, which picks out the one sprite
        // outside the batch.
        if (c.tag == "c.png") EXPECT_NE(c.texture, second);
        else EXPECT_EQ(c.texture, second) << c.tag;
    }
    EXPECT_EQ(card->getTexture(), second);
    EXPECT_EQ(back->getTexture(), second);
    // Sprites of the new texture are now accepted, those of the old one refused.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(deck2));
    batch->addChild(sprite("d.png"));
    // Counts direct children only: the first card and the new one, not the nested back.
    EXPECT_EQ(batch->getChildrenCount(), 2u);
}

TEST_F(SpriteBatchNodeTest, SpriteMovedOutOfTheBatchDrawsTheSame) {
    // Given the same position and scale as the batch, so that the card's unchanged local transform
    // leads to the same place on screen under either parent.
    Node* table = Node::create();
    table->setPosition(30, 40);
    table->setScale(2);
    batch->setPosition(30, 40);
    batch->setScale(2);
    scene->addChild(table);
    Sprite* card = at(sprite("b.png"), 5);
    card->setRotation(30);
    card->setColor({200, 100, 50});
    card->setOpacity(128);
    card->addChild(at(sprite("c.png"), 1), -1);
    batch->addChild(card);
    step();
    // A copy, because the next step() records a new frame into the renderer's list. The later
    // result can be a reference, as no frame follows it.
    const std::vector<RecordedCommand> inBatch = renderer.commands();

    // Keeps the card alive between leaving the batch and joining the table.
    RefPtr<Sprite> keep(card);
    batch->removeChild(card, true);
    EXPECT_EQ(card->getBatchNode(), nullptr);
    table->addChild(card);
    step();
    const std::vector<RecordedCommand>& alone = renderer.commands();
    ASSERT_EQ(inBatch.size(), 2u);
    ASSERT_EQ(alone.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(alone[i].tag, inBatch[i].tag);
        EXPECT_EQ(alone[i].texture, inBatch[i].texture);
        EXPECT_EQ(alone[i].blend, inBatch[i].blend);
        const QuadVertex* a[] = {&alone[i].quad.bl, &alone[i].quad.br, &alone[i].quad.tl, &alone[i].quad.tr};
        const QuadVertex* b[] = {&inBatch[i].quad.bl, &inBatch[i].quad.br, &inBatch[i].quad.tl, &inBatch[i].quad.tr};
        for (int k = 0; k < 4; ++k) {
            // Compared exactly, without a tolerance, so drawing inside and outside a batch has to
            // give the same float results, even with the rotation by 30 degrees.
            EXPECT_EQ(a[k]->position, b[k]->position);
            EXPECT_EQ(a[k]->u, b[k]->u);
            EXPECT_EQ(a[k]->v, b[k]->v);
            EXPECT_EQ(a[k]->color, b[k]->color);
        }
    }
}

TEST_F(SpriteBatchNodeTest, HiddenChildrenAndTheirSubtreesAreNotDrawn) {
    Sprite* shown = at(sprite("a.png"), 1);
    Sprite* hidden = at(sprite("a.png"), 2);
    hidden->addChild(at(sprite("b.png"), 1));
    hidden->setVisible(false);
    Sprite* glow = at(sprite("c.png"), 3);
    // A fully transparent sprite stays in the tree but yields no quad, so of the three only the
    // one at x 1 is drawn.
    glow->setOpacity(0);  // invisible but present
    batch->addChild(shown);
    batch->addChild(hidden);
    batch->addChild(glow);
    EXPECT_EQ(drawnX(), (std::vector<float>{1}));
    batch->setVisible(false);
    EXPECT_TRUE(drawnX().empty());
}

TEST_F(SpriteBatchNodeTest, OneSheetInOneBatchIsOneDrawCallAndOtherTexturesAddOnlyWhatTheOrderNeeds) {
    // Alternates between two frames of one sheet: a draw call depends on the texture, not on the
    // frame, so all 52 quads share one.
    for (int i = 0; i < 52; ++i) batch->addChild(sprite(i % 2 ? "a.png" : "b.png"), 1);
    step();
    EXPECT_EQ(renderer.lastFrameStats().quads, 52);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);

    // Another texture between the batch and a second run of the first texture: 3 runs.
    Canvas(4, 4).image().savePng(dir.file("Other.png"));
    Sprite* other = Sprite::create(dir.file("Other.png"));
    // The z values set the scene's order: the batch at 0, this sprite at 1 and the one from the
    // first sheet at 2. The last cannot join the batch's run without being drawn beneath this one.
    scene->addChild(other, 1);
    scene->addChild(sprite("c.png"), 2);
    step();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 3);
    // A second sprite of the first texture right after the last one merges with it.
    scene->addChild(sprite("d.png"), 3);
    step();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 3);
}

}  // namespace
}  // namespace engine::test
