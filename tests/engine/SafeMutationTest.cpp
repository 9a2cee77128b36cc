// Adding and removing nodes from inside visits, touch and key dispatch, timers and action
// callbacks, including a node removing itself or its parent. Run under AddressSanitizer
// these catch any use of a destroyed node.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::test {
namespace {

class SafeMutationTest : public EngineFixture {
protected:
    // Lets the frame's autorelease pool go, so the tree holds the only references.
    void settle() { AutoreleasePool::shared().clear(); }
};

// A button-like layer that, when touched, removes the panel it sits on.
class ClosingButton : public Layer {
public:
    static ClosingButton* create() { return initAutoreleased(new ClosingButton()); }
    bool init() override {
        Layer::init();
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(-128);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch*) override { return true; }
    void onTouchEnded(Touch*) override {
        getParent()->removeFromParent();  // the panel holds the only reference to this button
        ended = true;                     // still alive: the dispatcher holds it
    }
    void keyBackClicked() override { getParent()->removeFromParent(); }
    bool ended = false;
};

TEST_F(SafeMutationTest, HandlerRemovingItsOwnParentInsideItsCallback) {
    Layer* panel = Layer::create();
    ClosingButton* button = ClosingButton::create();
    panel->addChild(button);
    scene->addChild(panel);
    settle();
    auto& touches = director().getTouchDispatcher();
    ASSERT_TRUE(touches.isRegistered(button));

    touches.touchesBegan({{1, {10, 10}}});
    touches.touchesEnded({{1, {10, 10}}});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(touches.isRegistered(button));  // left with its panel
    step();
    touches.touchesBegan({{2, {10, 10}}});  // nobody left to ask
}

TEST_F(SafeMutationTest, BackKeyHandlerRemovingItsOwnParent) {
    Layer* panel = Layer::create();
    ClosingButton* button = ClosingButton::create();
    button->setKeypadEnabled(true);
    panel->addChild(button);
    scene->addChild(panel);
    settle();
    director().getKeypadDispatcher().dispatchBackClicked();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    director().getKeypadDispatcher().dispatchBackClicked();
}

TEST_F(SafeMutationTest, NodesRemovedOrAddedWhileDrawing) {
    // While drawing, the first child removes itself, the next sibling and adds a new node.
    class Saboteur : public Node {
    public:
        Node* sibling = nullptr;
        int draws = 0;
        void draw(Renderer&, const AffineTransform&) override {
            ++draws;
            Node* parent = getParent();
            if (!parent) return;
            parent->removeChild(sibling);
            parent->addChild(Node::create());
            removeFromParent();
        }
    };
    auto* saboteur = new Saboteur();
    saboteur->autorelease();
    Node* sibling = Node::create();
    saboteur->sibling = sibling;
    scene->addChild(saboteur);
    scene->addChild(sibling);
    settle();
    step();
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    step();
}

TEST_F(SafeMutationTest, TimerCallbackRemovingItsNodeAndParent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->schedule(
        [&](float) {
            ++calls;
            parent->removeFromParent();  // destroys parent and child once this returns
        },
        0.f, "close");
    settle();
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SafeMutationTest, ActionCallbackRemovingItsNodesParent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                          ++calls;
                                          parent->removeFromParent();
                                      }),
                                      MoveBy::create(1.f, {10, 0})));
    settle();
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SafeMutationTest, SceneReplacedFromInsideItsOwnTimer) {
    scene->schedule([&](float) { director().replaceScene(Scene::create()); }, 0.f, "swap");
    Scene* first = scene;
    first->retain();
    step();
    EXPECT_NE(director().getRunningScene(), first);
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isScheduled("swap"));  // cleaned up
    first->release();
    step();
}

}  // namespace
}  // namespace engine::test
