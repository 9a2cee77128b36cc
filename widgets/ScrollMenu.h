#pragma once
// The menu every screen uses: it darkens the images of the item a touch starts on, and it
// can be bound to a scroll view it lies in.
//
// Press tint: the normal and selected image of the pressed item get (200, 200, 200) and
// get (255, 255, 255) back when the item is released or the finger slides off it; items
// whose dark flag is set are never tinted. A cancelled touch leaves the tint in place
// until the item's next release.
//
// A bound menu passes every phase of its touches on to the scroll layer, a cancelled touch
// as an ended one (so a page moved by a cancelled touch still glides), and activates no
// item once the touch has travelled more than 15 points from its start on either axis.
// The scroll layer is not retained: the menu lies inside it.

#include <concepts>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"

namespace widgets {

class ScrollMenu : public engine::Menu {
public:
    // Travel beyond this many points on an axis turns a press into a scroll.
    static constexpr float kScrollSlop = 15.f;
    static constexpr engine::Color3B kPressTint{200, 200, 200};
    static constexpr engine::Color3B kNoTint{255, 255, 255};

    // Autoreleased, as Menu::create: items at z 0, 1, 2, ... in the order given.
    template <class... Items>
        requires(std::derived_from<Items, engine::MenuItem> && ...)
    static ScrollMenu* create(Items*... items) {
        return createWithArray({static_cast<engine::MenuItem*>(items)...});
    }
    static ScrollMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static ScrollMenu* createWithItem(engine::MenuItem* item) { return createWithArray({item}); }
    // A menu placed at (0, 0) of its parent, holding the item when one is given.
    static ScrollMenu* createAtOrigin(engine::MenuItem* item = nullptr);

    // Binds the menu to the scroll layer for good.
    void setIsChildFromScrollView(engine::Layer* scrollLayer);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    ScrollMenu() = default;

private:
    static void tint(engine::MenuItem* item, const engine::Color3B& color);
    bool travelledBeyondSlop(const engine::Vec2& location) const;

    bool moved_ = false;
    engine::Vec2 startPoint_;
    bool bound_ = false;
    engine::Layer* scrollLayer_ = nullptr;  // not retained
};

}  // namespace widgets
