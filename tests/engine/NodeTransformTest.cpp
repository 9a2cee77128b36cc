// Node-to-parent and world transforms, conversions and bounding boxes.

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Checks where a node's corners land after position, anchor, scale and rotation are applied, then
// how those transforms chain through parents and invert. The cases build nodes from scratch and
// compare points through expectNear. Conversions walk the parent chain, so they also work for
// nodes that were never added to the scene. Rotation is clockwise in degrees, with y pointing up.
// The tolerance absorbs float rounding in the rotated cases.
constexpr float kTolerance = 1e-3f;

// Compares each component on its own and does not stop the test, so one wrong case still lets the
// later ones run; the text in what tells the points of a case apart.
void expectNear(Vec2 actual, Vec2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

class NodeTransformTest : public EngineFixture {};

TEST_F(NodeTransformTest, CornersInParentSpace) {
    // A 100 x 50 node at (200, 300), anchor at its centre unless stated.
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        Vec2 anchor;
        bool ignoreAnchor;
        Vec2 origin, unitX;  // where (0, 0) and (1, 0) of the node land
        Rect bounds;
    };
    // The corner is taken relative to the anchor, scaled, turned and moved to the position. For
    // the clockwise turn by 90, (0, 0) is (-50, -25) from the centre, which turns to (-25, 50) and
    // lands at (175, 350). With the anchor ignored for position, the pivot itself lies at (250,
    // 325), so the same corner lands at (225, 375).
    const std::vector<Case> cases = {
        {"plain", 1, 1, 0, {0.5f, 0.5f}, false, {150, 275}, {151, 275}, {150, 275, 100, 50}},
        {"anchor lower left", 1, 1, 0, {0, 0}, false, {200, 300}, {201, 300}, {200, 300, 100, 50}},
        {"position ignores anchor", 1, 1, 0, {0.5f, 0.5f}, true, {200, 300}, {201, 300}, {200, 300, 100, 50}},
        {"scaled 2 x 3", 2, 3, 0, {0.5f, 0.5f}, false, {100, 225}, {102, 225}, {100, 225, 200, 150}},
        {"rotated 90 clockwise", 1, 1, 90, {0.5f, 0.5f}, false, {175, 350}, {175, 349}, {175, 250, 50, 100}},
        {"rotated 180", 1, 1, 180, {0.5f, 0.5f}, false, {250, 325}, {249, 325}, {150, 275, 100, 50}},
        {"mirrored in x", -1, 1, 0, {0.5f, 0.5f}, false, {250, 275}, {249, 275}, {150, 275, 100, 50}},
        {"zero scale", 0, 0, 0, {0.5f, 0.5f}, false, {200, 300}, {200, 300}, {200, 300, 0, 0}},
        {"ignored anchor, rotated 90", 1, 1, 90, {0.5f, 0.5f}, true, {225, 375}, {225, 374}, {225, 275, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 300);
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        const AffineTransform t = n->nodeToParentTransform();
        expectNear(t.apply({0, 0}), c.origin, "origin");
        expectNear(t.apply({1, 0}), c.unitX, "unit x");
        // The box is axis-aligned and starts at its smallest corner, not where (0, 0) lands:
        // turned by 180, the node's origin is at (250, 325) but the box still starts at (150,
        // 275).
        const Rect box = n->getBoundingBox();
        expectNear(box.origin, c.bounds.origin, "box origin");
        EXPECT_NEAR(box.size.width, c.bounds.size.width, kTolerance);
        EXPECT_NEAR(box.size.height, c.bounds.size.height, kTolerance);
    }
}

TEST_F(NodeTransformTest, WorldTransformComposesParentsAndRoundTrips) {
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setRotation(90);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setPosition(10, 0);
    inner->setScaleY(-1);
    outer->addChild(inner);
    scene->addChild(outer);

    // inner's (0, 0) is outer's (10, 0): scaled to (20, 0), turned clockwise to (0, -20).
    expectNear(inner->convertToWorldSpace({0, 0}), {100, 80});
    // inner's (0, 1) is mirrored to outer's (10, -1): scaled (20, -2), turned (-2, -20).
    expectNear(inner->convertToWorldSpace({0, 1}), {98, 80});
    // An arbitrary point off both axes; the round trip works because neither scale is zero, so the
    // combined transform has an inverse.
    const Vec2 world{37, -12};
    expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(world)), world, "round trip");
}

TEST_F(NodeTransformTest, SingularTransformMapsEverythingToTheOrigin) {
    Node* parent = Node::create();
    // A zero x scale makes the determinant 0, so a plain inverse would divide by zero and yield
    // infinities or NaN.
    parent->setScaleX(0);
    Node* child = Node::create();
    child->setPosition(5, 5);
    parent->addChild(child);
    const Vec2 p = child->convertToNodeSpace({50, 60});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    expectNear(p, {0, 0});
}

TEST_F(NodeTransformTest, LayersAndScenesPlaceTheirLowerLeftCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(kDesignWidth, kDesignHeight));
    layer->setPosition(10, 20);
    expectNear(layer->nodeToParentTransform().apply({0, 0}), {10, 20});
    // Ignoring the anchor affects placement only, while the centre remains the pivot. Halving the
    // size pulls the lower-left corner inwards by a quarter of the width and height, hence the
    // added terms.
    layer->setScale(0.5f);  // scales about its centre
    expectNear(layer->nodeToParentTransform().apply({0, 0}), {10 + kDesignWidth / 4, 20 + kDesignHeight / 4});
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    expectNear(scene->convertToWorldSpace({0, 0}), {0, 0});
}

}  // namespace
}  // namespace engine::test
