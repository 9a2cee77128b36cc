// Menu items: which image a sprite item shows in each state, replacing and refusing
// images, images kept outside the item by a subclass, activation of targets and
// callbacks, and image items drawn from sheet frames and files.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SpriteSheetTestSupport.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::test {
namespace {

using spritetest::Canvas;
using spritetest::frameEntry;
using spritetest::SheetDir;

// Checks menu items from the image slots outwards: visibility per state, ownership of the image
// nodes, handler calls, and finally the frames a real press draws. Plain sized nodes stand in for
// pictures in the first tests, because slot logic needs only a size, a parent and a visible flag.
// The sheet-based tests load frames into the shared caches and go through a menu and the touch
// dispatcher, then count draw commands by frame name.
Node* image(Size size = {30, 20}) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

using MenuItemTest = EngineFixture;

TEST_F(MenuItemTest, SpriteItemShowsTheImageOfItsState) {
    // The values double as indexes into the images array below, so `i == c.shown` is true for
    // exactly the one image that should be visible.
    enum Shown { Normal, Selected, Disabled };
    struct Case {
        const char* name;
        bool withSelected, withDisabled, enabled, selected;
        Shown shown;
    };
    const Case cases[] = {
        {"enabled", true, true, true, false, Normal},
        {"selected", true, true, true, true, Selected},
        {"disabled", true, true, false, false, Disabled},
        {"disabled while selected", true, true, false, true, Disabled},
        {"disabled without a disabled image", true, false, false, false, Normal},
        {"selected without a selected image", false, true, true, true, Normal},
    };
    for (const Case& c : cases) {
        // A null leaves that slot empty, and the loop below skips it. For "disabled without a
        // disabled image", image 0 must be visible, image 1 hidden, and index 2 is not checked.
        Node* images[] = {image(), c.withSelected ? image() : nullptr, c.withDisabled ? image() : nullptr};
        MenuItemSprite* item = MenuItemSprite::create(images[0], images[1], images[2]);
        item->setEnabled(c.enabled);
        if (c.selected) item->selected();
        for (int i = 0; i < 3; ++i) {
            if (images[i]) {
                EXPECT_EQ(images[i]->isVisible(), i == c.shown) << c.name << ", image " << i;
            }
        }
        // Undoes both state changes whatever the case began with, so every row has to end on the
        // normal image.
        item->unselected();
        item->setEnabled(true);
        EXPECT_TRUE(images[0]->isVisible()) << c.name << ", back to normal";
    }
}

TEST_F(MenuItemTest, ImageSettersReplaceAndRefuse) {
    Node* normal = image({30, 20});
    Node* pressed = image({30, 20});
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
    EXPECT_EQ(item->getContentSize(), Size(30, 20));
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));

    Node* bigger = image({50, 40});
    // Replacing the normal image detaches the old one and resizes the item, here from 30 x 20 to
    // 50 x 40.
    item->setNormalImage(bigger);
    EXPECT_EQ(item->getNormalImage(), bigger);
    EXPECT_EQ(bigger->getParent(), item);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(50, 40));
    EXPECT_EQ(item->rect(), Rect(0, 0, 50, 40));

    // One node cannot fill two slots. The refused call leaves the earlier selected image in place.
    item->setSelectedImage(bigger);  // already the normal image
    EXPECT_EQ(item->getSelectedImage(), pressed);

    Node* elsewhere = image();
    scene->addChild(elsewhere);
    item->setDisabledImage(elsewhere);  // belongs to another node
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(elsewhere->getParent(), scene);
    // The two children are bigger and pressed: the replaced image has left and the refused one
    // never came in.
    EXPECT_EQ(item->getChildrenCount(), 2u);
}

// Keeps its images in a separate holder node, as a batch-backed item does.
class HeldImageItem : public MenuItemSprite {
public:
    static HeldImageItem* create(Node* holder, Node* normal, Node* selected) {
        auto* item = new HeldImageItem(holder);
        // Images are attached only after the constructor has finished, when holder_ is set and the
        // overrides below are in effect.
        return finishCreate(item, normal, selected, nullptr);
    }

protected:
    bool attachImage(Node* image, ImageSlot) override {
        // The tag is worked out before the image is added: a holder with one child gives the next
        // image tag 2, then 3.
        holder_->addChild(image, 0, static_cast<int>(holder_->getChildrenCount()) + 1);
        return true;
    }
    void detachImage(Node* image, ImageSlot) override { holder_->removeChild(image, true); }

private:
    explicit HeldImageItem(Node* holder) : holder_(holder) {}
    // A plain pointer that keeps nothing alive: the holder must exist whenever an image is
    // attached or detached.
    Node* holder_;
};

TEST_F(MenuItemTest, SubclassMayKeepItsImagesElsewhere) {
    Node* holder = Node::create();
    // A child that belongs to no item, so the tags checked below start at 2 and not at 1.
    holder->addChild(Node::create());
    Node* normal = image({24, 12});
    Node* pressed = image({24, 12});
    HeldImageItem* item = HeldImageItem::create(holder, normal, pressed);
    EXPECT_EQ(item->getChildrenCount(), 0u);
    EXPECT_EQ(normal->getTag(), 2);
    EXPECT_EQ(pressed->getTag(), 3);
    EXPECT_EQ(item->getContentSize(), Size(24, 12));

    // The item has no children here, so switching images must work through its slots and not
    // through its child list.
    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());

    Node* replacement = image({10, 10});
    item->setSelectedImage(replacement);
    EXPECT_EQ(pressed->getParent(), nullptr);
    EXPECT_EQ(replacement->getParent(), holder);
    EXPECT_EQ(item->getContentSize(), Size(24, 12));  // only the normal image sizes the item
}

