// Menus with the press tint, bound to a scroll view: forwarding every phase, the 15-point
// travel limit, cancelled touches, sliding between items and the dark flag.

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/nodes/MenuItem.h"
#include "widgets/ScrollMenu.h"
#include "widgets/ScrollView.h"

namespace widgets::test {
namespace {

using engine::Color3B;
using engine::MenuItemSprite;
using engine::Ref;

constexpr Color3B kTinted{200, 200, 200};
constexpr Color3B kPlain{255, 255, 255};

// Two 100 x 40 buttons centred at (100, 120) and (100, 220) in a menu at (0, 0), inside a
// vertical 200 x 400 scroll view over 1000 points of content, or straight in the scene.
class ScrollMenuTest : public WidgetFixture {
protected:
    void build(bool bound) {
        view = ScrollView::create({200.f, 400.f}, nullptr);
        view->setContentSize({200.f, 1000.f});
        view->setDirection(kScrollViewDirectionVertical);
        view->setTouchEnabled(true);
        scene->addChild(view);
        first = button("first", 120.f);
        second = button("second", 220.f);
        menu = ScrollMenu::create(first, second);
        menu->setPosition(0.f, 0.f);
        if (bound) {
            view->addChild(menu);
            menu->setIsChildFromScrollView(view);
        } else {
            scene->addChild(menu);
        }
    }

    MenuItemSprite* button(const std::string& name, float y) {
        MenuItemSprite* item = MenuItemSprite::create(sprite(50, 40), sprite(50, 40));
        item->setContentSize({100.f, 40.f});
        item->setPosition(100.f, y);
        item->setCallback([this, name](Ref*) { fired.push_back(name); });
        return item;
    }

    static Color3B normalColor(MenuItemSprite* item) { return item->getNormalImage()->getColor(); }
    static Color3B selectedColor(MenuItemSprite* item) { return item->getSelectedImage()->getColor(); }

