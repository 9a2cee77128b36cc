// The property actions (move, scale, rotate, fade, tint, Bezier), the instant actions and
// TargetedAction, stepped in whole 1/60 s frames.

#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Adds nodes to the fixture's scene. The tests then step a fixed number of frames: 0.05 s is three
// frames, 0.1 s is six.
class ActionIntervalTest : public EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionIntervalTest, RunningMoveOverridesOtherWrites) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.1f, {60.f, 60.f}));
    step();
    node->setPosition(-500.f, 500.f);  // overridden by the next step
    // Three of six frames have now run, so the node is half way from 0 to 60. The move computes
    // each position from its start and the elapsed time; adding increments to the current position
    // would keep the foreign write.
    step(2);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);
}

TEST_F(ActionIntervalTest, ScaleActionsPerAxisAndCompounding) {
    struct Case {
        const char* name;
        Vec2 startScale;
        FiniteTimeAction* (*make)();
        Vec2 endScale;
    };
    // The lambdas capture nothing and so convert to plain function pointers; each action is
    // created only when its case runs.
    const Case cases[] = {
        {"ScaleTo uniform", {2.f, 3.f}, []() -> FiniteTimeAction* { return ScaleTo::create(0.05f, 0.5f); }, {0.5f, 0.5f}},
        {"ScaleTo flips y", {1.f, 1.f}, []() -> FiniteTimeAction* { return ScaleTo::create(0.05f, 1.f, -0.8f); }, {1.f, -0.8f}},
        {"ScaleBy multiplies the start", {2.f, 3.f}, []() -> FiniteTimeAction* { return ScaleBy::create(0.05f, 1.5f); }, {3.f, 4.5f}},
        // The factors compound from one ScaleBy to the next: 0.5 x 1.2 x 0.2 x -0.2.
        {"ScaleBy chain", {0.5f, 0.5f}, []() -> FiniteTimeAction* {
             return Sequence::create(ScaleBy::create(0.05f, 1.2f), ScaleBy::create(0.05f, 0.2f),
                                     ScaleBy::create(0.05f, -0.2f));
         }, {-0.024f, -0.024f}},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        node->setScaleX(c.startScale.x);
        node->setScaleY(c.startScale.y);
        node->runAction(c.make());
        // Nine frames cover the chain's three links of three frames each. The single actions end
        // after three and must then leave the scale alone.
        step(9);
        EXPECT_NEAR(node->getScaleX(), c.endScale.x, 1e-5f) << c.name;
        EXPECT_NEAR(node->getScaleY(), c.endScale.y, 1e-5f) << c.name;
    }
}

TEST_F(ActionIntervalTest, RotateToTakesTheShortestWayAndEndsOnTheAngle) {
    struct Case {
        float from, to;
        float halfway;  // rotation after half the duration
    };
    // The turn is reduced to at most half a circle: 0 to 270 goes back by 90 and is at -45 half
    // way, and 720 to 30 goes on by 30 to 735. An exact half turn goes forward for both 180 and
    // -180, and 45 to 405 does not move at all.
    const Case cases[] = {
        {0.f, 90.f, 45.f},      {0.f, 270.f, -45.f},   {350.f, 10.f, 360.f},
        {10.f, 350.f, 0.f},     {0.f, -270.f, 45.f},   {720.f, 30.f, 735.f},
        {0.f, 180.f, 90.f},     {0.f, -180.f, 90.f},   {45.f, 405.f, 45.f},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.1f, c.to));
        step(3);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3f) << c.from << " -> " << c.to;
        step(3);
        // The end is the requested angle itself, not an equivalent one: 0 to 270 passes -45 but
        // finishes at 270, not at -90.
        EXPECT_FLOAT_EQ(node->getRotation(), c.to) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionIntervalTest, RotateByTurnsRelativeToTheStart) {
    Node* node = addNode();
    node->setRotation(30.f);
    node->runAction(RotateBy::create(0.1f, -360.f));
    // A relative turn is not shortened: a full -360 runs through 30 - 180 = -150 to 30 - 360 =
    // -330.
    step(3);
    EXPECT_NEAR(node->getRotation(), -150.f, 1e-3f);
    step(3);
    EXPECT_NEAR(node->getRotation(), -330.f, 1e-3f);
}

