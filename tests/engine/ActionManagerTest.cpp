// The action manager: pausing with the node's life cycle, and the safety of adding and
// removing actions, targets and whole subtrees from inside action callbacks (run these
// under AddressSanitizer).

#include <vector>

#include "EngineFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// A node that reports its destruction and counts calls of its member functions.
class Probe : public Node {
public:
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe();
        probe->destroyed_ = destroyed;
        return initAutoreleased(probe);
    }
    void hit() { ++hits; }
    void hitNode(Node* node) { hitNodes.push_back(node); }

    int hits = 0;
    std::vector<Node*> hitNodes;

protected:
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

class ActionManagerTest : public EngineFixture {
protected:
    template <class T>
    T* add(T* node, Node* parent = nullptr) {
        (parent ? parent : scene)->addChild(node);
        return node;
    }
    // Drains the pool so that only the scene graph and the manager own what was created.
    void dropTemporaries() { AutoreleasePool::shared().clear(); }
    ActionManager& manager() { return *director().getActionManager(); }
};

TEST_F(ActionManagerTest, ActionsWaitWhileTheNodeIsOffStageAndResumeOnEnter) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.1f, {60.f, 0.f}));
    step(10);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    EXPECT_TRUE(manager().isTargetPaused(node));

    // The move has not begun, so it starts from where the node is when it enters.
    node->setPosition(100.f, 0.f);
    scene->addChild(node);
    step(3);
    EXPECT_NEAR(node->getPositionX(), 130.f, 1e-3f);

    // Leaving without cleanup pauses it where it is; coming back resumes it.
    node->retain();
    node->removeFromParentAndCleanup(false);
    step(10);
    EXPECT_NEAR(node->getPositionX(), 130.f, 1e-3f);
    scene->addChild(node);
    node->release();
    step(3);
    EXPECT_NEAR(node->getPositionX(), 160.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CleanupRemovesTheActions) {
    Node* node = add(Node::create());
    node->retain();
    node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node);
    node->release();
    step(5);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
}

TEST_F(ActionManagerTest, TagsFindAndStopSingleActions) {
    Node* node = add(Node::create());
    Action* move = node->runAction(MoveBy::create(0.1f, {60.f, 0.f}));
    Action* fade = node->runAction(FadeTo::create(0.1f, 0));
    move->setTag(7);
    fade->setTag(8);
    EXPECT_EQ(node->getActionByTag(8), fade);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(move->getTarget(), nullptr);  // stopped
    step(6);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionManagerTest, RefusesNullsAndAnActionThatIsAlreadyRunning) {
    Node* a = add(Node::create());
    Node* b = add(Node::create());
    Action* move = a->runAction(MoveBy::create(0.1f, {60.f, 0.f}));
    b->runAction(move);
    manager().addAction(nullptr, a, false);
    manager().addAction(FadeTo::create(1.f, 0), nullptr, false);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsAddedByACallbackStartInTheNextFrame) {
    Node* node = add(Node::create());
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([node] {
        node->runAction(MoveBy::create(0.05f, {30.f, 0.f}));
    })));
    step(3);  // the callback runs in frame 3
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPositionX(), 0.f);
    step();
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    step(2);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

TEST_F(ActionManagerTest, TargetRemovedByItsOwnCallbackIsNotTouchedAgain) {
    bool destroyed = false;
    Probe* probe = add(Probe::create(&destroyed));
    int lateCalls = 0;
    probe->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                      CallFunc::create([&lateCalls] { ++lateCalls; })));
    probe->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&lateCalls] { ++lateCalls; })));
    dropTemporaries();

    step(3);
    EXPECT_TRUE(destroyed);  // released once the update ended
    EXPECT_EQ(lateCalls, 0);
    step(3);
}

