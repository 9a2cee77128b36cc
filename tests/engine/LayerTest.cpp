// Layers' touch and key switches, and what colour layers draw.

#include <vector>

#include "EngineFixture.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::test {
namespace {

// Puts layers into the fixture's scene, feeds events straight to the touch and keypad dispatchers,
// and reads the colour layers' output back from the renderer's recorded commands. The counting
// layer notes which touch callback reached it and claims every single touch, so its counters show
// who was asked and who was cut off. A setter called on a layer already in the scene must take
// effect without adding the layer again.
class CountingLayer : public Layer {
public:
    static CountingLayer* create() { return initAutoreleased(new CountingLayer()); }
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { ++allBegan; }
    void keyBackClicked() override { backs.push_back(this); }
    int began = 0;
    int allBegan = 0;
    // Shared by all instances, so one list holds the call order across layers. It outlives a test,
    // and its pointers own nothing, so a test clears it before use.
    static inline std::vector<CountingLayer*> backs;
};

class LayerTest : public EngineFixture {
protected:
    TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    // The touch is never ended, so each call within a test passes a new id.
    void touchDown(int id) { touches().touchesBegan({{id, {1, 1}}}); }
};

TEST_F(LayerTest, TouchHandlerIsRegisteredOnlyWhileRunningWithTouchOn) {
    CountingLayer* layer = CountingLayer::create();
    layer->setTouchEnabled(true);
    EXPECT_FALSE(touches().isRegistered(layer)) << "not running yet";
    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(layer));
    layer->setTouchEnabled(true);
    // Holds a reference across the removal, so the pointer asked about next still names a live
    // layer.
    RefPtr<CountingLayer> keep(layer);
    layer->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(layer));
}

TEST_F(LayerTest, ModePriorityAndSwallowingApplyToTheRegistration) {
    CountingLayer* back = CountingLayer::create();
    CountingLayer* front = CountingLayer::create();
    for (CountingLayer* l : {back, front}) {
        l->setTouchEnabled(true);
        scene->addChild(l);
    }
    touchDown(1);  // default: all touches at once, both receive
    EXPECT_EQ(back->allBegan, 1);
    EXPECT_EQ(front->allBegan, 1);
    EXPECT_EQ(front->getTouchPriority(), 0);

    for (CountingLayer* l : {back, front}) l->setTouchMode(TouchMode::OneByOne);
    touchDown(2);  // front registered last: asked first, claims and swallows
    EXPECT_EQ(front->began, 1);
    EXPECT_EQ(back->began, 0);

    // The lower number is asked first: -1 comes before front's 0. Back claims and swallows, so
    // front stays at 1.
    back->setTouchPriority(-1);
    touchDown(3);
    EXPECT_EQ(back->began, 1);
    EXPECT_EQ(front->began, 1);

    // Back is still asked first and still claims, but the touch now travels on and both counts
    // reach 2.
    back->setSwallowsTouches(false);
    touchDown(4);
    EXPECT_EQ(back->began, 2);
    EXPECT_EQ(front->began, 2);
}

TEST_F(LayerTest, BackKeyGoesToKeyEnabledRunningLayersNewestFirst) {
    CountingLayer::backs.clear();
    CountingLayer* first = CountingLayer::create();
    CountingLayer* second = CountingLayer::create();
    // This layer has its keys on but is never added, while keyOff is added without keys. Each
    // lacks one of the two conditions.
    CountingLayer* offStage = CountingLayer::create();
    CountingLayer* keyOff = CountingLayer::create();
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    offStage->setKeypadEnabled(true);
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(keyOff);
    director().getKeypadDispatcher().dispatchBackClicked();
    EXPECT_EQ(CountingLayer::backs, (std::vector<CountingLayer*>{second, first}));
}

TEST_F(LayerTest, ColourLayerDrawsOneQuadOverItsRectangle) {
    LayerColor* layer = LayerColor::create({10, 20, 30, 128}, 100, 50);
    layer->setPosition(5, 6);
    scene->addChild(layer);
    step();
    ASSERT_EQ(renderer.commands().size(), 1u);
    const RecordedCommand& c = renderer.commands()[0];
    EXPECT_EQ(c.texture, nullptr);
    EXPECT_EQ(c.quad.bl.position, Vec2(5, 6));
    // Position plus size: 5 + 100 and 6 + 50.
    EXPECT_EQ(c.quad.tr.position, Vec2(105, 56));
    EXPECT_EQ(c.quad.tl.color, (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(layer->getOpacity(), 128);
}

TEST_F(LayerTest, TransparentColourLayerDrawsOnlyItsChildren) {
    LayerColor* container = LayerColor::create({0, 0, 0, 0}, 10, 10);
    LayerColor* child = LayerColor::create({255, 255, 255, 255}, 4, 4);
    container->addChild(child);
    scene->addChild(container);
    step();
    ASSERT_EQ(renderer.commands().size(), 1u);
    // The corner tells whose quad it is: the container's would end at (10, 10).
    EXPECT_EQ(renderer.commands()[0].quad.tr.position, Vec2(4, 4));

    // A cascading transparent parent hides its children too.
    container->setCascadeOpacityEnabled(true);
    step();
    EXPECT_TRUE(renderer.commands().empty());
}

}  // namespace
}  // namespace engine::test
