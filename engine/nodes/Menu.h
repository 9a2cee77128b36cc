#pragma once
// A layer of menu items that tracks one touch at a time.
//
// The menu takes touches as a targeted, swallowing handler at priority -128 while it is
// running. A touch is claimed when the menu is waiting, enabled, and it and every ancestor
// are visible, and the touch lies on an item: the first visible, enabled item in child
// order whose own rectangle contains the touch after the item's full transform (rotated,
// mirrored and scaled parents included; a flattened item covers nothing). While tracking,
// the selection follows the finger from item to item; lifting the finger unselects the
// selected item and then activates it; a cancelled touch only unselects. Leaving the
// running scene while tracking unselects and forgets the item. An item removed from the
// menu while the finger is down is not activated.
//
// Subclasses may override the touch phases and itemForTouch, and build their own
// handling from the protected selection helpers.

#include <concepts>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

class Touch;

class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    enum class State { Waiting, TrackingTouch };

    // Autoreleased. Items are added at z 0, 1, 2, ... in the order given; a null item is
    // skipped with a log line. The menu fills the design size, its lower-left corner at
    // the screen's centre, so an item at (0, 0) shows in the middle.
    template <class... Items>
        requires(std::derived_from<Items, MenuItem> && ...)
    static Menu* create(Items*... items) {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;

protected:
    Menu() = default;

    // Whether a new touch may be claimed: waiting, enabled, the menu and all its
    // ancestors visible.
    bool acceptsTouches() const;
    // The item under the touch, or null.
    virtual MenuItem* itemForTouch(const Touch* touch) const;
    // Makes the item (or none) the selected one: the previous item is unselected, the new
    // one selected. Nothing happens when the item already is the selected one.
    void selectItem(MenuItem* item);
    // Forgets the selected item after unselecting it and returns to waiting; returns the
    // item, still alive.
    RefPtr<MenuItem> releaseSelectedItem();
    // Activates the item if it is still one of this menu's items; the menu stays alive
    // during the call.
    void activateItem(MenuItem* item);
    void setState(State state) { state_ = state; }

private:
    bool enabled_ = true;
    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
