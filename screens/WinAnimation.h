#pragma once
// The card show after a won game: one layer over the play layer (its child at z-order 2)
// that animates the play layer's own 52 card sprites in one of 13 choreographies and, after
// the choreography's time, closes the won game on the play layer (GameEngine::GewonnenPopup).
// The first win ever always shows the bouncing cascade (number 3).
//
// Everything runs on engine actions and one repeating timer (the bouncing trails of 3 and 6).
// The cards stay the play layer's; the layer retains them in winCards, and the balloons (13)
// move them into nodes of their own. Removing the layer with clean-up, or cancel(), stops
// every action and timer and puts each card back into the play layer's card batch.
//
// In the comments W and H are the frame the show is laid out in, h the HD factor, n the
// number of cards in the work list and e the scale every card is given first.
//
// Tests may install another maker through Factory; createLayer then makes that instead (an
// installed maker answering null means no animation: the won game closes at once).

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine

namespace game {
class CardSprite;
}

namespace screens {

class WinAnimation : public engine::Layer {
public:
    using Factory = ScreenFactory<WinAnimation>;
    using Cards = std::vector<game::CardSprite*>;

    // A new, initialised layer (autoreleased), or null when its init fails.
    static WinAnimation* createLayer();
    // The live layer, or null.
    static WinAnimation* sharedInstance();

    static constexpr int kAnimationCount = 13;
    static constexpr int kFirstWinAnimation = 3;
    static constexpr float kOpenEnd = 1000.f;  // T of the endless shows

    bool init() override;
    // Starts the whole show on the play layer's deck, in the play layer's order. Called once,
    // right after the layer was added to the play layer.
    virtual void getCards(const Cards& deck);
    // The bounce timer of animations 3 and 6, every 1/60 s once their cards have gathered.
    void updateBounceTimer(float dt);
    // The end of the show: closes the won game on the play layer.
    virtual void randomAnimationWonCallFunc();
    // Stops the timer and every action of the show, puts every card back into the play
    // layer's card batch and removes the layer from its parent.
    void cancel();
    void cleanup() override;

    // The show chosen by getCards (1-13), 0 before.
    int animation() const { return chosen; }
    // T of the show for a work list of n cards; `lastTurn` is the turn time of animation 4's
    // last card.
    static float endDelay(int animation, int n, float lastTurn);

    float screenHeight = 0.f;
    float screenWidth = 0.f;
    int hdFactor = 1;
    std::vector<engine::RefPtr<game::CardSprite>> winCards;
    float bounceX = 0.f, bounceY = 0.f;
    float bounceSpeedX = 0.f, bounceSpeedY = 0.f;
    float bounceTicks = 0.f;
    float bounceRotation = 0.f;
    float bounceRotationDirection = 0.f;
    int bounceRightward = 0;
    int bounceCardIndex = 0;
    bool spinningTrail = false;

protected:
    WinAnimation() = default;
    ~WinAnimation() override;
    // The show of this win: 3 on the first win ever (marking the store), else a random one.
    virtual int chooseAnimation();

private:
    // getCards steps
    static Cards shuffled(const Cards& deck);
    float runAnimation(int number, const Cards& work, const Cards& deck);

    // 3 and 6 (WinAnimation.cpp)
    void bounceCascade(const Cards& cards, bool spinning);
    void startBounceCascade();
    void startSpinningBounceCascade();
    void startTrails(bool spinning);
    void startFlight(game::CardSprite* card);
    float showTrailImage(game::CardSprite* card);
    void stepFlight(float imageHeight);

    // 1, 2, 4, 5 (WinAnimationRings.cpp)
    void cornerPinwheels(const Cards& cards);
    void flipBurst(const Cards& cards);
    float rings(const Cards& cards, bool counter);

    // 7-10 (WinAnimationShapes.cpp)
    void suitShape(const Cards& cards, int number);
    void heartbeatPulse(game::CardSprite* card, int outline);
    void fallingCard(game::CardSprite* card, int outline);

    // 11-13 (WinAnimationFans.cpp)
    void fanWave(const Cards& cards);
    void sideStacks(const Cards& cards);
    void balloons(const Cards& cards);

    void restoreCards();
    engine::Vec2 centre() const { return {screenWidth / 2.f, screenHeight / 2.f}; }

    float e = 1.f;
    int chosen = 0;
    bool cancelled = false;
    engine::RefPtr<engine::SpriteBatchNode> cardBatch;  // where the cards came from
    std::vector<engine::Node*> balloonNodes;             // children of the layer
};

}  // namespace screens
