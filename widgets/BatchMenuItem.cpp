/*
 * Creates the item in two steps, allocation and then initWithBatch(), and steers where the base
 * class puts its images. While placingInBatch_ is set, attachImage() sends them to the batch; at
 * other times it leaves them to MenuItemSprite. Removal goes by the image's actual parent instead.
 */
#include "widgets/BatchMenuItem.h"

#include "engine/base/Log.h"

namespace widgets {

using engine::Node;
using engine::SpriteBatchNode;

BatchMenuItem* BatchMenuItem::create(Node* normalImage, Node* selectedImage, SpriteBatchNode* batch) {
    return finishCreate(new BatchMenuItem(), normalImage, selectedImage, batch);
}

BatchMenuItem* BatchMenuItem::finishCreate(BatchMenuItem* item, Node* normalImage, Node* selectedImage,
                                           SpriteBatchNode* batch) {
    return engine::initAutoreleased(item, &BatchMenuItem::initWithBatch, normalImage, selectedImage, batch);
}

bool BatchMenuItem::initWithBatch(Node* normalImage, Node* selectedImage, SpriteBatchNode* batch) {
    if (!normalImage || !selectedImage || !batch) {
        engine::log("BatchMenuItem: a normal image, a selected image and a batch are needed; refused");
        return false;
    }
    // Both must be set before initWithImages(), which reaches attachImage() through the virtual
    // call.
    batch_ = batch;
    placingInBatch_ = true;
    const bool initialised = initWithImages(normalImage, selectedImage, nullptr);
    placingInBatch_ = false;
    // A refused image need not make the base initialisation fail, so the getters are compared as
    // well. One image may already lie in the batch by then.
    if (!initialised || getNormalImage() != normalImage || getSelectedImage() != selectedImage) {
        takeImagesOutOfBatch();  // an item that is not made leaves nothing behind
        return false;
    }
    return true;
}

bool BatchMenuItem::attachImage(Node* image, ImageSlot slot) {
    if (!placingInBatch_) return MenuItemSprite::attachImage(image, slot);
    if (image->getParent()) {
        engine::log("BatchMenuItem: the image belongs to another node; refused");
        return false;
    }
    const int tag = static_cast<int>(batch_->getChildrenCount()) + 1;
    batch_->addChild(image, 0, tag);
    // addChild() returns nothing, so the parent shows whether the image was accepted.
    if (image->getParent() != batch_) return false;  // the batch refused it and said why
    image->setAnchorPoint({0.f, 0.f});
    (slot == ImageSlot::Selected ? selectedImageTag_ : normalImageTag_) = tag;
    return true;
}

void BatchMenuItem::detachImage(Node* image, ImageSlot slot) {
    // Without the null test, an image with no parent would match an unset batch_.
    if (batch_ && image->getParent() == batch_) {
        batch_->removeChild(image, true);
    } else {
        MenuItemSprite::detachImage(image, slot);
    }
}

void BatchMenuItem::takeImagesOutOfBatch() {
    for (Node* image : {getNormalImage(), getSelectedImage()}) {
        if (image && image->getParent() == batch_) batch_->removeChild(image, true);
    }
}

}  // namespace widgets
