/*
 * Holds an item's state and handler, and keeps the images of MenuItemSprite in step with that
 * state. State changes update the base flag first and then call updateImagesVisibility, which asks
 * shownImage for the one image to show. Image changes pass through setImage, which places the new
 * image before it takes the old one away.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// --- MenuItem ---------------------------------------------------------------------------

MenuItem* MenuItem::create() { return initAutoreleased(new MenuItem()); }

MenuItem* MenuItem::create(Handler handler) {
    auto* item = new MenuItem();
    // The handler can be set before init, because init resets only the anchor and the two state
    // flags.
    item->setCallback(std::move(handler));
    return initAutoreleased(item);
}

bool MenuItem::init() {
    setAnchorPoint({0.5f, 0.5f});
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::setHandler(Ref* target, Handler handler) {
    // Must read the handler before the next line moves it away. An empty handler also clears the
    // target, so no target is kept without a handler.
    target_ = handler ? target : nullptr;
    handler_ = std::move(handler);
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    RefPtr<MenuItem> keepAlive(this);
    const Handler handler = handler_;  // survives the handler replacing itself
    handler(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const { return {Vec2(), getContentSize()}; }

// --- MenuItemSprite ---------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage) {
    return finishCreate(new MenuItemSprite(), normalImage, selectedImage, disabledImage);
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage) {
    // Resets the flags before the images arrive, so their visibility is worked out for an enabled,
    // unselected item.
    if (!MenuItem::init()) return false;
    // A refused image does not make the init fail; its slot just stays as it was.
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    updateImagesVisibility();
    return true;
}

// Returns a reference to the member itself, so setImage can replace the slot's content through it.
RefPtr<Node>& MenuItemSprite::imageIn(ImageSlot slot) {
    switch (slot) {
        case ImageSlot::Selected: return selectedImage_;
        case ImageSlot::Disabled: return disabledImage_;
        case ImageSlot::Normal: break;
    }
    return normalImage_;
}

bool MenuItemSprite::fillsAnotherSlot(const Node* image, ImageSlot slot) const {
    return (slot != ImageSlot::Normal && image == normalImage_.get()) ||
           (slot != ImageSlot::Selected && image == selectedImage_.get()) ||
           (slot != ImageSlot::Disabled && image == disabledImage_.get());
}

void MenuItemSprite::setImage(ImageSlot slot, Node* image) {
    RefPtr<Node>& current = imageIn(slot);
    // Setting the same image again has to stop here: it already has a parent, so the default
    // attachImage would refuse it.
    if (image == current.get()) return;
    // The null test comes first because null equals the content of any empty slot; without it,
    // clearing one slot while another is empty would be refused.
    if (image && fillsAnotherSlot(image, slot)) {
        log("MenuItemSprite: the image already fills another slot of the item; refused");
        return;
    }
    // Attaching before the exchange means that a refused image leaves the slot and its old image
    // untouched.
    if (image && !attachImage(image, slot)) return;
    const RefPtr<Node> previous = std::exchange(current, RefPtr<Node>(image));
    if (previous) detachImage(previous.get(), slot);
    // Clearing the normal image keeps the last content size, and with it the touch rectangle.
    if (slot == ImageSlot::Normal && image) setContentSize(image->getContentSize());
    updateImagesVisibility();
}

bool MenuItemSprite::attachImage(Node* image, ImageSlot) {
    if (image->getParent()) {
        log("MenuItemSprite: the image belongs to another node; refused");
        return false;
    }
    addChild(image, 0);
    // Puts the image's lower-left corner at its position, in line with rect(), which starts at the
    // item's origin. The position is not changed, so an offset set by the caller stays.
    image->setAnchorPoint({0.f, 0.f});
    return true;
}

void MenuItemSprite::detachImage(Node* image, ImageSlot) { removeChild(image, true); }

Node* MenuItemSprite::shownImage() const {
    // A disabled item without a disabled image shows the normal one, even if it is still marked as
    // selected.
    if (!isEnabled() && disabledImage_) return disabledImage_.get();
    if (isEnabled() && isSelected() && selectedImage_) return selectedImage_.get();
    return normalImage_.get();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = shownImage();
    // If the shown image is null, the images that do exist are all hidden.
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The base call comes first because shownImage reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // Disabling leaves the selected flag alone, so an item enabled again while still selected goes
    // back to its selected image.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage ----------------------------------------------------------------------

namespace {

// An empty name never reaches Sprite::create, so an omitted image is not treated as a failed load.
Sprite* spriteFromFile(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

Sprite* spriteFromFrame(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile) {
    // Each slot gets a sprite from its own call, so the same file may be named for two slots
    // without sharing one node, which fillsAnotherSlot would refuse.
    return finishCreate(new MenuItemImage(), spriteFromFile(normalFile), spriteFromFile(selectedFile),
                        spriteFromFile(disabledFile));
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                                   const std::string& disabledFrame) {
    return finishCreate(new MenuItemImage(), spriteFromFrame(normalFrame), spriteFromFrame(selectedFrame),
                        spriteFromFrame(disabledFrame));
}

}  // namespace engine
