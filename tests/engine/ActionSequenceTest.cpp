// Frame-exact timing of composite actions: Sequence, Spawn, Repeat and RepeatForever, stepped
// in whole 1/60 s frames.

#include <vector>

#include "EngineFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Runs composite actions on a node in the running scene and compares positions, opacities and
// callback frames with values worked out by hand. Tests get their node from addNode, start an
// action on it and advance time with stepFrame or the fixture's step. Callbacks from recordFrame
// write down the counter frame, which stepFrame advances and step does not, so a test that mixes
// the two has to set frame itself. The numbers rest on one rule: a member ends in the frame where
// the summed time reaches its duration, and what is left over goes to the next member.
class ActionSequenceTest : public EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // A callback that records the number of the frame it runs in (frames count from 1).
    CallFunc* recordFrame(std::vector<int>& into) {
        // The vector is captured by reference and must outlive every call of the action. The
        // counter is read when the callback runs, not when it is created.
        return CallFunc::create([this, &into] { into.push_back(frame); });
    }
    void stepFrame() {
        // Counting comes before stepping, so a callback that runs inside step() already sees the
        // number of its own frame.
        ++frame;
        step();
    }
    int frame = 0;
};

TEST_F(ActionSequenceTest, MoveCallbackFadeLandOnExactFrames) {
    Node* node = addNode();
    std::vector<int> callbackFrames;
    // The move covers 60 points in 6 frames, 10 per frame, and the fade takes 255 / 3 = 85 off the
    // opacity per frame.
    node->runAction(Sequence::create(MoveTo::create(0.1f, {60.f, 0.f}), recordFrame(callbackFrames),
                                     FadeTo::create(0.05f, 0)));

    // Six frames of movement, the callback in the sixth, then three frames of fading.
    const float xs[] = {10, 20, 30, 40, 50, 60, 60, 60, 60};
    // Frame 6 still shows 255: the move uses up that frame's time exactly, so the fade has nothing
    // to advance by until frame 7.
    const int opacities[] = {255, 255, 255, 255, 255, 255, 170, 85, 0};
    for (int i = 0; i < 9; ++i) {
        stepFrame();
        EXPECT_NEAR(node->getPositionX(), xs[i], 1e-3f) << "frame " << frame;
        EXPECT_EQ(node->getOpacity(), opacities[i]) << "frame " << frame;
        // The sequence is removed in the frame that completes it, so the ninth frame (i = 8)
        // already counts no running action.
        EXPECT_EQ(node->getNumberOfRunningActions(), i < 8 ? 1u : 0u) << "frame " << frame;
    }
    EXPECT_EQ(callbackFrames, std::vector<int>{6});
}

TEST_F(ActionSequenceTest, LeftoverTimeCarriesIntoTheNextMember) {
    // Members of 0.025 s end between frames: frame 2 ends the first with 1/120 s to spare.
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.025f, {30.f, 0.f}), MoveBy::create(0.025f, {0.f, 30.f})));

    // Frame 1 is 2/3 of the first move, so x = 20. Frame 2 completes it and gives the spare 1/120
    // s, a third of 0.025 s, to the second move, so y = 10. Three frames make 0.05 s, the length
    // of both moves.
    const Vec2 expected[] = {{20, 0}, {30, 10}, {30, 30}};
    for (const Vec2& position : expected) {
        stepFrame();
        EXPECT_NEAR(node->getPositionX(), position.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(node->getPositionY(), position.y, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionSequenceTest, OneLongStepRunsEveryMemberItCovers) {
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Sequence::create(MoveBy::create(0.01f, {10.f, 0.f}), recordFrame(calls),
                                     Sequence::create(DelayTime::create(0.f), recordFrame(calls)),
                                     MoveBy::create(1.f, {0.f, 60.f})));
    // mainLoop is called directly here, so the counter is advanced by hand for the callbacks to
    // record frame 1.
    ++frame;
    // Of the 0.51 s, the first move takes 0.01 s, the callbacks and the zero delay take nothing,
    // and the last move gets 0.5 s, half of its 60 points. The nested sequence has no length at
    // all, yet its callback must still run.
    director().mainLoop(0.51f);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);
}

TEST_F(ActionSequenceTest, StartValuesAreReadWhenEachMemberBegins) {
    // The second MoveTo starts from wherever the node is once the first has ended,
    // including a write made by the callback between them.
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.05f, {30.f, 0.f}),
                                     CallFunc::create([node] { node->setPosition(0.f, 90.f); }),
                                     MoveTo::create(0.05f, {0.f, 0.f})));
    // The first move ends in frame 3 and the callback then puts the node at (0, 90). Frame 4 is a
    // third of the second move, which leaves y = 60. Had that move started from (30, 0), where the
    // first one ended, x would be 20 and y 0.
    step(4);
    EXPECT_NEAR(node->getPositionY(), 60.f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-3f);
}

