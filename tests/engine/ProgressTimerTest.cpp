// Bar progress timers: which part of the sprite's image shows for a midpoint, change rate
// and percentage, and what they draw.

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace engine::test {
namespace {

class ProgressTimerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = RefPtr<Texture2D>(new Texture2D);
        texture->release();
        const std::vector<uint8_t> pixels(20 * 10 * 4, 255);
        texture->initWithData(pixels.data(), PixelFormat::RGBA8888, 20, 10, {20, 10});
    }
    RefPtr<Texture2D> texture;
};

TEST_F(ProgressTimerTest, BarShowsThePartGrowingFromTheMidpointAlongTheChangingAxes) {
    const struct {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        Rect visible;
    } cases[] = {
        {"left to right", {0, 0}, {1, 0}, 25, {0, 0, .25f, 1}},
        {"right to left", {1, 0}, {1, 0}, 25, {.75f, 0, .25f, 1}},
        {"from the top down", {0, 1}, {0, 1}, 40, {0, .6f, 1, .4f}},
        {"from the centre out", {.5f, .5f}, {1, 1}, 50, {.25f, .25f, .5f, .5f}},
        {"near an edge, pushed inside", {.9f, .5f}, {1, 0}, 40, {.6f, 0, .4f, 1}},
        {"full", {0, 1}, {0, 1}, 100, {0, 0, 1, 1}},
        {"clamped above 100", {0, 0}, {1, 0}, 150, {0, 0, 1, 1}},
        {"clamped below 0", {0, 0}, {1, 0}, -5, {0, 0, 0, 1}},
        {"NaN counts as 0", {0, 0}, {1, 0}, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture.get()));
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_GE(timer->getPercentage(), 0.f) << c.name;
        EXPECT_LE(timer->getPercentage(), 100.f) << c.name;
        const Rect got = timer->visibleFraction();
        EXPECT_NEAR(got.minX(), c.visible.minX(), 1e-5) << c.name;
        EXPECT_NEAR(got.minY(), c.visible.minY(), 1e-5) << c.name;
        EXPECT_NEAR(got.size.width, c.visible.size.width, 1e-5) << c.name;
        EXPECT_NEAR(got.size.height, c.visible.size.height, 1e-5) << c.name;
    }
}

TEST_F(ProgressTimerTest, DrawsTheVisiblePartWithTextureCoordinatesCutToIt) {
    // The sprite shows the texture's right half (10 x 10 pixels from x 10).
    Sprite* sprite = Sprite::createWithTexture(texture.get(), {10, 0, 10, 10});
    ProgressTimer* timer = ProgressTimer::create(sprite);
    EXPECT_EQ(timer->getContentSize(), Size(10, 10));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(.5f, .5f));
    timer->setMidpoint({0, 1});
    timer->setBarChangeRate({0, 1});
    timer->setPercentage(30);
    timer->setPosition(100, 100);
    timer->setColor({255, 0, 0});
    scene->addChild(timer);
    step();

    ASSERT_EQ(renderer.commands().size(), 1u);
    const Quad& q = renderer.commands()[0].quad;
    EXPECT_EQ(renderer.commands()[0].texture, texture.get());
    // Top 30 % of a 10 x 10 sprite centred on (100, 100): y from 102 to 105.
    EXPECT_NEAR(q.bl.position.x, 95, 1e-4);
    EXPECT_NEAR(q.bl.position.y, 102, 1e-4);
    EXPECT_NEAR(q.tr.position.x, 105, 1e-4);
    EXPECT_NEAR(q.tr.position.y, 105, 1e-4);
    // Its texture coordinates: u over the right half, v over the top 30 % of the image rows.
    EXPECT_NEAR(q.bl.u, .5f, 1e-6);
    EXPECT_NEAR(q.tr.u, 1.f, 1e-6);
    EXPECT_NEAR(q.tl.v, 0.f, 1e-6);
    EXPECT_NEAR(q.bl.v, .3f, 1e-6);
    EXPECT_EQ(q.bl.color, (Color4B{255, 0, 0, 255}));

    timer->setPercentage(0);
    step();
    EXPECT_TRUE(renderer.commands().empty());
}

TEST_F(ProgressTimerTest, BarOverATurnedFrameCutsAlongTheImageNotTheTexture) {
    // A 10 x 5 image stored turned clockwise in the 5 x 10 pixels at the texture's left:
    // the image's top edge lies in the texture's column u = 0.25, its left edge in row v = 0.
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture.get(), {0, 0, 10, 5}, true));
    timer->setMidpoint({0, 1});
    timer->setBarChangeRate({0, 1});
    timer->setPercentage(50);  // the image's upper half
    scene->addChild(timer);
    step();

    ASSERT_EQ(renderer.commands().size(), 1u);
    const Quad& q = renderer.commands()[0].quad;
    const struct {
        const char* corner;
        const QuadVertex& vertex;
        float u, v;
    } corners[] = {{"bl", q.bl, .125f, 0}, {"br", q.br, .125f, 1}, {"tl", q.tl, .25f, 0}, {"tr", q.tr, .25f, 1}};
    for (const auto& c : corners) {
        EXPECT_NEAR(c.vertex.u, c.u, 1e-6) << c.corner;
        EXPECT_NEAR(c.vertex.v, c.v, 1e-6) << c.corner;
    }
}

}  // namespace
}  // namespace engine::test
