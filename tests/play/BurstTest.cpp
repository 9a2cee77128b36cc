// The burst of suit symbols where a card lands on a foundation: its particles, their frames,
// their random draws, and that nothing of it stays behind.

#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "platform/libc/Rand48.h"
#include "play/FinishFixture.h"

namespace playtest {
namespace {

constexpr int C = 1, S = 2, H = 3, D = 4;

class BurstTest : public FinishFixture {
protected:
    void SetUp() override {
        FinishFixture::SetUp();
        // The last test taps two of these cards, so the position must leave them one move from
        // their foundation.
        ASSERT_NE(resume(allHomeBut({{13, C, 1}, {13, S, 2}, {13, H, 3}, {13, D, 4}})), nullptr);
    }

    // Picks the particles by name among the layer's direct children and keeps the child order, on
    // which the index ranges in the tests depend.
    std::vector<engine::Sprite*> particleSprites() const {
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : engine->getChildren())
            if (child->getNamed() == "Particle") out.push_back(static_cast<engine::Sprite*>(child));
        return out;
    }
};

TEST_F(BurstTest, TwentyParticlesStartAboveRightBelowAndLeftOfTheLandingPoint) {
    const game::Point at{150.f, 200.f};
    engine->calculateTypeAnimation(S, at);
    const std::vector<engine::Sprite*> ps = particleSprites();
    ASSERT_EQ(ps.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const engine::Vec2 p = ps[i]->getPosition();
        // The order of creation gives the side: 4 above (0-3), 5 right (4-8), 5 below (9-13) and 6
        // left (14-19).
        if (i < 4) {
            EXPECT_GT(p.y, at.y) << i << " above";
        } else if (i < 9) {
            EXPECT_GT(p.x, at.x) << i << " right";
        } else if (i < 14) {
            EXPECT_LT(p.y, at.y) << i << " below";
        } else {
            EXPECT_LT(p.x, at.x) << i << " left";
        }
        EXPECT_GE(ps[i]->getScale(), 0.05f);
        EXPECT_LE(ps[i]->getScale(), 0.19f);
    }
}

TEST_F(BurstTest, EachSuitShowsItsOwnSymbol) {
    const struct {
        int suit;
        const char* frame;
    } cases[] = {{C, "suitLogo_3.png"}, {S, "suitLogo_1.png"}, {H, "suitLogo_2.png"}, {D, "suitLogo_4.png"}};
    for (const auto& c : cases) {
        engine->calculateTypeAnimation(c.suit, {100.f, 100.f});
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr) << c.frame;
        for (engine::Sprite* p : particleSprites()) EXPECT_TRUE(p->isFrameDisplayed(frame)) << c.suit;
        // Outlasts the burst, which is gone after 49 frames, so the next suit's check does not
        // meet these particles.
        step(50);
    }
}

// The burst's draws keep the generator in step however narrow the glow frame: a range of
// 0 gives 0 and still takes its draw.
TEST_F(BurstTest, MakesTwoHundredTwentyDrawsAndRangesOfZeroGiveZero) {
    const struct {
        float cardScale;
        bool zeroRanges;
    } cases[] = {{1.f, false}, {0.001f, true}};
    for (const auto& c : cases) {
        engine->portraitCardScale = c.cardScale;
        // A copy taken before the burst. Advancing it 220 times and comparing states pins the
        // exact number of draws without fixing any drawn value.
        platform::Rand48 expected = platform::globalRand48();
        const game::Point at{120.f, 80.f};
        engine->calculateTypeAnimation(H, at);
        for (int i = 0; i < 220; ++i) expected.next();
        EXPECT_EQ(platform::globalRand48().state(), expected.state()) << c.cardScale;
        if (c.zeroRanges) {
            const std::vector<engine::Sprite*> ps = particleSprites();
            ASSERT_EQ(ps.size(), 20u);
            // Exact equality is meant: an offset of 0 leaves the landing point's coordinate
            // untouched.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(ps[i]->getPositionX(), at.x) << "above, no sideways offset";
            for (int i = 4; i < 9; ++i) EXPECT_EQ(ps[i]->getPositionY(), at.y) << "right, no vertical offset";
        }
        step(50);
    }
}

TEST_F(BurstTest, LeavesNoNodeBehind) {
    // Both counts are baselines. Particles hang on the layer, so the card batch must not change
    // even while bursts run.
    const std::size_t layerChildren = engine->getChildrenCount();
    const std::size_t batchChildren = engine->getCardBatch()->getChildrenCount();
    engine->calculateTypeAnimation(D, {60.f, 60.f});
    engine->calculateTypeAnimation(C, {90.f, 60.f});  // overlapping bursts
    // Two bursts of 20: the second adds to the first and does not replace it.
    EXPECT_EQ(particleSprites().size(), 40u);
    EXPECT_EQ(engine->getCardBatch()->getChildrenCount(), batchChildren);
    step(48);  // 0.8 s
    // One frame beyond the 0.8 s, by which the particles must have been removed.
    step(1);
    EXPECT_TRUE(particleSprites().empty());
    EXPECT_EQ(engine->getChildrenCount(), layerChildren);
    EXPECT_EQ(engine->getCardBatch()->getChildrenCount(), batchChildren);
}

// A player's move to a foundation bursts where the card lands, except with card deck 6.
TEST_F(BurstTest, FoundationMoveBurstsUnlessTheCardDeckIsSix) {
    for (int face : {1, 6}) {
        engine->cardFaceNumber = face;
        const int before = engine->undoDepth;
        // Each pass taps another suit, because the card of the first pass has already gone to its
        // foundation.
        tap(13, face == 1 ? C : S);
        // Proves that the tap made a move. Without this, the 0 particles expected for deck 6 would
        // also pass if nothing had moved.
        ASSERT_EQ(engine->undoDepth, before + 1);
        step(9);  // the 0.15 s flight
        EXPECT_EQ(particleSprites().size(), face == 6 ? 0u : 20u) << face;
        // A full second, so that no particle of this pass is counted in the next.
        step(60);
    }
}

}  // namespace
}  // namespace playtest