class Screen : public Layer {
public:
    static Screen* create() { return initAutoreleased(new Screen()); }
    // The cast is unchecked, so this handler may be set only on menu items. itemValue is read at
    // the time of the call.
    void pushOk(Ref* sender) { calls.push_back("ok:" + static_cast<MenuItem*>(sender)->itemValue); }
    std::vector<std::string> calls;
};

class DerivedScreen : public Screen {
public:
    static DerivedScreen* create() { return initAutoreleased(new DerivedScreen()); }
    void pushOther(Ref*) { calls.push_back("other"); }
};

TEST_F(MenuItemTest, ActivationCallsTheHandlerWithTheItem) {
    DerivedScreen* screen = DerivedScreen::create();
    // The handler is a member of the base class while the target is a DerivedScreen. The value set
    // afterwards still shows up as "ok:7".
    MenuItemSprite* item = MenuItemSprite::create(image(), image(), screen, &Screen::pushOk);
    item->itemValue = "7";
    EXPECT_EQ(item->getTarget(), screen);
    item->activate();

    item->setTarget(screen, &DerivedScreen::pushOther);  // set after creation
    item->activate();

    // A disabled item ignores activate(), so the list keeps its two entries.
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"ok:7", "other"}));

    item->setEnabled(true);
    int called = 0;
    // A callback takes the place of the target and its method. The comparison adds 1 only if the
    // sender is this very item.
    item->setCallback([&](Ref* sender) { called += sender == item; });
    EXPECT_EQ(item->getTarget(), nullptr);
    item->activate();
    EXPECT_EQ(called, 1);
    // Still two entries: the earlier target was not called as well.
    EXPECT_EQ(screen->calls.size(), 2u);
}

// A 32 x 16 sheet with "btn.png" and "btnSel.png", each 16 x 8.
class MenuItemImageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Value::Dictionary frames;
        frames["btn.png"] = frameEntry({0, 0, 16, 8});
        frames["btnSel.png"] = frameEntry({16, 0, 16, 8});
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
        // frames.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(dir.writeSheet("Buttons", Canvas(32, 16), frames)));
    }
    void TearDown() override {
        // Both caches are shared beyond this test, so its frames and textures are dropped before
        // the fixture itself is torn down.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        EngineFixture::TearDown();
    }

    // Draws a frame first, then counts that frame's commands only. This is why a count can fall
    // back from 1 to 0 between calls.
    size_t drawn(const std::string& tag) {
        step();
        return renderer.commandsTagged(tag).size();
    }

    SheetDir dir;
};

TEST_F(MenuItemImageTest, DrawsTheSelectedFrameWhilePressed) {
    int fired = 0;
    MenuItemImage* item = MenuItemImage::createWithFrameNames("btn.png", "btnSel.png");
    ASSERT_NE(item, nullptr);
    item->setCallback([&](Ref*) { ++fired; });
    EXPECT_EQ(item->getContentSize(), Size(16, 8));
    item->setPosition(100, 100);
    Menu* menu = Menu::create(item);
    // With the menu at the origin, item positions are scene positions: the 16 x 8 item centred on
    // (100, 100) covers x 92..108 and y 96..104, so (95, 98) hits it.
    menu->setPosition(0, 0);
    scene->addChild(menu);

    EXPECT_EQ(drawn("btn.png"), 1u);
    EXPECT_EQ(drawn("btnSel.png"), 0u);
    TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan({{1, {95, 98}}});
    EXPECT_EQ(drawn("btn.png"), 0u);
    EXPECT_EQ(drawn("btnSel.png"), 1u);
    // The same touch id as the press, since the menu follows that one touch until it is released.
    touches.touchesEnded({{1, {95, 98}}});
    EXPECT_EQ(drawn("btn.png"), 1u);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuItemImageTest, MissingImagesLeaveTheirSlotsEmpty) {
    MenuItemImage* fromFrames = MenuItemImage::createWithFrameNames("btn.png", "noSuchFrame.png");
    ASSERT_NE(fromFrames, nullptr);
    EXPECT_NE(fromFrames->getNormalImage(), nullptr);
    EXPECT_EQ(fromFrames->getSelectedImage(), nullptr);
    // With no selected image to switch to, the normal one must stay visible.
    fromFrames->selected();
    EXPECT_TRUE(fromFrames->getNormalImage()->isVisible());

    // Only this file is written. The other name has nothing behind it, yet the item is still
    // created and takes its size from the normal image.
    Canvas(12, 6).image().savePng(dir.file("Plain.png"));
    MenuItemImage* fromFiles = MenuItemImage::create(dir.file("Plain.png"), dir.file("Missing.png"));
    ASSERT_NE(fromFiles, nullptr);
    EXPECT_EQ(fromFiles->getContentSize(), Size(12, 6));
    EXPECT_EQ(fromFiles->getSelectedImage(), nullptr);
}

}  // namespace
}  // namespace engine::test
