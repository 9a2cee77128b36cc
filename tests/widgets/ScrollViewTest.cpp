// The scroll view: claiming touches, drag steps, the glide, clamping and relocation,
// adding children, zoom, and clipping with the view's scissor.

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "engine/scene/View.h"
#include "widgets/ScrollView.h"

namespace widgets::test {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

class ScrollViewTest : public WidgetFixture {
protected:
    // A vertical 200 x 200 view at (0, 0) over content of 200 x `contentHeight`.
    ScrollView* addView(float contentHeight = 600.f, bool bounceable = true) {
        ScrollView* view = ScrollView::create({200.f, 200.f}, nullptr);
        view->setContentSize({200.f, contentHeight});
        view->setDirection(kScrollViewDirectionVertical);
        view->bounceable = bounceable;
        view->setTouchEnabled(true);
        scene->addChild(view);
        return view;
    }

    // Touch down, move through the given points, and lift at the last one.
    static void drag(const std::vector<Vec2>& points) {
        touchDown(points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i) touchMove(points[i].x, points[i].y);
        touchUp(points.back().x, points.back().y);
    }
};

// A targeted handler behind the view that records the touches it is offered.
class Recorder : public engine::Layer {
public:
    static Recorder* create() { return engine::initAutoreleased(new Recorder()); }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(ScrollViewTest, ClaimsEveryTouchOnlyWhileVisibleAndSwitchedOn) {
    struct Case {
        std::string name;
        bool nodeVisible;
        std::vector<int> switches;  // 0/1: setVisible, 10/11: setTouchEnabled, in order
        bool claims;
    };
    const std::vector<Case> cases = {
        {"new view is switched off", true, {}, false},
        {"touch enabled", true, {11}, true},
        {"setVisible(true) alone", true, {1}, true},
        {"setVisible(false) after touch on", true, {11, 0}, false},
        {"touch on after setVisible(false)", true, {0, 11}, true},
        {"touch off after setVisible(true)", true, {1, 10}, false},
        {"hidden node", false, {11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Recorder* behind = Recorder::create();
        behind->setTouchMode(engine::TouchMode::OneByOne);
        behind->setTouchPriority(1);
        behind->setTouchEnabled(true);
        scene->addChild(behind);
        ScrollView* view = ScrollView::create({50.f, 50.f}, nullptr);
        scene->addChild(view);
        view->Node::setVisible(c.nodeVisible);
        for (int s : c.switches) {
            if (s < 10) view->setVisible(s == 1);
            else view->setTouchEnabled(s == 11);
        }
        touchDown(300.f, 450.f);  // far outside the view's rectangle
        EXPECT_EQ(view->dragging, c.claims);
        EXPECT_EQ(behind->began, 1);  // the view never swallows
        touchUp(300.f, 450.f);
        EXPECT_TRUE(view->isVisible() == c.nodeVisible);  // setVisible never hides the node
    }
}

TEST_F(ScrollViewTest, FirstMoveOnlyArmsTheDragAndStepsAreWholePoints) {
    ScrollView* view = addView();
    view->setContentOffset({0.f, -300.f}, false);
    touchDown(100.f, 100.f);
    EXPECT_TRUE(view->dragging);
    touchMove(130.f, 140.f);  // arms only
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -300.f));

    struct Step {
        Vec2 finger;
        Vec2 offset;
    };
    const Step steps[] = {
        {{160.f, 150.f}, {0.f, -290.f}},   // vertical: horizontal travel is ignored
        {{160.f, 150.5f}, {0.f, -290.f}},  // -289.5 rounds away from zero
        {{160.f, 149.25f}, {0.f, -291.f}},  // -291.25
        {{100.f, 120.f}, {0.f, -320.f}},    // -320.25
    };
    for (const Step& s : steps) {
        touchMove(s.finger.x, s.finger.y);
        EXPECT_EQ(view->getContentOffset(), s.offset) << s.finger.x << "," << s.finger.y;
    }
    touchUp(100.f, 120.f);
    EXPECT_FALSE(view->dragging);
}

TEST_F(ScrollViewTest, GlideDecaysEachFrameAndStopsAtThreeTenths) {
    ScrollView* view = addView(800.f);
    view->setContentOffset({0.f, -550.f}, false);
    drag({{100.f, 100.f}, {100.f, 110.f}, {100.f, 130.f}});  // one step of 20
    ASSERT_EQ(view->getContentOffset(), Vec2(0.f, -530.f));
    EXPECT_FALSE(view->decelerating);

    // Tick k moves by round(20 * 0.95^(k-1)): below 0.5 from tick 73 on, so the content
    // rests while the step decays on; the step reaches 0.3 at tick 82, which ends the glide.
    float previous = view->getContentOffset().y;
    for (int tick = 1; tick <= 82; ++tick) {
        step();
        const float y = view->getContentOffset().y;
        EXPECT_EQ(y != previous, tick <= 72) << "tick " << tick;
        EXPECT_EQ(view->decelerating, tick < 82) << "tick " << tick;
        EXPECT_EQ(y, std::round(y)) << "tick " << tick;
        previous = y;
    }
    EXPECT_FALSE(view->isScheduled(&ScrollView::deaccelerateScrolling));
    EXPECT_GT(previous, -530.f + 380.f);
    EXPECT_LT(previous, -530.f + 400.f);
}

TEST_F(ScrollViewTest, ReleaseWithoutMoveStartsNoGlideAndTouchDownStopsOne) {
    ScrollView* view = addView();
    view->setContentOffset({0.f, -300.f}, false);
    touchDown(100.f, 100.f);
    touchMove(100.f, 100.f);  // arming only: the touch-moved flag decides, not the travel
    touchUp(100.f, 100.f);
    EXPECT_TRUE(view->isScheduled(&ScrollView::deaccelerateScrolling));
    step(200);

    drag({{100.f, 100.f}});
    EXPECT_FALSE(view->isScheduled(&ScrollView::deaccelerateScrolling));

    drag({{100.f, 100.f}, {100.f, 110.f}, {100.f, 130.f}});
    step(3);
    ASSERT_TRUE(view->decelerating);
    touchDown(50.f, 50.f);
    const Vec2 held = view->getContentOffset();
    step();
    EXPECT_FALSE(view->decelerating);
    EXPECT_FALSE(view->isScheduled(&ScrollView::deaccelerateScrolling));
    EXPECT_EQ(view->getContentOffset(), held);
    touchUp(50.f, 50.f);
}

TEST_F(ScrollViewTest, VerticalClampingWithoutBounce) {
    // Content 600 high in a 200 high view: offsets from -400 (bottom shown) to 0 (top).
    struct Case {
        std::string name;
        bool bounceable;
        float fingerTravel;
        float afterDrag;
        float afterGlide;
    };
    const std::vector<Case> cases = {
        {"past the top, no bounce", false, 300.f, 0.f, 0.f},
        {"past the bottom, no bounce", false, -300.f, -400.f, -400.f},
        {"past the top, bounce", true, 300.f, 100.f, 0.f},
        {"past the bottom, bounce", true, -300.f, -500.f, -400.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        ScrollView* view = addView(600.f, c.bounceable);
        view->setContentOffset({0.f, -200.f}, false);
        // Arm, then one big step and a tiny last one, so the glide ends after one tick.
        drag({{100.f, 200.f}, {100.f, 200.f}, {100.f, 200.f + c.fingerTravel},
              {100.f, 200.f + c.fingerTravel + (c.fingerTravel > 0 ? 0.25f : -0.25f)}});
        EXPECT_EQ(view->getContentOffset().y, c.afterDrag);
        step();  // the glide tick ends the glide and starts the 0.15 s relocation
        EXPECT_FALSE(view->decelerating);
        step(9);
        EXPECT_NEAR(view->getContentOffset().y, c.afterGlide, 1e-3f);
    }
}

TEST_F(ScrollViewTest, ShortContentKeepsItsTopEdgeAtTheViewsTop) {
    ScrollView* view = addView(120.f, false);
    EXPECT_EQ(view->minContainerOffset(), Vec2(0.f, 80.f));  // above the maximum
    EXPECT_EQ(view->getContentOffset().y, 0.f);              // not clamped until it moves
    drag({{10.f, 10.f}, {10.f, 10.f}, {10.f, -40.f}});
    EXPECT_EQ(view->getContentOffset().y, 80.f);

    view->bounceable = true;
    view->setContentOffset({0.f, -30.f}, false);
    view->relocateContainer(false);
    EXPECT_EQ(view->getContentOffset().y, 80.f);
}

TEST_F(ScrollViewTest, SwitchingTouchOffEndsTheDragAndForgetsTheTouch) {
    ScrollView* view = addView();
    view->setContentOffset({0.f, -300.f}, false);
    touchDown(100.f, 100.f);
    touchMove(100.f, 110.f);
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->dragging);
    touchMove(100.f, 150.f);
    touchUp(100.f, 150.f);
    view->setTouchEnabled(true);
    drag({{100.f, 100.f}, {100.f, 100.f}, {100.f, 120.f}});
    EXPECT_EQ(view->getContentOffset().y, -280.f);
}

TEST_F(ScrollViewTest, ATouchWhoseEndIsMissedDoesNotSteerTheNextDrag) {
    // The view keeps its touches in a list and drags follow the first one; a touch whose
    // end it does not handle must still leave the list, or every later drag would follow
    // the dead touch and never move.
    struct Case {
        std::string name;
        std::function<void(ScrollView*)> loseTheEnd;
    };
    const std::vector<Case> cases = {
        {"ended while switched off",
         [](ScrollView* view) {
             view->setVisible(false);  // the handler stays registered
             touchUp(100.f, 100.f);
             view->setVisible(true);
         }},
        {"cancelled while switched off",
         [](ScrollView* view) {
             view->setVisible(false);
             touchCancel(100.f, 100.f);
             view->setVisible(true);
         }},
        {"view left the scene",
         [this](ScrollView* view) {
             engine::RefPtr<ScrollView> keep(view);
             view->removeFromParentAndCleanup(false);
             touchUp(100.f, 100.f);
             scene->addChild(view);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        ScrollView* view = addView();
        view->setContentOffset({0.f, -300.f}, false);
        touchDown(100.f, 100.f);
        touchMove(100.f, 100.f);
        c.loseTheEnd(view);
        drag({{100.f, 100.f}, {100.f, 100.f}, {100.f, 125.f}});
        EXPECT_EQ(view->getContentOffset().y, -275.f);
    }
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAnchoredAtTheLowerLeft) {
    ScrollView* view = addView();
    Node* child = Node::create();
    child->setAnchorPoint({0.5f, 0.5f});
    child->setTag(7);
    view->addChild(child, 3);
    EXPECT_EQ(child->getParent(), view->getContainer());
    EXPECT_EQ(child->getAnchorPoint(), Vec2(0.f, 0.f));
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(child->getTag(), 7);
    EXPECT_EQ(view->getChildrenCount(), 1u);

    Node* content = Node::create();
    content->setContentSize({200.f, 900.f});
    view->setContainer(content);
    EXPECT_EQ(view->getChildren(), std::vector<Node*>{content});
    EXPECT_EQ(view->getContentSize(), Size(200.f, 900.f));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0.f, -700.f));
}

TEST_F(ScrollViewTest, ZoomBackToOneKeepsThePointUnderTheMiddle) {
    ScrollView* view = addView();
    view->setPosition(40.f, 60.f);
    Node* container = view->getContainer();
    container->setScaleX(2.f);
    const Vec2 middle = view->convertToWorldSpace({100.f, 100.f});
    const Vec2 underMiddle = container->convertToNodeSpace(middle);
    view->setZoomScale(1.f);
    EXPECT_EQ(container->getScaleX(), 1.f);
    EXPECT_EQ(container->getScaleY(), 1.f);
    const Vec2 after = container->convertToWorldSpace(underMiddle);
    EXPECT_NEAR(after.x, middle.x, 1e-3f);
    EXPECT_NEAR(after.y, middle.y, 1e-3f);
    view->setZoomScale(3.f);  // clamped to the maximum of 1
    EXPECT_EQ(container->getScaleX(), 1.f);
}

// A node that draws its subtree under its own scissor rectangle, as the settings and
// statistics pages do around their scroll view.
class ClipNode : public Node {
public:
    static ClipNode* create(const engine::Rect& rect) {
        auto* node = engine::initAutoreleased(new ClipNode());
        node->rect_ = rect;
        return node;
    }
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) override {
        engine::View& view = engine::Director::getInstance().getView();
        view.setScissorInPoints(rect_.minX(), rect_.minY(), rect_.size.width, rect_.size.height);
        view.enableScissor();
        Node::visit(renderer, parentWorld);
        view.disableScissor();
    }

private:
    engine::Rect rect_;
};

struct Scissor {
    bool enabled;
    int x, y, width, height;
    bool operator==(const Scissor&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Scissor& s) {
    return out << (s.enabled ? "on " : "off ") << s.x << "," << s.y << " " << s.width << "x" << s.height;
}

TEST_F(ScrollViewTest, ClipsToItsFrameWithinAnEnclosingScissorAndRestoresIt) {
    // The view (200 x 200 at (10, 20)) in design points; the window has 2 pixels a point.
    const Scissor off{false, 0, 0, 0, 0};
    struct Case {
        std::string name;
        bool enclosing;
        engine::Rect enclosingRect;
        float parentScale;
        bool clipToBounds;
        std::vector<Scissor> expected;
        size_t drawnUnder = 0;  // index of the change the content is drawn under
    };
    const std::vector<Case> cases = {
        {"alone", false, {}, 1.f, true, {{true, 20, 40, 400, 400}, off}},
        {"scaled parent", false, {}, 0.5f, true, {{true, 10, 20, 200, 200}, off}},
        {"intersecting", true, {0, 0, 100, 100}, 1.f, true,
         {{true, 0, 0, 200, 200}, {true, 20, 40, 180, 160}, {true, 0, 0, 200, 200}, off}, 1},
        {"containing", true, {0, 0, 320, 480}, 1.f, true,
         {{true, 0, 0, 640, 960}, {true, 20, 40, 400, 400}, {true, 0, 0, 640, 960}, off}, 1},
        {"disjoint: the enclosing one stays", true, {250, 300, 50, 50}, 1.f, true,
         {{true, 500, 600, 100, 100}, {true, 500, 600, 100, 100}, off}},
        {"clipping off", false, {}, 1.f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Node* parent = c.enclosing ? ClipNode::create(c.enclosingRect) : Node::create();
        parent->setScale(c.parentScale);
        scene->addChild(parent);
        ScrollView* view = ScrollView::create({200.f, 200.f}, nullptr);
        view->setPosition(10.f, 20.f);
        view->clipToBounds = c.clipToBounds;
        view->addChild(engine::LayerColor::create({255, 0, 0, 255}, 50.f, 50.f));
        parent->addChild(view);

        step();
        std::vector<Scissor> recorded;
        for (const engine::RecordedScissor& r : renderer.scissorChanges()) {
            recorded.push_back(r.enabled ? Scissor{true, r.x, r.y, r.width, r.height} : off);
        }
        EXPECT_EQ(recorded, c.expected);
        ASSERT_EQ(renderer.commands().size(), 1u);  // the content is drawn
        if (!c.expected.empty()) {
            EXPECT_EQ(renderer.scissorChanges()[c.drawnUnder].beforeCommand, 0u);
            EXPECT_EQ(renderer.scissorChanges()[c.drawnUnder + 1].beforeCommand, 1u);
        }
        EXPECT_EQ(director().getView().isScissorEnabled(), false);
    }
}

}  // namespace
}  // namespace widgets::test