TEST_F(ActionIntervalTest, FadesAndTintsRoundEachStepAndLandExactly) {
    Node* node = addNode();
    node->setOpacity(252);
    node->runAction(FadeTo::create(0.15f, 0));
    // The fade lasts nine frames, so five ninths of it are left after four.
    step(4);
    EXPECT_EQ(node->getOpacity(), 140);  // 252 x 5/9 = 140
    step(5);
    EXPECT_EQ(node->getOpacity(), 0);

    // Starting at 1 shows that FadeIn begins at the current opacity: from 0, the first of its
    // three frames would give 85, not 86.
    node->setOpacity(1);
    node->runAction(FadeIn::create(0.05f));
    step(1);
    EXPECT_EQ(node->getOpacity(), 86);  // 1 + 254/3 = 85.67
    step(2);
    EXPECT_EQ(node->getOpacity(), 255);

    node->runAction(TintTo::create(0.05f, {170, 170, 170}));
    step(1);
    EXPECT_EQ(node->getColor(), (Color3B{227, 227, 227}));  // 255 - 85/3 = 226.67
    step(2);
    EXPECT_EQ(node->getColor(), (Color3B{170, 170, 170}));
}

TEST_F(ActionIntervalTest, BezierByFollowsTheCurveFromTheStart) {
    Node* node = addNode();
    node->setPosition(100.f, 100.f);
    // Control points and end are offsets from the node's position at the start, here (100, 100).
    const BezierConfig curve{{0.f, 0.f}, {40.f, 80.f}, {80.f, 0.f}};
    node->runAction(BezierBy::create(0.1f, curve));
    step(3);
    // At t = 0.5: 3/8 c1 + 3/8 c2 + 1/8 end.
    EXPECT_NEAR(node->getPositionX(), 100.f + 15.f + 10.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.f + 30.f, 1e-3f);
    step(3);
    EXPECT_NEAR(node->getPositionX(), 180.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.f, 1e-3f);

    // BezierTo takes the same points in the parent's space; the reverse curve comes back.
    node->runAction(Sequence::create(BezierTo::create(0.1f, {{180.f, 100.f}, {220.f, 180.f}, {260.f, 100.f}}),
                                     BezierBy::create(0.1f, curve)->reverse()));
    step(6);
    EXPECT_NEAR(node->getPositionX(), 260.f, 1e-3f);
    step(3);
    // Half way back is the forward curve's midpoint (25, 30) seen from its end (80, 0): 25 - 80 =
    // -55 across and 30 up.
    EXPECT_NEAR(node->getPositionX(), 260.f - 55.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 130.f, 1e-3f);
    step(3);
    EXPECT_NEAR(node->getPositionX(), 180.f, 1e-3f);
}

TEST_F(ActionIntervalTest, InstantActionsInARepeatedFall) {
    // The shape of a falling card: place above, wait, show, fall; hidden again at the end.
    Node* node = addNode();
    // Hidden at first, so the node can only become visible through the sequence's Show.
    node->setVisible(false);
    std::vector<bool> visibleWhileWaiting;
    node->runAction(RepeatForever::create(Sequence::create(
        Place::create({50.f, 500.f}), DelayTime::create(0.05f), Show::create(),
        MoveTo::create(0.05f, {50.f, -100.f}), Hide::create())));
    // The wait takes three frames, so after two the card is placed but not yet shown.
    step(2);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 500.f));
    step(2);
    EXPECT_TRUE(node->isVisible());
    // Frame 3 ends the wait and shows the card; frame 4 is the first third of the fall from 500 to
    // -100, so 500 - 200 = 300.
    EXPECT_NEAR(node->getPositionY(), 300.f, 1e-2f);
    step(2);
    // Frame 6 ends the fall, hides the card and places it for the next run.
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 500.f));
}

TEST_F(ActionIntervalTest, RemoveSelfTakesTheNodeOutOfItsParent) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    step(2);
    EXPECT_EQ(node->getParent(), scene);
    // The third frame ends the delay, and the removal follows in the same step, as an instant
    // action needs no frame of its own.
    step();
    // Asked of the scene, since the node may be gone once its parent lets go of it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionIntervalTest, TargetedActionRunsOnItsOwnNode) {
    Node* runner = addNode();
    Node* other = addNode();
    std::vector<Node*> seen;
    // Records the node each call is given, which shows both the target and the order. The outer
    // sequence gets a clone, because an action keeps its own target and can't serve two places at
    // once.
    auto* callback = CallFuncN::create([&seen](Node* node) { seen.push_back(node); });
    runner->runAction(Sequence::create(
        TargetedAction::create(other, Spawn::create(MoveBy::create(0.05f, {30.f, 0.f}), callback)), callback->clone()));
    step(3);
    EXPECT_NEAR(other->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(runner->getPosition(), Vec2(0.f, 0.f));
    // The callback inside the TargetedAction receives the other node; the clone runs after it on
    // the runner, which itself never moves.
    EXPECT_EQ(seen, (std::vector<Node*>{other, runner}));
}

}  // namespace
}  // namespace engine::test
