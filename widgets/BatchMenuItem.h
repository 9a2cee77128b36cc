#pragma once
// A sprite menu item whose normal and selected images are sprites of a sprite batch, so
// that many items draw in one batch.
//
// At creation each image is added to the batch at z 0 with the batch's child count + 1 as
// its tag (kept here as the normal- and selected-image tags, by which callers find the
// images in the batch) and anchored at (0, 0); the item takes the normal image's size. The
// batch owns the images and is not retained. Since the images are not the item's
// children, the creator places, scales, hides and shows them together with the item.
//
// The plain image setters stay those of MenuItemSprite: a sprite given to them becomes the
// item's child. A replaced image is removed from wherever it lies, the batch included.

#include <concepts>

#include "engine/nodes/MenuItem.h"
#include "engine/nodes/SpriteBatchNode.h"

namespace widgets {

class BatchMenuItem : public engine::MenuItemSprite {
public:
    // Autoreleased; null (with a log line) unless both images and the batch are given and
    // the batch accepts both images. The first form fires nothing until given a handler.
    static BatchMenuItem* create(engine::Node* normalImage, engine::Node* selectedImage,
                                 engine::SpriteBatchNode* batch);
    template <class T, class U>
        requires engine::MenuTarget<T, U>
    static BatchMenuItem* create(engine::Node* normalImage, engine::Node* selectedImage, T* target,
                                 engine::MenuSelector<U> selector, engine::SpriteBatchNode* batch) {
        auto* item = new BatchMenuItem();
        item->setTarget(target, selector);
        return finishCreate(item, normalImage, selectedImage, batch);
    }

    engine::SpriteBatchNode* getBatch() const { return batch_; }
    int getNormalImageTag() const { return normalImageTag_; }
    int getSelectedImageTag() const { return selectedImageTag_; }

protected:
    BatchMenuItem() = default;

    bool attachImage(engine::Node* image, ImageSlot slot) override;
    void detachImage(engine::Node* image, ImageSlot slot) override;

private:
    static BatchMenuItem* finishCreate(BatchMenuItem* item, engine::Node* normalImage, engine::Node* selectedImage,
                                       engine::SpriteBatchNode* batch);
    bool initWithBatch(engine::Node* normalImage, engine::Node* selectedImage, engine::SpriteBatchNode* batch);
    void takeImagesOutOfBatch();

    engine::SpriteBatchNode* batch_ = nullptr;  // not retained
    int normalImageTag_ = engine::kInvalidTag;
    int selectedImageTag_ = engine::kInvalidTag;
    bool placingInBatch_ = false;  // set while creation places the images
};

}  // namespace widgets
