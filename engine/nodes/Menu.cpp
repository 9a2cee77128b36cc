/*
 * Follows one touch through two states. onTouchBegan claims it and starts tracking, onTouchMoved
 * changes the selection, and the end, a cancel or onExit goes through releaseSelectedItem, which
 * returns the menu to Waiting. Activation comes after that, so a handler finds the menu already
 * free for a new touch.
 */
#include "engine/nodes/Menu.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {

// Whether the world point lies in the item's own rectangle. An item whose transform is
// singular (a scale of 0 on an axis) covers no area and contains nothing.
bool itemContains(const MenuItem& item, const Vec2& worldPoint) {
    // The point is taken back into the item's space: with a scale of 2 and an origin at x 100,
    // world x 130 becomes local x 15.
    const AffineTransform toWorld = item.nodeToWorldTransform();
    const float det = toWorld.determinant();
    if (det == 0.f || !std::isfinite(det)) return false;
    return item.rect().containsPoint(toWorld.inverted().apply(worldPoint));
}

}  // namespace

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return initAutoreleased(new Menu(), &Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance().getWinSize();
    setPosition(win.width / 2.f, win.height / 2.f);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled_ = true;
    state_ = State::Waiting;
    int z = 0;
    // A null item does not use up a z value: {a, null, b} puts a at 0 and b at 1.
    for (MenuItem* item : items) {
        if (!item) {
            log("Menu: null item skipped");
            continue;
        }
        addChild(item, z++);
    }
    return true;
}

// --- hit test and selection -------------------------------------------------------------

bool Menu::acceptsTouches() const {
    // While one touch is tracked, a second one is turned down here.
    if (state_ != State::Waiting || !enabled_) return false;
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 location = touch->getLocation();
    for (Node* child : getChildren()) {
        // Children that are not menu items are passed over, so decorations can share the menu.
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled() && itemContains(*item, location)) return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    if (item == selectedItem_.get()) return;
    // The member changes before the callbacks run, so they see the new selection; the local
    // reference keeps the old item alive through unselected().
    const RefPtr<MenuItem> previous = std::exchange(selectedItem_, RefPtr<MenuItem>(item));
    if (previous) previous->unselected();
    if (item) item->selected();
}

RefPtr<MenuItem> Menu::releaseSelectedItem() {
    RefPtr<MenuItem> item = std::exchange(selectedItem_, RefPtr<MenuItem>());
    state_ = State::Waiting;
    if (item) item->unselected();
    return item;
}

void Menu::activateItem(MenuItem* item) {
    // The item is null when the finger lifts away from the items.
    if (!item || item->getParent() != this) return;
    RefPtr<Menu> keepAlive(this);
    item->activate();
}

// --- touch phases -----------------------------------------------------------------------

bool Menu::onTouchBegan(Touch* touch) {
    if (!acceptsTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    // Off the items this passes null: the selection is cleared but tracking goes on, so sliding
    // back selects again.
    selectItem(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch*) {
    if (state_ != State::TrackingTouch) return;
    // The menu has let go of the item by now; this reference keeps it alive until activation is
    // done.
    const RefPtr<MenuItem> item = releaseSelectedItem();
    activateItem(item.get());
}

void Menu::onTouchCancelled(Touch*) {
    if (state_ != State::TrackingTouch) return;
    releaseSelectedItem();
}

void Menu::onExit() {
    // Without this the menu would stay in TrackingTouch, and acceptsTouches would refuse later
    // touches after it is entered again.
    if (state_ == State::TrackingTouch) releaseSelectedItem();
    Layer::onExit();
}

}  // namespace engine
