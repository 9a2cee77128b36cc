// Change tracking and skipped frames: with skipping on, a frame is drawn only when something
// that shows changed in it (a node property, the children, a sprite's image, a label, a
// texture upload, the view, a touch, a scene change) and in that same frame; timers and
// actions that change nothing draw nothing. With skipping off every frame draws.

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LabelTestFont.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FrameChange.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine_base/TestFiles.h"

namespace engine::test {
namespace {

class CountingBackend : public TextureBackend {
public:
    unsigned createTexture(const TextureUpload&) override { return ++handles; }
    void deleteTexture(unsigned) override {}
    void setTextureFilter(unsigned, bool) override {}
    unsigned handles = 0;
};

Texture2D* pixelTexture(int size) {
    auto* texture = new Texture2D();
    texture->autorelease();
    const std::vector<uint8_t> pixels(size_t(size) * size_t(size) * 4, 255);
    EXPECT_TRUE(texture->initWithData(pixels.data(), PixelFormat::RGBA8888, size, size, Size(size, size)));
    return texture;
}

// Members are public: the tables of changes reach them through the fixture.
class FrameChangeTest : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Texture2D::setBackend(&backend);
        ASSERT_TRUE(labeltest::writePage(dir / "tiny.png"));
        labeltest::writeText(dir / "tiny.fnt", labeltest::kTinyFont);
        director().setSkipsUnchangedFrames(true);
        parent = Node::create();
        scene->addChild(parent);
        sprite = Sprite::createWithTexture(pixelTexture(8));
        parent->addChild(sprite);
        label = LabelBMFont::create("AB", dir / "tiny.fnt");
        ASSERT_NE(label, nullptr);
        parent->addChild(label);
        bar = ProgressTimer::create(Sprite::createWithTexture(pixelTexture(4)));
        parent->addChild(bar);
        settle();
    }
    void TearDown() override {
        BMFontConfiguration::purgeCache();
        TextureCache::shared().removeAllTextures();
        EngineFixture::TearDown();
        Texture2D::setBackend(nullptr);
    }

    // Runs frames until a still one; the next frame starts unmarked.
    void settle() {
        step(2);
        ASSERT_FALSE(director().drewLastFrame());
    }
    // Frames drawn by the next n frames.
    int drawnIn(int frames) {
        const int before = renderer.framesEnded();
        step(frames);
        return renderer.framesEnded() - before;
    }

    CountingBackend backend;
    testfiles::TempDir dir;
    Node* parent = nullptr;
    Sprite* sprite = nullptr;
    LabelBMFont* label = nullptr;
    ProgressTimer* bar = nullptr;
};

TEST_F(FrameChangeTest, WithoutSkippingEveryFrameDraws) {
    director().setSkipsUnchangedFrames(false);
    EXPECT_EQ(drawnIn(5), 5);
    EXPECT_TRUE(director().drewLastFrame());
}

TEST_F(FrameChangeTest, AStillSceneDrawsNothing) {
    EXPECT_EQ(drawnIn(30), 0);
    EXPECT_FALSE(FrameChange::isMarked());
}

