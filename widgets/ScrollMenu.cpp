/*
 * Tints the pressed item and shares its touch with a bound scroll layer, so a drag that starts on
 * a button can still move the page. onTouchBegan notes the start point, onTouchMoved sets moved_
 * once the finger has gone too far, and onTouchEnded reads that flag to choose between activating
 * the item and dropping the press. The later phases act only in the TrackingTouch state, which is
 * entered when a touch starts on an item.
 */
#include "widgets/ScrollMenu.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/scene/Touch.h"

namespace widgets {

using engine::MenuItem;
using engine::RefPtr;
using engine::Touch;

ScrollMenu* ScrollMenu::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::initAutoreleased(new ScrollMenu(), &ScrollMenu::initWithArray, items);
}

ScrollMenu* ScrollMenu::createAtOrigin(MenuItem* item) {
    ScrollMenu* menu = item ? createWithItem(item) : createWithArray({});
    if (menu) menu->setPosition(0.f, 0.f);
    return menu;
}

void ScrollMenu::setIsChildFromScrollView(engine::Layer* scrollLayer) {
    scrollLayer_ = scrollLayer;
    bound_ = true;
}

void ScrollMenu::tint(MenuItem* item, const engine::Color3B& color) {
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    if (!sprite || sprite->getIsNormalDarkMenu()) return;
    for (engine::Node* image : {sprite->getNormalImage(), sprite->getSelectedImage()}) {
        if (image) image->setColor(color);
    }
}

// The axes are tested separately: a travel of (12, 12) is still a press, while (16, 0) is a
// scroll.
bool ScrollMenu::travelledBeyondSlop(const engine::Vec2& location) const {
    return std::fabs(startPoint_.x - location.x) > kScrollSlop || std::fabs(startPoint_.y - location.y) > kScrollSlop;
}

// Each phase holds the scroll layer: an item's handler may tear the page down.

bool ScrollMenu::onTouchBegan(Touch* touch) {
    if (!acceptsTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    moved_ = false;
    if (bound_ && scrollLayer_) {
        RefPtr<engine::Layer> scroll(scrollLayer_);
        // The layer gets the touch before the item test, so it also hears of touches that hit no
        // item.
        scroll->onTouchBegan(touch);
        startPoint_ = touch->getLocation();
    }
    if (!item) return false;
    setState(State::TrackingTouch);
    selectItem(item);
    tint(item, kPressTint);
    return true;
}

void ScrollMenu::onTouchMoved(Touch* touch) {
    if (getState() != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    if (MenuItem* previous = getSelectedItem(); item != previous) {
        // Only the item left behind changes colour; one the finger slides onto is selected but not
        // darkened.
        if (previous) tint(previous, kNoTint);
        selectItem(item);
    }
    if (bound_ && scrollLayer_) {
        RefPtr<engine::Layer> scroll(scrollLayer_);
        scroll->onTouchMoved(touch);
        // The flag is not cleared by later moves, so coming back to the start point does not turn
        // a scroll into a press again.
        if (travelledBeyondSlop(touch->getLocation())) moved_ = true;
    }
}

void ScrollMenu::onTouchEnded(Touch* touch) {
    if (getState() != State::TrackingTouch) return;
    RefPtr<engine::Layer> scroll(bound_ ? scrollLayer_ : nullptr);
    const RefPtr<MenuItem> item = releaseSelectedItem();
    if (item) tint(item.get(), kNoTint);
    if (moved_) {
        moved_ = false;
    } else {
        activateItem(item.get());
    }
    if (scroll) scroll->onTouchEnded(touch);
}

void ScrollMenu::onTouchCancelled(Touch* touch) {
    if (getState() != State::TrackingTouch) return;
    releaseSelectedItem();  // the tint stays until the item's next release
    if (bound_ && scrollLayer_) {
        RefPtr<engine::Layer> scroll(scrollLayer_);
        scroll->onTouchEnded(touch);
    }
}

}  // namespace widgets
