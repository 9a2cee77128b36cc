// Ease curves and the ease wrappers around timed actions.

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Checks the ease curves first as plain functions and then through actions that move a node.
// ease::apply maps a progress t from 0 to 1 onto an eased progress, and the wrappers feed that
// value to the action inside them, so the expected positions are the total distance times the
// curve. The remaining tests cover rates that cannot be used and the reversing of a wrapper
// together with its inner action.
TEST(EaseCurveTest, ValuesOfTheCurves) {
    struct Case {
        EaseCurve curve;
        float rate, t, expected;
    };
    // In is t^r and Out is t^(1/r): for Out at rate 1.5, 0.125^(2/3) = 0.25. For InOut at rate 2,
    // t = 0.4 gives 0.5 x 0.8^2 = 0.32, and t = 0.6 gives 1 - 0.32 = 0.68.
    const Case cases[] = {
        {EaseCurve::In, 2.f, 0.5f, 0.25f},
        {EaseCurve::In, 3.f, 0.5f, 0.125f},
        {EaseCurve::Out, 2.f, 0.25f, 0.5f},
        {EaseCurve::Out, 1.5f, 0.125f, 0.25f},
        {EaseCurve::Out, 1.f, 0.3f, 0.3f},  // rate 1 is an even pace
        // in-out: 0.5 (2t)^r below one half, 1 - 0.5 (2 - 2t)^r from one half on
        {EaseCurve::InOut, 2.f, 0.25f, 0.125f},
        {EaseCurve::InOut, 2.f, 0.75f, 0.875f},
        {EaseCurve::InOut, 3.f, 0.25f, 0.0625f},
        {EaseCurve::InOut, 3.f, 0.75f, 0.9375f},
        {EaseCurve::InOut, 2.f, 0.5f, 0.5f},
        {EaseCurve::InOut, 2.f, 0.4f, 0.32f},
        {EaseCurve::InOut, 2.f, 0.6f, 0.68f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease::apply(c.curve, c.t, c.rate), c.expected, 1e-6f)
            << "curve " << static_cast<int>(c.curve) << " rate " << c.rate << " t " << c.t;

    // The ends are compared exactly, without a tolerance, because an eased action must start and
    // finish precisely where the plain one does.
    for (EaseCurve curve : {EaseCurve::In, EaseCurve::Out, EaseCurve::InOut}) {
        EXPECT_EQ(ease::apply(curve, 0.f, 2.f), 0.f);
        EXPECT_EQ(ease::apply(curve, 1.f, 2.f), 1.f);
    }
}

class EaseActionTest : public EngineFixture {};

TEST_F(EaseActionTest, WrapperReshapesTheInnerProgress) {
    Node* node = Node::create();
    scene->addChild(node);
    // At t = 1/6 the curve gives 0.5 x (1/3)^2 = 1/18, about 5.56 of the 100 points. The second
    // half mirrors the first around 50 at frame 3.
    node->runAction(EaseInOut::create(MoveBy::create(0.1f, {100.f, 0.f}), 2.f));
    // Frames 1-6 are t = 1/6 ... 1.
    const float xs[] = {100.f * 0.5f * (1.f / 9.f), 100.f * 0.5f * (4.f / 9.f), 50.f,
                        100.f * (1.f - 0.5f * (4.f / 9.f)), 100.f * (1.f - 0.5f * (1.f / 9.f)), 100.f};
    for (float x : xs) {
        step();
        EXPECT_NEAR(node->getPositionX(), x, 1e-3f);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseActionTest, RatesThatAreNotPositiveBecomeAnEvenPace) {
    // Infinity is positive but gets the same treatment. All three rates must give 30 / 3 = 10
    // points after one frame, while raising t to the power 0 would jump to the full 30 at once and
    // an infinite power would not move at all.
    for (float rate : {-2.f, 0.f, std::numeric_limits<float>::infinity()}) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(EaseIn::create(MoveBy::create(0.05f, {30.f, 0.f}), rate));
        step();
        EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f) << "rate " << rate;
    }
}

TEST_F(EaseActionTest, ReverseMirrorsTheCurveOverTheReversedAction) {
    // In-out is symmetric, so its reverse retraces the same positions backwards.
    Node* node = Node::create();
    scene->addChild(node);
    auto* there = EaseInOut::create(MoveBy::create(0.05f, {90.f, 0.f}), 2.f);
    node->runAction(Sequence::create(there, there->reverse()));
    step();
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);  // 90 x 0.5 x (2/3)^2
    // This reaches frame 5, two thirds into the way back. The curve gives 1 - 0.5 x (2/3)^2 = 7/9
    // there, so 70 of the 90 points are undone and x is 20, as in frame 1.
    step(4);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    step();
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-3f);

    struct Case {
        ActionEase* ease;
        EaseCurve reversed;
    };
    // Reversing swaps In and Out and leaves InOut as it is. The rate stays 2 and is not inverted,
    // because the change of curve already accounts for the direction.
    const Case cases[] = {{EaseIn::create(MoveBy::create(1.f, {1.f, 0.f}), 2.f), EaseCurve::Out},
                          {EaseOut::create(MoveBy::create(1.f, {1.f, 0.f}), 2.f), EaseCurve::In},
                          {EaseInOut::create(MoveBy::create(1.f, {1.f, 0.f}), 2.f), EaseCurve::InOut}};
    for (const Case& c : cases) {
        ActionEase* back = c.ease->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getCurve(), c.reversed);
        EXPECT_FLOAT_EQ(back->getRate(), 2.f);
    }
    // The inner MoveTo has no reverse, so the wrapper returns null too instead of wrapping
    // nothing.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1.f, {0.f, 0.f}), 2.f)->reverse(), nullptr);
}

}  // namespace
}  // namespace engine::test