    ScrollView* view = nullptr;
    ScrollMenu* menu = nullptr;
    MenuItemSprite* first = nullptr;
    MenuItemSprite* second = nullptr;
    std::vector<std::string> fired;
};

TEST_F(ScrollMenuTest, PressTintsBothImagesAndReleaseRestoresAndFires) {
    build(false);
    touchDown(100.f, 120.f);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(first->getSelectedImage()->isVisible());
    EXPECT_EQ(normalColor(first), kTinted);
    EXPECT_EQ(selectedColor(first), kTinted);
    EXPECT_EQ(normalColor(second), kPlain);
    touchUp(100.f, 120.f);
    EXPECT_EQ(normalColor(first), kPlain);
    EXPECT_EQ(selectedColor(first), kPlain);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST_F(ScrollMenuTest, DarkItemsShowTheirSelectedImageUntinted) {
    build(false);
    first->setIsNormalDarkMenu(true);
    touchDown(100.f, 120.f);
    EXPECT_TRUE(first->getSelectedImage()->isVisible());
    EXPECT_FALSE(first->getNormalImage()->isVisible());
    EXPECT_EQ(normalColor(first), kPlain);
    EXPECT_EQ(selectedColor(first), kPlain);
    touchUp(100.f, 120.f);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST_F(ScrollMenuTest, FiresWithinFifteenPointsOfTravelOnlyWhenBound) {
    struct Case {
        bool bound;
        float dx, dy;
        bool fires;
    };
    const Case cases[] = {
        {true, 0.f, 15.f, true},   {true, 0.f, 16.f, false},  {true, 0.f, -15.f, true},
        {true, 0.f, -16.f, false}, {true, 15.f, 15.f, true},  {true, 16.f, 0.f, false},
        {true, -16.f, 5.f, false}, {false, 0.f, 16.f, true},  {false, 40.f, 0.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bound ? "bound " : "unbound ") << c.dx << "," << c.dy);
        scene->removeAllChildren();
        fired.clear();
        build(c.bound);
        touchDown(100.f, 120.f);
        touchMove(100.f, 120.f);  // arms the scroll view's drag
        touchMove(100.f + c.dx, 120.f + c.dy);
        touchUp(100.f + c.dx, 120.f + c.dy);
        EXPECT_EQ(fired, c.fires ? std::vector<std::string>{"first"} : std::vector<std::string>{});
        // The bound page scrolled with the finger.
        EXPECT_EQ(view->getContentOffset().y, c.bound ? c.dy : 0.f);
        EXPECT_EQ(normalColor(first), kPlain);
    }
}

TEST_F(ScrollMenuTest, SlidingToAnotherItemRestoresTheFirstAndFiresTheSecond) {
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "unbound");
        scene->removeAllChildren();
        fired.clear();
        build(bound);
        view->setTouchEnabled(false);  // keep the bound page still: only the slide counts
        // From the top edge of the first to the bottom edge of the second is 15 points,
        // so a bound menu still fires.
        second->setPosition(100.f, 174.f);
        touchDown(100.f, 139.f);
        touchMove(100.f, 154.f);  // on the second button now
        EXPECT_EQ(normalColor(first), kPlain);
        EXPECT_EQ(selectedColor(first), kPlain);
        EXPECT_FALSE(first->isSelected());
        EXPECT_TRUE(second->isSelected());
        EXPECT_EQ(normalColor(second), kPlain);  // selected without tint
        touchUp(100.f, 154.f);
        EXPECT_EQ(fired, std::vector<std::string>{"second"});
    }
}

TEST_F(ScrollMenuTest, CancelledTouchKeepsTheTintAndEndsTheScrollViewsDrag) {
    build(true);
    touchDown(100.f, 120.f);
    touchMove(100.f, 120.f);
    touchMove(100.f, 100.f);
    ASSERT_TRUE(view->dragging);
    ASSERT_EQ(view->getContentOffset().y, -20.f);
    touchCancel(100.f, 100.f);
    EXPECT_FALSE(view->dragging);
    // Only an ended touch starts the glide.
    EXPECT_TRUE(view->isScheduled(&ScrollView::deaccelerateScrolling));
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(normalColor(first), kTinted);
    EXPECT_EQ(selectedColor(first), kTinted);
    EXPECT_TRUE(fired.empty());

    step(120);  // the glide runs out
    const engine::Vec2 centre = first->convertToWorldSpace({50.f, 20.f});
    touchDown(centre.x, centre.y);
    touchUp(centre.x, centre.y);  // the next release restores the tint
    EXPECT_EQ(normalColor(first), kPlain);
}

TEST_F(ScrollMenuTest, TouchOffTheButtonsStillScrollsTheBoundPage) {
    build(true);
    // Forwarded by the menu and then claimed by the view itself: tracked once.
    touchDown(100.f, 300.f);
    touchMove(100.f, 300.f);
    touchMove(100.f, 270.f);
    EXPECT_EQ(view->getContentOffset().y, -30.f);
    touchUp(100.f, 270.f);
    EXPECT_FALSE(view->dragging);
    step(200);
    const float rest = view->getContentOffset().y;


    touchDown(100.f, 300.f, 2);
    touchMove(100.f, 300.f, 2);
    touchMove(100.f, 290.f, 2);
    EXPECT_EQ(view->getContentOffset().y, rest - 10.f);
    touchUp(100.f, 290.f, 2);
    EXPECT_TRUE(fired.empty());
}

TEST_F(ScrollMenuTest, HandlerMayRemoveThePageItLiesIn) {
    // The release is forwarded to the scroll view after the handler has run; the view must
    // still be alive then (the sanitizer build checks). With its touch off the dispatcher
    // does not hold the view.
    build(true);
    view->setTouchEnabled(false);
    first->setCallback([this](Ref*) {
        fired.push_back("first");
        view->removeFromParent();
    });
    engine::AutoreleasePool::shared().clear();  // the scene holds the only reference
    touchDown(100.f, 120.f);
    touchUp(100.f, 120.f);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace widgets::test
