#pragma once
// The win animation as the main scene reaches it: the running animation, or null.

#include <vector>

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace game {
class CardSprite;
}

namespace screens {

class WinAnimation : public engine::Layer {
public:
    static WinAnimation* sharedInstance();

    using Factory = ScreenFactory<WinAnimation>;
    // A new animation layer (autoreleased), or null while no animation is installed.
    static WinAnimation* createLayer() { return Factory::make(); }
    // Animates the play layer's 52 cards; at its end calls randomAnimationWonCallFunc.
    virtual void getCards(const std::vector<game::CardSprite*>& deck) {}
    // Closes the won game on the play layer.
    void randomAnimationWonCallFunc();

protected:
    WinAnimation();
    ~WinAnimation() override;
};

}  // namespace screens