TEST_F(ActionManagerTest, CallbackThatRemovesTheTargetsParentIsSafe) {
    // A child's callback removes its own parent; the rest of that frame's actions, on other
    // nodes, still run, and both nodes are gone after the frame.
    bool parentGone = false, childGone = false;
    Probe* parent = add(Probe::create(&parentGone));
    Probe* child = add(Probe::create(&childGone), parent);
    Node* bystander = add(Node::create());
    child->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([parent] { parent->removeFromParent(); }),
                                      MoveBy::create(0.1f, {10.f, 0.f})));
    child->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    parent->runAction(RotateBy::create(1.f, 90.f));
    bystander->runAction(MoveBy::create(0.05f, {30.f, 0.f}));
    dropTemporaries();

    step(3);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
    EXPECT_NEAR(bystander->getPositionX(), 30.f, 1e-3f);
    step(3);
}

TEST_F(ActionManagerTest, RepeatForeverStoppedFromItsOwnCallback) {
    // Whether the callback opens or closes each run, the run it stops in is the last, and
    // nothing runs after the stop, not even the restart in the same step.
    struct Case {
        const char* name;
        bool callbackFirst;
        float endX;
    };
    for (const Case& c : {Case{"callback opens the run", true, 60.f}, Case{"callback closes the run", false, 90.f}}) {
        Node* node = add(Node::create());
        int calls = 0;
        RepeatForever* forever = nullptr;
        auto* callback = CallFunc::create([&] {
            if (++calls == 3) node->stopAction(forever);
        });
        auto* move = MoveBy::create(0.05f, {30.f, 0.f});
        forever = RepeatForever::create(c.callbackFirst ? Sequence::create(callback, move) : Sequence::create(move, callback));
        node->runAction(forever);

        step(30);
        EXPECT_EQ(calls, 3) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        EXPECT_NEAR(node->getPositionX(), c.endX, 1e-3f) << c.name;
    }
}

TEST_F(ActionManagerTest, StopAllActionsInsideASpawnHaltsItsOtherMembers) {
    Node* node = add(Node::create());
    node->runAction(Spawn::create(CallFunc::create([node] { node->stopAllActions(); }),
                                  MoveBy::create(0.1f, {60.f, 0.f})));
    step(6);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackMayReplaceTheActionsOfItsTarget) {
    // Stop everything (the running sequence included) and start afresh from the callback.
    Node* node = add(Node::create());
    node->runAction(Sequence::create(MoveBy::create(0.05f, {30.f, 0.f}), CallFunc::create([node] {
        node->stopAllActions();
        node->runAction(MoveBy::create(0.05f, {0.f, 30.f}));
    }), MoveBy::create(0.05f, {-30.f, 0.f})));
    step(6);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);
}

TEST_F(ActionManagerTest, RemoveAllActionsDuringAnUpdateStopsEverything) {
    Node* a = add(Node::create());
    Node* b = add(Node::create());
    a->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([this] { manager().removeAllActions(); })));
    b->runAction(MoveBy::create(0.1f, {60.f, 0.f}));
    step(6);
    EXPECT_NEAR(b->getPositionX(), 20.f, 1e-3f);  // moved in frames 1 and 2 only
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, MemberFunctionCallbacksKeepTheirObjectAlive) {
    bool destroyed = false;
    Probe* probe = Probe::create(&destroyed);
    Node* node = add(Node::create());
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create(probe, &Probe::hit),
                                     CallFuncN::create(probe, &Probe::hitNode)));
    probe->retain();
    dropTemporaries();
    EXPECT_FALSE(destroyed);
    step(3);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(probe->hitNodes, std::vector<Node*>{node});
    probe->release();
    EXPECT_TRUE(destroyed);  // the finished sequence released its hold in its frame
}

TEST_F(ActionManagerTest, EmptyCallablesRunWithoutEffect) {
    Node* node = add(Node::create());
    node->runAction(Sequence::create(CallFunc::create(nullptr), CallFuncN::create(nullptr),
                                     MoveBy::create(0.05f, {30.f, 0.f})));
    step(3);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
