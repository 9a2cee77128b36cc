// Child order, reordering, adding and removing, and cascading colour and opacity.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Checks the rules by which a node keeps its children: their order, who may be added, who holds
// references, and how running state, colour and opacity pass down. Most tests build a small tree,
// often through parentWith, change it and read the order back through tags, where a tag stands for
// the order of arrival. Nodes start out owned by the autorelease pool and gain a second reference
// from their parent. Only trees attached to the fixture's scene run and draw.
class NodeTreeTest : public EngineFixture {
protected:
    // Tags of the children in child order.
    static std::vector<int> tags(const Node* parent) {
        std::vector<int> out;
        for (const Node* c : parent->getChildren()) out.push_back(c->getTag());
        return out;
    }
    // Adds children with the given z-orders, tagged 0, 1, 2, ... in order of adding.
    static Node* parentWith(const std::vector<int>& zOrders) {
        Node* parent = Node::create();
        for (size_t i = 0; i < zOrders.size(); ++i) parent->addChild(Node::create(), zOrders[i], static_cast<int>(i));
        return parent;
    }
};

TEST_F(NodeTreeTest, ChildrenKeepZOrderThenOrderOfArrival) {
    Node* parent = parentWith({0, -1, 2, 0, -1, 1});
    // Sorted by z, with ties in order of arrival: tags 1 and 4 have z -1, tags 0 and 3 have z 0,
    // tag 5 has z 1 and tag 2 has z 2.
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 4, 0, 3, 5, 2}));
}

TEST_F(NodeTreeTest, ReorderedChildBecomesTheNewestArrival) {
    struct Case {
        const char* name;
        int reorderTag;
        int newZ;
        std::vector<int> expected;
    };
    // Reordering counts as arriving again even if z does not change: tag 0 given z 0 once more
    // goes behind tags 1 and 2.
    const std::vector<Case> cases = {
        {"same z: moves behind its equals", 0, 0, {1, 2, 0}},
        {"lower z: first", 2, -5, {2, 0, 1}},
        {"higher z: last", 0, 3, {1, 2, 0}},
        {"middle child to same z", 1, 0, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parent for each case, since reordering changes the arrival order that the next
        // case starts from.
        Node* parent = parentWith({0, 0, 0});
        parent->reorderChild(parent->getChildByTag(c.reorderTag), c.newZ);
        EXPECT_EQ(tags(parent), c.expected);
        EXPECT_EQ(parent->getChildByTag(c.reorderTag)->getLocalZOrder(), c.newZ);
    }
    // setLocalZOrder on a child reorders it the same way.
    Node* parent = parentWith({0, 0});
    parent->getChildByTag(0)->setLocalZOrder(0);
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 0}));
}

TEST_F(NodeTreeTest, ChildrenDrawBehindAndInFrontByZ) {
    class Marker : public Node {
    public:
        // Keeps a reference to the caller's list, so the list must outlive every draw of the
        // marker.
        explicit Marker(std::vector<std::string>& out, std::string name) : out_(out), name_(std::move(name)) {}
        void draw(Renderer&, const AffineTransform&) override { out_.push_back(name_); }

    private:
        std::vector<std::string>& out_;
        std::string name_;
    };
    std::vector<std::string> order;
    auto make = [&](const char* name) {
        auto* m = new Marker(order, name);
        // Hands the creating reference to the pool; the parent's own reference then keeps the
        // marker alive.
        m->autorelease();
        return m;
    };
    Marker* parent = make("parent");
    parent->addChild(make("front"), 1);
    parent->addChild(make("back"), -1);
    parent->addChild(make("level"), 0);
    parent->addChild(make("farBack"), -2);
    Marker* hidden = make("hidden");
    hidden->addChild(make("hiddenChild"));
    hidden->setVisible(false);
    parent->addChild(hidden, 0);
    scene->addChild(parent);
    step();
    // Children with negative z draw before their parent's own draw(), those with z 0 or more after
    // it. The hidden node shares z 0 with "level", yet neither it nor its child appears.
    EXPECT_EQ(order, (std::vector<std::string>{"farBack", "back", "parent", "level", "front"}));
}

TEST_F(NodeTreeTest, RefusedAdditionsLeaveTheTreeAlone) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    // Here a has no parent, so a check for an existing parent would let it through; only looking
    // up c's ancestors finds the cycle. Adding a to itself is the same case with no step in
    // between.
    c->addChild(a);           // a cycle
    a->addChild(a);           // itself
    Node::create()->addChild(c);  // c already has a parent
    a->addChild(nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTreeTest, RemovalForms) {
    Node* parent = parentWith({0, 0, 0, 0});
    parent->removeChildByTag(1);
    parent->removeChildByTag(99);  // none: logged, nothing happens
    parent->getChildByTag(3)->removeFromParent();
    EXPECT_EQ(tags(parent), (std::vector<int>{0, 2}));

    Node* stranger = Node::create();
    parent->removeChild(stranger);  // not a child
    EXPECT_EQ(parent->getChildrenCount(), 2u);

    // Holds the child beyond the removal, so that its parent pointer can be read afterwards and
    // shown to be cleared.
    RefPtr<Node> kept(parent->getChildByTag(0));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(NodeTreeTest, ParentsRetainChildrenUntilRemoved) {
    // Held by a RefPtr because clearing the pool below would otherwise destroy the parent and its
    // child with it.
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);  // the pool and the parent
    AutoreleasePool::shared().clear();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // The child's count goes from 1 to 2 here, back to 1 when the parent lets go, and to 0 at the
    // release() below, which destroys it.
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    RefPtr<Node> keep(parent);
    // Without cleanup the nodes still leave the running tree, and the exit reaches down to the
    // grandchild.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWherePerNodeSwitchesAllow) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->setOpacity(200);
    root->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 255) << "root does not cascade";

    // The opacity was set before the switch was turned on, so enabling the cascade has to refresh
    // the descendants at once.
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200) << "mid does not cascade";
    mid->setCascadeOpacityEnabled(true);
    // Integer arithmetic rounds down: 25600 / 255 gives 100.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200 * 128 / 255);
    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    // Only the displayed value follows the ancestors; the node's own opacity is kept, which is
    // what lets it come back later.
    EXPECT_EQ(leaf->getOpacity(), 200);

    root->setColor({255, 0, 128});
    root->setCascadeColorEnabled(true);
    mid->setCascadeColorEnabled(true);
    leaf->setColor({100, 100, 100});
    // Each channel is scaled by root's, as mid is white: 100 * 255 / 255 = 100, 100 * 0 / 255 = 0
    // and 100 * 128 / 255 = 50, rounded down.
    EXPECT_EQ(leaf->getDisplayedColor(), (Color3B{100, 0, 50}));

    // A node added under a cascading parent takes its values; once removed, its own again.
    Node* late = Node::create();
    late->setOpacity(255);
    root->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    EXPECT_EQ(late->getDisplayedColor(), Color3B::white());
}

}  // namespace
}  // namespace engine::test