TEST_F(FrameChangeTest, EachVisibleChangeDrawsTheFrameItHappensIn) {
    const struct {
        const char* what;
        std::function<void(FrameChangeTest&)> change;
    } cases[] = {
        {"position", [](auto& t) { t.sprite->setPosition(3.f, 4.f); }},
        {"anchor", [](auto& t) { t.sprite->setAnchorPoint({0.f, 0.f}); }},
        {"content size", [](auto& t) { t.parent->setContentSize({10.f, 10.f}); }},
        {"scale", [](auto& t) { t.sprite->setScale(2.f); }},
        {"scale y", [](auto& t) { t.sprite->setScaleY(0.5f); }},
        {"rotation", [](auto& t) { t.sprite->setRotation(90.f); }},
        {"opacity", [](auto& t) { t.sprite->setOpacity(128); }},
        {"colour", [](auto& t) { t.sprite->setColor({200, 200, 200}); }},
        {"parent's cascaded opacity", [](auto& t) {
             t.parent->setCascadeOpacityEnabled(true);
             t.parent->setOpacity(10);
         }},
        {"z-order", [](auto& t) { t.parent->reorderChild(t.sprite, 5); }},
        {"child added", [](auto& t) { t.parent->addChild(Node::create()); }},
        {"flip", [](auto& t) { t.sprite->setFlipX(true); }},
        {"texture rectangle", [](auto& t) { t.sprite->setTextureRect({0.f, 0.f, 2.f, 2.f}); }},
        {"texture", [](auto& t) { t.sprite->setTexture(pixelTexture(8)); }},
        {"progress", [](auto& t) { t.bar->setPercentage(50.f); }},
        {"label text", [](auto& t) { t.label->setString("BA"); }},
        {"texture upload", [](auto&) { pixelTexture(2); }},
        {"window size", [](auto&) { director().getView().setFrameSize({320.f, 480.f}); }},
        {"touch", [](auto&) {
             const int id = 0;
             const float x = 1.f, y = 1.f;
             director().getTouchDispatcher().handleTouchesBegin(&id, &x, &y, 1);
         }},
        {"hidden", [](auto& t) { t.sprite->setVisible(false); }},
        {"child removed", [](auto& t) { t.parent->removeChild(t.sprite); }},
        {"scene replaced", [](auto&) { director().replaceScene(Scene::create()); }},
    };
    // In this order: the last ones take the sprite out of sight.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        EXPECT_EQ(drawnIn(1), 1);
        EXPECT_EQ(drawnIn(5), 0);
    }
}

TEST_F(FrameChangeTest, UnchangedValuesAndHiddenNodesDrawNothingUntilShown) {
    const struct {
        const char* what;
        std::function<void(FrameChangeTest&)> change;
    } cases[] = {
        {"same position", [](auto& t) { t.sprite->setPosition(t.sprite->getPosition()); }},
        {"same opacity", [](auto& t) { t.sprite->setOpacity(t.sprite->getOpacity()); }},
        {"same texture rectangle", [](auto& t) { t.sprite->setTextureRect(t.sprite->getTextureRect()); }},
        {"same progress", [](auto& t) { t.bar->setPercentage(t.bar->getPercentage()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        EXPECT_EQ(drawnIn(3), 0);
    }

    parent->setVisible(false);
    EXPECT_EQ(drawnIn(1), 1);  // hiding shows
    sprite->setPosition(50.f, 50.f);
    sprite->setOpacity(3);
    bar->setPercentage(70.f);
    EXPECT_EQ(drawnIn(3), 0);
    parent->setVisible(true);
    EXPECT_EQ(drawnIn(1), 1);
    EXPECT_FALSE(renderer.commands().empty());
}

TEST_F(FrameChangeTest, TimersDrawOnlyWhenTheyChangeWhatShows) {
    int idleRuns = 0;
    parent->schedule([&](float) { ++idleRuns; }, 1.f, "idle");
    EXPECT_EQ(drawnIn(150), 0);
    EXPECT_EQ(idleRuns, 2);
    parent->unschedule("idle");

    // A one-second clock: its frame draws the new text, in the frame it ticks.
    int seconds = 0;
    label->schedule([&](float) { label->setString(std::string(size_t(++seconds), 'A')); }, 1.f, "clock");
    int drawn = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const int before = seconds;
        step();
        const bool ticked = seconds != before;
        EXPECT_EQ(director().drewLastFrame(), ticked) << "frame " << frame;
        if (ticked) {
            ++drawn;
            EXPECT_EQ(renderer.commands().size(), 1u + size_t(seconds)) << "the sprite and the glyphs (the empty bar draws nothing)";
        }
    }
    EXPECT_EQ(drawn, 2);
}

TEST_F(FrameChangeTest, ActionsDrawWhileTheyChangeSomething) {
    sprite->runAction(MoveBy::create(0.5f, {30.f, 0.f}));
    EXPECT_EQ(drawnIn(30), 30);
    EXPECT_LE(drawnIn(10), 1);  // the last step may land one frame late
    EXPECT_EQ(drawnIn(10), 0);

    // A wait that calls back into nothing visible draws nothing.
    int calls = 0;
    parent->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    EXPECT_EQ(drawnIn(60), 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
