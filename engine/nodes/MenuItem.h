#pragma once
// Menu items: nodes a Menu selects while a finger rests on them and activates when the
// finger lifts.
//
// MenuItem is the base: an enabled flag, a selected state and a handler that activation
// calls with the item as sender, either a target's member function or a callable. The
// target is not retained (it usually owns the menu, which owns the item); it must outlive
// the item or be replaced. While the handler runs, the item and the target are retained,
// so the handler may remove the item, its menu or the target from the scene, or replace
// its own handler. Every item also carries two free values for the screens.
//
// MenuItemSprite shows one of three images by state: normal, selected and disabled. By
// default an image given becomes the item's child; a subclass may keep its images
// elsewhere (in a sprite batch) by overriding attachImage and detachImage.
//
// MenuItemImage makes those images from image files or from sheet frame names.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// A member function of a Ref-derived class that handles an item's activation.
template <class U>
using MenuSelector = void (U::*)(Ref* sender);

template <class T, class U>
concept MenuTarget = std::derived_from<U, Ref> && std::derived_from<T, U>;

class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;

    // All autoreleased.
    static MenuItem* create();  // fires nothing until given a handler
    static MenuItem* create(Handler handler);
    template <class T, class U>
        requires MenuTarget<T, U>
    static MenuItem* create(T* target, MenuSelector<U> selector) {
        auto* item = new MenuItem();
        item->setTarget(target, selector);
        return initAutoreleased(item);
    }

    // Anchor (0.5, 0.5), enabled, not selected.
    bool init() override;

    // Replaces the handler: the target's member function, called with the item. A null
    // target or selector leaves the item without a handler.
    template <class T, class U>
        requires MenuTarget<T, U>
    void setTarget(T* target, MenuSelector<U> selector) {
        if (!target || !selector) {
            setHandler(nullptr, nullptr);
            return;
        }
        U* receiver = target;
        setHandler(receiver, [receiver, selector](Ref* sender) {
            RefPtr<U> keepAlive(receiver);
            (receiver->*selector)(sender);
        });
    }
    // Replaces the handler (and forgets the target).
    void setCallback(Handler handler) { setHandler(nullptr, std::move(handler)); }
    Ref* getTarget() const { return target_; }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    // Calls the handler with this item as sender when the item is enabled.
    virtual void activate();

    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The touch rectangle in the item's own space: the lower-left corner and the content
    // size.
    virtual Rect rect() const;

    std::string itemValue;  // free text for the screens; empty by default
    uint8_t itemFlag = 0;   // free flag for the screens; 0 by default

    // When set, menus never tint this item while it is pressed; off by default.
    void setIsNormalDarkMenu(bool dark) { normalDark_ = dark; }
    bool getIsNormalDarkMenu() const { return normalDark_; }

protected:
    MenuItem() = default;

private:
    void setHandler(Ref* target, Handler handler);

    Ref* target_ = nullptr;  // not retained
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
    bool normalDark_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    // All autoreleased. Any image may be null; the normal image gives the content size.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr);
    template <class T, class U>
        requires MenuTarget<T, U>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, T* target, MenuSelector<U> selector) {
        return create(normalImage, selectedImage, nullptr, target, selector);
    }
    template <class T, class U>
        requires MenuTarget<T, U>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage, T* target,
                                  MenuSelector<U> selector) {
        auto* item = new MenuItemSprite();
        item->setTarget(target, selector);
        return finishCreate(item, normalImage, selectedImage, disabledImage);
    }

    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage);

    // Each setter replaces the image of its slot: the new image is attached, the old one
    // detached with cleanup. Giving the image that already fills another slot of this
    // item, or an image that belongs to another node, is refused with a log line. A new
    // normal image gives the item its content size.
    void setNormalImage(Node* image) { setImage(ImageSlot::Normal, image); }
    void setSelectedImage(Node* image) { setImage(ImageSlot::Selected, image); }
    void setDisabledImage(Node* image) { setImage(ImageSlot::Disabled, image); }
    Node* getNormalImage() const { return normalImage_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabledImage_.get(); }

    // The image shown: selected and enabled shows the selected image, disabled the
    // disabled image, otherwise (or when that image is missing) the normal image.
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    enum class ImageSlot { Normal, Selected, Disabled };

    MenuItemSprite() = default;

    // Places a new image: by default as the item's child at z 0, anchored at (0, 0).
    // Returns false (with a log line) when the image cannot be placed.
    virtual bool attachImage(Node* image, ImageSlot slot);
    // Takes a replaced image away: by default removes it from the item with cleanup.
    virtual void detachImage(Node* image, ImageSlot slot);
    // Shows the image of the current state and hides the others.
    void updateImagesVisibility();

    template <class Item>
    static Item* finishCreate(Item* item, Node* normalImage, Node* selectedImage, Node* disabledImage) {
        if (!item->initWithImages(normalImage, selectedImage, disabledImage)) {
            item->release();
            return nullptr;
        }
        item->autorelease();
        return item;
    }

private:
    void setImage(ImageSlot slot, Node* image);
    RefPtr<Node>& imageIn(ImageSlot slot);
    bool fillsAnotherSlot(const Node* image, ImageSlot slot) const;
    Node* shownImage() const;

    RefPtr<Node> normalImage_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabledImage_;
};

class MenuItemImage : public MenuItemSprite {
public:
    // All autoreleased. An empty name gives no image for that slot; a file or frame that
    // cannot be loaded is logged and leaves its slot empty.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = {});
    template <class T, class U>
        requires MenuTarget<T, U>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                 MenuSelector<U> selector) {
        MenuItemImage* item = create(normalFile, selectedFile);
        if (item) item->setTarget(target, selector);
        return item;
    }

    static MenuItemImage* createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                               const std::string& disabledFrame = {});
    template <class T, class U>
        requires MenuTarget<T, U>
    static MenuItemImage* createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                               T* target, MenuSelector<U> selector) {
        MenuItemImage* item = createWithFrameNames(normalFrame, selectedFrame);
        if (item) item->setTarget(target, selector);
        return item;
    }

protected:
    MenuItemImage() = default;
};

}  // namespace engine
