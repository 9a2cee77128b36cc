// Batch-backed menu items: images placed in the batch with their tags, the item's size,
// both factories, refused input, replaced images and the press tint on batch sprites.

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "widgets/BatchMenuItem.h"
#include "widgets/ScrollMenu.h"

namespace widgets::test {
namespace {

using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::SpriteBatchNode;

// Each test begins with a batch that already holds four sprites. Tags for item images follow on
// from that count, so the first item made in a test gets 5 and 6, and the next one starts at 7.
class BatchMenuItemTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        batch = SpriteBatchNode::createWithTexture(texture());
        scene->addChild(batch);
        for (int i = 0; i < 4; ++i) batch->addChild(sprite(8, 8));
    }
    SpriteBatchNode* batch = nullptr;
};

// Receives the items it is activated by.
class Handler : public Node {
public:
    static Handler* create() { return engine::initAutoreleased(new Handler()); }
    void pushTile(Ref* sender) { senders.push_back(sender); }
    std::vector<Ref*> senders;
};

TEST_F(BatchMenuItemTest, ImagesJoinTheBatchWithTheNextTwoTags) {
    Sprite* normal = sprite(40, 30);
    Sprite* selected = sprite(44, 34);
    BatchMenuItem* item = BatchMenuItem::create(normal, selected, batch);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImageTag(), 5);
    EXPECT_EQ(item->getSelectedImageTag(), 6);
    EXPECT_EQ(batch->getChildByTag(5), normal);
    EXPECT_EQ(batch->getChildByTag(6), selected);
    EXPECT_EQ(batch->getChildrenCount(), 6u);
    for (Node* image : {static_cast<Node*>(normal), static_cast<Node*>(selected)}) {
        EXPECT_EQ(image->getParent(), batch);
        EXPECT_EQ(image->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(image->getLocalZOrder(), 0);
    }
    // The images are children of the batch, so the item is left with none of its own; it keeps the
    // tags that find them there.
    EXPECT_EQ(item->getChildrenCount(), 0u);
    EXPECT_EQ(item->getContentSize(), Size(40.f, 30.f));  // the normal image's size
    // The rectangle is expected to start at (0, 0) even though the item's own anchor is its
    // centre.
    EXPECT_EQ(item->rect(), engine::Rect(0.f, 0.f, 40.f, 30.f));
    EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
}

TEST_F(BatchMenuItemTest, TheTargetFormFiresTheTargetAndThePlainFormNothing) {
    Handler* handler = Handler::create();
    scene->addChild(handler);
    BatchMenuItem* withTarget = BatchMenuItem::create(sprite(40, 30), sprite(40, 30), handler, &Handler::pushTile, batch);
    BatchMenuItem* plain = BatchMenuItem::create(sprite(40, 30), sprite(40, 30), batch);
    ASSERT_NE(withTarget, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getNormalImageTag(), 7);  // after the first item's two images
    withTarget->activate();
    plain->activate();
    // Comparing the whole list proves three things at once: one call in total, withTarget as the
    // sender, and no call from activating the plain item.
    EXPECT_EQ(handler->senders, std::vector<Ref*>{withTarget});
    EXPECT_FALSE(plain->hasHandler());
}

TEST_F(BatchMenuItemTest, RefusedInputLeavesTheBatchAsItWas) {
    Sprite* shared = sprite(8, 8);
    Sprite* adopted = sprite(8, 8);
    scene->addChild(adopted);
    engine::Texture2D* otherTexture = new engine::Texture2D;
    const std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    otherTexture->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, 4, 4, {4, 4});
    Sprite* foreign = Sprite::createWithTexture(otherTexture);
    // The reference from new is dropped only after the sprite has been made; dropped earlier, it
    // would have been the last one and the texture would be gone.
    otherTexture->release();
    struct Case {
        std::string name;
        Node* normal;
        Node* selected;
        SpriteBatchNode* batch;
    };
    // Each row breaks one rule and is otherwise valid, so a refusal can be put down to the named
    // reason.
    const std::vector<Case> cases = {
        {"no normal image", nullptr, sprite(8, 8), batch},
        {"no selected image", sprite(8, 8), nullptr, batch},
        {"no batch", sprite(8, 8), sprite(8, 8), nullptr},
        {"one image twice", shared, shared, batch},
        {"selected image of another texture", sprite(8, 8), foreign, batch},
        {"normal image with a parent", adopted, sprite(8, 8), batch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BatchMenuItem::create(c.normal, c.selected, c.batch), nullptr);
        // All rows share one batch, and the count must stay at 4 even where the normal image alone
        // would be acceptable. With a foreign selected image, adding the normal one before
        // checking the other would leave 5 here.
        EXPECT_EQ(batch->getChildrenCount(), 4u);
    }
    EXPECT_EQ(adopted->getParent(), scene);
}

TEST_F(BatchMenuItemTest, ReplacedImagesLeaveTheBatch) {
    Sprite* normal = sprite(40, 30);
    BatchMenuItem* item = BatchMenuItem::create(normal, sprite(40, 30), batch);
    ASSERT_NE(item, nullptr);
    // The plain setter is the sprite item's: the new image becomes the item's child.
    Sprite* replacement = sprite(20, 10);
    item->setNormalImage(replacement);
    EXPECT_EQ(normal->getParent(), nullptr);
    // Four sprites plus two images made 6; the old normal image has left and its replacement went
    // to the item, so 5 remain.
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    EXPECT_EQ(replacement->getParent(), item);
    EXPECT_EQ(item->getContentSize(), Size(20.f, 10.f));
}

TEST_F(BatchMenuItemTest, PressTintColoursTheBatchSprites) {
    BatchMenuItem* item = BatchMenuItem::create(sprite(40, 30), sprite(40, 30), batch);
    ASSERT_NE(item, nullptr);
    ScrollMenu* menu = ScrollMenu::create(item);
    // With the menu at (0, 0) the item's position is also its scene position, so the touch at
    // (100, 100) lands on the item's centre.
    menu->setPosition(0.f, 0.f);
    item->setPosition(100.f, 100.f);
    scene->addChild(menu);
    touchDown(100.f, 100.f);
    // Tags 5 and 6 are the item's images, and pressing tints both although only the selected one
    // is showing.
    EXPECT_EQ(batch->getChildByTag(5)->getColor(), ScrollMenu::kPressTint);
    EXPECT_EQ(batch->getChildByTag(6)->getColor(), ScrollMenu::kPressTint);
    EXPECT_TRUE(batch->getChildByTag(6)->isVisible());
    touchUp(100.f, 100.f);
    EXPECT_EQ(batch->getChildByTag(5)->getColor(), ScrollMenu::kNoTint);
}

}  // namespace
}  // namespace widgets::test
