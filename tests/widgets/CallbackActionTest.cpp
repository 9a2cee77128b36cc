// Callback actions run from sequences: empty callables, the node they run on, the member
// function form holding its target, and copies made when a sequence is cloned.

#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "widgets/CallbackAction.h"

namespace widgets::test {
namespace {

using engine::Node;
using engine::Sequence;

class CallbackActionTest : public WidgetFixture {
protected:
    // Parents the new node to the scene, which then keeps it alive after the autorelease pool is
    // cleared.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

// A node that builds actions and records what its member functions receive.
class Builder : public Node {
public:
    static Builder* create() { return engine::initAutoreleased(new Builder()); }
    void done() { ++calls; }
    void doneWith(Node* node) { received.push_back(node); }
    int calls = 0;
    std::vector<Node*> received;
};

TEST_F(CallbackActionTest, EmptyCallablesRunWithoutEffect) {
    struct Case {
        std::string name;
        std::function<engine::FiniteTimeAction*()> make;
    };
    // Rows hold factories, so each action is created in the iteration that runs it. The casts give
    // the null target the Builder type that goes with the member function pointer.
    const std::vector<Case> cases = {
        {"callable", [] { return CallbackAction::create(std::function<void()>()); }},
        {"node callable", [] { return NodeCallbackAction::create(NodeCallbackAction::NodeFunction()); }},
        {"null target", [] { return CallbackAction::create(static_cast<Builder*>(nullptr), &Builder::done); }},
        {"null node target",
         [] { return NodeCallbackAction::create(static_cast<Builder*>(nullptr), &Builder::doneWith); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        int after = 0;
        // The empty action comes first, so the move and the counter behind it are reached only if
        // it finishes normally. The lambda refers to a local of this iteration, so the sequence
        // has to end before the iteration does, which the last check confirms.
        node->runAction(Sequence::create(c.make(), engine::MoveBy::create(kFrame, {5.f, 0.f}),
                                         CallbackAction::create([&after] { ++after; })));
        step(3);
        EXPECT_EQ(after, 1);  // the sequence went on past the empty action
        EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(CallbackActionTest, NodeCallbacksReceiveTheNodeTheSequenceRunsOn) {
    Builder* builder = Builder::create();
    scene->addChild(builder);
    Node* card = addNode();
    std::vector<Node*> fromCallable;
    // Both callbacks come after a 0.05 second move, which two steps leave unfinished and four
    // complete. The second is called on builder but still receives card, the node running the
    // sequence.
    card->runAction(Sequence::create(
        engine::MoveTo::create(0.05f, {30.f, 0.f}),
        NodeCallbackAction::create([&fromCallable](Node* node) { fromCallable.push_back(node); }),
        NodeCallbackAction::create(builder, &Builder::doneWith)));
    step(2);
    EXPECT_TRUE(fromCallable.empty());  // not before the move ends
    step(2);
    EXPECT_EQ(fromCallable, std::vector<Node*>{card});
    EXPECT_EQ(builder->received, std::vector<Node*>{card});
}

TEST_F(CallbackActionTest, MemberFunctionFormHoldsItsTargetUntilDestroyed) {
    Builder* builder = Builder::create();
    builder->retain();  // the test's own reference
    // Creation left one reference with the pool and retain added another; clearing the pool takes
    // the first away, leaving 1.
    engine::AutoreleasePool::shared().clear();
    ASSERT_EQ(builder->getReferenceCount(), 1u);
    {
        engine::RefPtr<CallbackAction> action(CallbackAction::create(builder, &Builder::done));
        engine::AutoreleasePool::shared().clear();
        // One reference is the test's and the other the action's, since the pool has been cleared
        // again.
        EXPECT_EQ(builder->getReferenceCount(), 2u);
        // Running the action lets it outlive the RefPtr, so the count can fall back to 1 only once
        // the manager has let go as well.
        addNode()->runAction(action.get());
        step();
        EXPECT_EQ(builder->calls, 1);
    }
    step();  // the manager drops the finished action
    EXPECT_EQ(builder->getReferenceCount(), 1u);
    builder->release();
}

TEST_F(CallbackActionTest, ClonesCallTheSameFunctions) {
    // Repeat runs clones of its member; each clone must keep its callable or target.
    Builder* builder = Builder::create();
    scene->addChild(builder);
    Node* node = addNode();
    int plain = 0;
    std::vector<Node*> nodes;
    // Each round lasts one frame because of the delay, so six steps are enough for three rounds,
    // and each count must stop at 3.
    node->runAction(engine::Repeat::create(
        Sequence::create(CallbackAction::create([&plain] { ++plain; }), CallbackAction::create(builder, &Builder::done),
                         NodeCallbackAction::create([&nodes](Node* n) { nodes.push_back(n); }),
                         engine::DelayTime::create(kFrame)),
        3));
    step(6);
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(builder->calls, 3);
    EXPECT_EQ(nodes, std::vector<Node*>(3, node));

    std::vector<Node*> cloned;
    auto* original = NodeCallbackAction::create([&cloned](Node* n) { cloned.push_back(n); });
    Node* other = addNode();
    // Only the clone is run, so the single entry shows that the copy calls the same function and
    // passes the node it runs on itself.
    other->runAction(original->clone());
    step();
    EXPECT_EQ(cloned, std::vector<Node*>{other});
}

}  // namespace
}  // namespace widgets::test
