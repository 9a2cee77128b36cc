// The suit-shape shows of the win animation: an outline that beats like a heart while the
// remaining cards rain down the screen.

#include <algorithm>
#include <span>

#include "engine/actions/Instant.h"
#include "game/CardSprite.h"
#include "screens/WinAnimation.h"
#include "screens/WinAnimationSteps.h"

namespace screens {
namespace {

using namespace winsteps;


// An offset from the screen's centre before the HD factor is applied. x is never negative, because
// suitShape makes the left half by mirroring.
struct ShapePoint {
    float x, y;
};

// The right half of each outline, top to bottom.
constexpr ShapePoint kHeart[] = {{0, 10},     {20, 35},    {40, 49},    {60, 54},    {80, 57},    {100, 54},
                                 {120, 43},   {140, 25},   {155, -10},  {160, -48},  {150, -77},  {130, -114},
                                 {110, -139}, {90, -160},  {60, -180},  {35, -190},  {15, -204},  {0, -225}};
// Each outline begins and ends at x = 0, and suitShape relies on that: it does not mirror those
// two points.
constexpr ShapePoint kDiamond[] = {{0, 120},   {20, 100},  {40, 80},   {60, 60},   {80, 40},
                                   {100, 20},  {120, 0},   {100, -20}, {80, -40},  {60, -60},
                                   {40, -80},  {20, -100}, {0, -120}};
constexpr ShapePoint kSpade[] = {{0, 124},   {20, 104},  {40, 84},   {60, 64},   {80, 44},   {100, 24},  {120, 0},
                                 {124, -20}, {120, -40}, {100, -66}, {80, -82},  {60, -88},  {40, -80},  {20, -66},
                                 {15, -80},  {30, -100}, {40, -120}, {20, -120}, {0, -120}};
constexpr ShapePoint kClub[] = {{0, 142},   {20, 138},  {40, 128},  {50, 119},  {60, 106},  {65, 92},
                                {60, 78},   {50, 62},   {68, 46},   {90, 36},   {110, 22},  {120, 0},
                                {124, -20}, {120, -40}, {100, -66}, {80, -82},  {60, -88},  {40, -80},
                                {20, -66},  {15, -80},  {30, -100}, {40, -120}, {20, -120}, {0, -120}};

std::span<const ShapePoint> shapeOf(int animation) {
    switch (animation) {
        case 7: return kHeart;
        case 8: return kDiamond;
        case 9: return kSpade;
        default: return kClub;
    }
}

// One beat of 0.5 s: up to 1.2 e, down to 0.8 e, back to e, then a rest. The scales are absolute,
// so repeated beats cannot drift.
engine::FiniteTimeAction* beat(float e) {
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f * e), engine::ScaleTo::create(0.1f, 0.8f * e),
                                    engine::ScaleTo::create(0.1f, e), wait(0.2f));
}

}  // namespace

void WinAnimation::suitShape(const Cards& cards, int number) {
    const std::span<const ShapePoint> shape = shapeOf(number);
    const int points = static_cast<int>(shape.size());
    // Both halves less the first and last point, which lie on the axis: the 13 points of the
    // diamond make 24 places.
    const int outline = 2 * points - 2;
    const float h = static_cast<float>(hdFactor);
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        game::CardSprite* card = cards[k];
        card->setAnchorPoint({0.5f, 0.5f});
        card->setLocalZOrder(1);
        if (k >= outline) {
            card->setVisible(false);
        } else {
            // Down the right side, then up the mirrored left side short of the first point.
            const bool right = k < points;
            // For the diamond k = 13 gives index 11, the point just above the bottom tip, and k =
            // 23 gives index 1, just below the top tip.
            const ShapePoint& p = shape[right ? k : points - 2 - (k - points)];
            const float side = right ? 1.f : -1.f;
            // The heart's table reaches from 57 down to -225, well below the centre, so that shape
            // alone is raised.
            const float lift = number == 7 ? 1.5f * card->getBoundingBox().size.height : 0.f;
            const engine::Vec2 goal(screenWidth / 2.f + side * p.x * h, screenHeight / 2.f + p.y * h + lift);
            // Card k sets off at 0.1 k s and flies for 0.1 s, so the last outline card lands at
            // 0.1 * outline, 2.4 s for the diamond. heartbeatPulse and fallingCard time their
            // start by it.
            card->runAction(engine::Sequence::create(wait(0.1f * k), engine::MoveTo::create(0.1f, goal)));
        }
        if (k <= outline) {
            heartbeatPulse(card, outline);
        } else {
            fallingCard(card, outline);
        }
    }
}

// All outline cards start beating together, 0.1 s after the last of them arrived.
void WinAnimation::heartbeatPulse(game::CardSprite* card, int outline) {
    engine::ActionInterval* pulse =
        sequence({beat(e), beat(e), wait(0.4f), beat(e), beat(e), wait(3.f)});
    // Order 2 lifts the beating card above order 1, which falling cards keep.
    card->runAction(sequence({zOrder(2), wait(0.1f + 0.1f * outline), forever(pulse)}));
}

// A card that keeps falling from above the top edge, each fall with its own pause, time,
// turn and size for good.
void WinAnimation::fallingCard(game::CardSprite* card, int outline) {
    // At least 1, as the modulo below would divide by zero on a width under 1.
    const long widthRange = std::max(1L, static_cast<long>(screenWidth));
    const float x = static_cast<float>(random48() % widthRange);
    const float turn = static_cast<float>(random48() % 6) * 180.f + 180.f;
    const float fall = static_cast<float>(random48() % 8 + 6);
    const float divisor = static_cast<float>(random48() % 3 + 2);
    // A local copy: naming the member inside the lambdas would capture this instead of the value.
    const float e0 = e;
    const float top = screenHeight;
    card->runAction(sequence({wait(1.f + 0.1f * outline), engine::CallFuncN::create([=](engine::Node* node) {
        const float pause = static_cast<float>(random48() % 6 + 1);
        const float c = node->getBoundingBox().size.height;
        const float small = node->getContentSize().height * e0 / divisor;
        // The card waits out its pause above the top edge and sinks until it is three heights
        // below the bottom; Show matters in the first round, as suitShape hid the card.
        engine::ActionInterval* once = sequence(
            {zOrder(1), engine::CallFuncN::create([=](engine::Node* n) { n->setScale(e0 / divisor); }),
             engine::Place::create({x, top + 3.f * small}), wait(pause), engine::Show::create(),
             engine::Spawn::create(engine::RotateBy::create(fall, turn), engine::MoveTo::create(fall, {x, -3.f * c}))});
        node->runAction(engine::RepeatForever::create(once));
    })}));
}

}  // namespace screens
