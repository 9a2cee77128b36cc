// The pinwheels, the burst and the two ring shows of the win animation.

#include <algorithm>

#include "game/CardSprite.h"
#include "screens/WinAnimation.h"
#include "screens/WinAnimationSteps.h"

namespace screens {
namespace {

using namespace winsteps;

constexpr int kPinwheelGroup = 11;


struct Pinwheel {
    float dx, dy;  // multiples of A and B from the centre
    float sign;
};
constexpr Pinwheel kPinwheels[5] = {{-1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, 1}, {0, 0, 1}};

// One card of a ring show: anchor height, start angle, turn time, direction, pulse scale.
struct RingPlace {
    float anchorY, angle, turn, direction, pulse;
};

RingPlace ringPlace(int k, int n, float step, float e, bool counter) {
    const int r = (n - 2) / 2;
    if (k == n - 2 || k == n - 1) {
        return {0.5f, k == n - 1 ? 90.f : 0.f, counter ? 2.5f : 0.5f, 1.f, 0.95f * e};
    }
    if (k < r) return {-1.4f, k * step, counter ? 3.5f : 1.5f, 1.f, e};
    return {-0.5f, (k - r) * step, counter ? 3.f : 1.f, counter ? -1.f : 1.f, e};
}

}  // namespace

// Five pinwheels of 11 cards: the four corners and the centre.
void WinAnimation::cornerPinwheels(const Cards& cards) {
    if (cards.empty()) return;
    const float c = cards.back()->getBoundingBox().size.height;
    const float a = screenWidth / 2.f - 1.25f * c;
    const float b = screenHeight / 2.f - 1.25f * c;
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        const Pinwheel& wheel = kPinwheels[std::min(k / kPinwheelGroup, 4)];
        const engine::Vec2 point(screenWidth / 2.f + wheel.dx * a, screenHeight / 2.f + wheel.dy * b);
        cards[k]->runAction(sequence({wait(1.f), wait(0.22f * k), zOrder(2), engine::MoveTo::create(0.1f, point),
                                      anchor({0.5f, -0.1f}),
                                      forever(engine::RotateBy::create(1.8f, wheel.sign * 360.f))}));
    }
}

// The cards gather in the centre, wobble and fly off sideways, flipping as they grow.
void WinAnimation::flipBurst(const Cards& cards) {
    const int n = static_cast<int>(cards.size());
    const float h = static_cast<float>(hdFactor);
    const long halfWidth = std::max(1L, static_cast<long>(screenWidth / 2.f));
    const long height = std::max(1L, static_cast<long>(screenHeight));
    for (int k = 0; k < n; ++k) {
        const float dx = static_cast<float>(random48() % halfWidth) + 70.f * h;
        const float y = static_cast<float>(random48() % height);
        const bool left = (random48() & 1) == 1;
        const engine::Vec2 goal(left ? -1.2f * dx : screenWidth + 1.2f * dx, y);
        std::vector<engine::FiniteTimeAction*> wobble;
        for (float s : {1.2f, 0.9f, 1.2f, 0.9f, 1.2f, 0.9f, 1.f}) wobble.push_back(engine::ScaleTo::create(0.1f, s * e));
        std::vector<engine::FiniteTimeAction*> flips;
        for (float s : {1.2f, 1.4f, 1.8f, 1.8f, 2.2f, 2.2f, 2.6f, 2.6f}) {
            const bool edgeOn = flips.size() % 2 == 0;
            flips.push_back(engine::ScaleTo::create(0.3f, edgeOn ? 0.f : s * e, s * e));
        }
        cards[k]->runAction(sequence({wait(1.f), wait(0.05f * k), zOrder(1), zOrder(100 - k),
                                      engine::MoveTo::create(0.1f, centre()), wait((n - k) * 0.05f),
                                      sequence(wobble), wait(0.45f * k),
                                      engine::Spawn::create(engine::MoveTo::create(2.4f, goal), sequence(flips))}));
    }
}

// Two rings about the centre and two crossed cards in the middle; animation 4 turns them
// fast with compounding ScaleBy pulses, animation 5 turns the rings against each other.
// Answers the turn time of the last card.
float WinAnimation::rings(const Cards& cards, bool counter) {
    const int n = static_cast<int>(cards.size());
    const int r = (n - 2) / 2;
    const float step = r > 0 ? 360.f / static_cast<float>(r) : 0.f;
    float lastTurn = 0.f;
    for (int k = 0; k < n; ++k) {
        const RingPlace place = ringPlace(k, n, step, e, counter);
        lastTurn = place.turn;
        const float d = place.turn;
        engine::ActionInterval* turn = engine::RotateBy::create(d, place.direction * 360.f);
        std::vector<engine::FiniteTimeAction*> steps{
            wait(1.f), wait(0.1f * k), zOrder(1),
            engine::CallFuncN::create([place](engine::Node* node) {
                node->setAnchorPoint({0.5f, place.anchorY});
                node->setRotation(place.angle);
            }),
            engine::MoveTo::create(0.1f, centre())};
        if (counter) {
            const float first = place.direction > 0.f ? 0.95f : 1.05f;
            const float second = place.direction > 0.f ? 1.05f : 0.95f;
            steps.push_back(wait((n - k) * 0.1f));
            steps.push_back(wait(0.f));
            steps.push_back(forever(engine::Spawn::create(
                turn, engine::Sequence::create(engine::ScaleTo::create(d / 2.f, first * place.pulse),
                                               engine::ScaleTo::create(d / 2.f, second * place.pulse)))));
        } else {
            steps.push_back(wait((n - k) * 0.22f));
            steps.push_back(engine::ScaleBy::create(0.1f, 1.2f));
            steps.push_back(forever(engine::Spawn::create(
                turn, engine::Sequence::create(engine::ScaleBy::create(d / 2.f, 0.2f),
                                               engine::ScaleBy::create(d / 2.f, -0.2f)))));
        }
        cards[k]->runAction(sequence(steps));
    }
    return lastTurn;
}

}  // namespace screens