TEST_F(ActionSequenceTest, SpawnLastsAsLongAsItsLongestMember) {
    Node* node = addNode();
    std::vector<int> done;
    auto* spawn = Spawn::create(MoveBy::create(0.1f, {60.f, 0.f}), FadeTo::create(0.05f, 0));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.1f);
    node->runAction(Sequence::create(spawn, recordFrame(done)));

    step(3);
    // The three plain steps did not touch the counter, so it is brought level before stepFrame
    // goes on to frames 4 to 6.
    frame = 3;
    EXPECT_EQ(node->getOpacity(), 0);  // the short member is complete ...
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);  // ... while the long one runs on
    for (int i = 0; i < 3; ++i) stepFrame();
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(done, std::vector<int>{6});
}

TEST_F(ActionSequenceTest, RepeatRunsItsCountAndEndsWithTheLastRun) {
    struct Case {
        unsigned times;
        std::vector<int> frames;
    };
    // A count of zero must finish without running the inner action once. The other cases run it
    // every 3 frames, and the 20 frames stepped go well past the ninth, so a surplus run would
    // show up in the list.
    for (const Case& c : {Case{0, {}}, Case{1, {3}}, Case{3, {3, 6, 9}}}) {
        Node* node = addNode();
        std::vector<int> calls;
        // The expected frames count from the start of each case.
        frame = 0;
        node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), recordFrame(calls)), c.times));
        for (int i = 0; i < 20; ++i) stepFrame();
        EXPECT_EQ(calls, c.frames) << c.times << " times";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionSequenceTest, RepeatOfAnInstantActionRunsEveryTimeInOneFrame) {
    Node* node = addNode();
    std::vector<int> calls;
    // The inner action takes no time, so the repeat cannot rely on time passing between runs: all
    // four have to happen within one step.
    node->runAction(Repeat::create(recordFrame(calls), 4));
    stepFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(ActionSequenceTest, RepeatForeverKeepsAnEvenPaceAcrossRuns) {
    // Runs of 0.025 s end between frames; the carried time keeps 20 points per frame.
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.025f, {30.f, 0.f})));
    // Twelve frames are 0.2 s, or 8 runs of 30 points: 240 = 12 x 20. If the spare time were
    // dropped at the end of each run, a run would take two whole frames and the average would fall
    // to 15 points per frame.
    for (int i = 1; i <= 12; ++i) {
        step();
        EXPECT_NEAR(node->getPositionX(), 20.f * i, 1e-2f) << "frame " << i;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionSequenceTest, RepeatForeverRestartsASequenceOnItsBoundary) {
    // A callback at the start of each run fires once per run, in the frame the run begins.
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(RepeatForever::create(Sequence::create(recordFrame(calls), DelayTime::create(0.05f))));
    for (int i = 0; i < 9; ++i) stepFrame();
    // The first run begins in frame 1. Each run lasts 3 frames, and the next one begins in the
    // same frame that ends it, hence 3, 6 and 9 rather than 4, 7 and 10.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 6, 9}));
}

TEST_F(ActionSequenceTest, NullMembersAreLeftOut) {
    Node* node = addNode();
    FiniteTimeAction* missing = nullptr;
    auto* sequence = Sequence::create(MoveBy::create(0.05f, {30.f, 0.f}), missing);
    // The null is dropped when the sequence is built, and the remaining move still runs for its
    // normal 3 frames.
    EXPECT_EQ(sequence->size(), 1u);
    node->runAction(sequence);
    step(3);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

TEST_F(ActionSequenceTest, ReverseUndoesAndRefusesWhatCannotBeUndone) {
    Node* node = addNode();
    auto* there = Sequence::create(MoveBy::create(0.05f, {30.f, 0.f}),
                                   Spawn::create(RotateBy::create(0.05f, 90.f), ScaleBy::create(0.1f, 2.f)));
    // The spawn lasts as long as its 0.1 s scale, so the way there takes 0.15 s, or 9 frames, and
    // the way back another 9.
    node->runAction(Sequence::create(there, there->reverse()));
    step(18);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 1.f, 1e-5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // MoveTo knows only where it ends, so it has no reverse, and one such member makes the reverse
    // of the whole sequence null.
    EXPECT_EQ(Sequence::create(DelayTime::create(1.f), MoveTo::create(1.f, {0.f, 0.f}))->reverse(), nullptr);
}

TEST_F(ActionSequenceTest, ClonesRunIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    auto* original = Sequence::create(MoveBy::create(0.05f, {30.f, 0.f}), MoveBy::create(0.05f, {0.f, 30.f}));
    a->runAction(original);
    step(3);
    // The clone is taken after the original has finished its first move, but it must begin at its
    // own first member: b moves along x while a is already moving along y.
    b->runAction(original->clone());
    step(3);
    EXPECT_NEAR(a->getPositionY(), 30.f, 1e-3f);
    EXPECT_NEAR(b->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(b->getPositionY(), 0.f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
