// The fan, the side stacks and the balloons of the win animation.

#include <algorithm>

#include "engine/actions/Bezier.h"
#include "game/CardSprite.h"
#include "screens/WinAnimation.h"
#include "screens/WinAnimationSteps.h"

namespace screens {
namespace {

using namespace winsteps;

// Both the length of the slot table and the size of a figure: balloons() divides its running count
// by this to find the figure and takes the remainder as the slot. Count 30 goes to figure 1, slot
// 9; of 52 cards, 10 are left for the bundle.
constexpr int kFigureSlots = 21;

// Slots of one balloon figure: a string and a round top.
constexpr engine::Vec2 kBalloonSlots[kFigureSlots] = {
    {0, -80},  {0, -60},  {0, -40},   {0, -20},  {0, 0},     {0, 20},   {20, 40},
    {-20, 40}, {40, 60},  {-40, 60},  {60, 80},  {-60, 80},  {70, 100}, {-70, 100},
    {60, 120}, {-60, 120}, {40, 140}, {-40, 140}, {20, 160}, {-20, 160}, {0, 180}};

// Comes back to its starting height after 1.7 s, so it can repeat without drifting. A negative dy
// dips first instead of rising.
engine::ActionInterval* bob(float dy) {
    return sequence({eased(engine::MoveBy::create(0.8f, {0.f, dy})), wait(0.05f),
                     eased(engine::MoveBy::create(0.8f, {0.f, -dy})), wait(0.05f)});
}

// Each pair is degrees and seconds, relative to the leg before. The degrees of a list that repeats
// must add up to 0, or the figure tilts further with every round.
engine::ActionInterval* sway(std::initializer_list<std::pair<float, float>> legs) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const auto& [degrees, seconds] : legs) steps.push_back(engine::RotateBy::create(seconds, degrees));
    return sequence(steps);
}

}  // namespace

// The cards gather low in the middle, open into a half-circle fan and wave through it.
void WinAnimation::fanWave(const Cards& cards) {
    const int n = static_cast<int>(cards.size());
    const float h = static_cast<float>(hdFactor);
    // The moment all cards leave the heap together. The last one lands just before it: with 52
    // cards at 3.875 s against 3.9 s.
    const float gather = 0.075f * n;
    const engine::Vec2 hinge(screenWidth / 2.f, 140.f * h);
    engine::ActionInterval* up = eased(engine::MoveBy::create(0.1f, {0.f, 15.f * h}));
    engine::ActionInterval* down = eased(engine::MoveBy::create(0.1f, {0.f, -15.f * h}));
    for (int k = 0; k < n; ++k) {
        game::CardSprite* card = cards[k];
        card->runAction(sequence({wait(0.075f * k), engine::MoveTo::create(0.05f, {screenWidth / 2.f, 100.f * h}),
                                  zOrder(1)}));
        const int i = n - 1 - k;  // 0 for the last card
        // Later cards turn further and for longer, at nearly the same speed: of 52 cards the first
        // turns 3.3 degrees in 0.05 s, the last 176.5 degrees in 2.6 s.
        const float swing = 180.f - 180.f / n - i * 180.f / (n + 1);
        const engine::Vec2 aside(screenWidth / 2.f - 2.f * e * card->getContentSize().height, hinge.y);
        card->setAnchorPoint({0.5f, 0.5f});
        card->runAction(sequence({wait(gather),
                                  engine::Spawn::create(engine::RotateTo::create(0.5f, -270.f),
                                                        engine::MoveTo::create(0.5f, aside)),
                                  engine::CallFuncN::create([hinge](engine::Node* node) {
                                      // An anchor of 2.5 lies two card heights from the middle,
                                      // which is how far the card was moved aside, so changing
                                      // anchor and position together shows no jump. From here on a
                                      // rotation swings the card about the hinge.
                                      node->setAnchorPoint({0.5f, 2.5f});
                                      node->setPosition(hinge);
                                  }),
                                  engine::RotateBy::create(0.05f * n - 0.05f * i, swing)}));
        // The first lift travels from card 0 to the last, the second one back. The parts that
        // depend on k cancel out, so a round lasts 0.1n + 3.1 s for every card (8.3 s with 52) and
        // the wave stays in step.
        engine::ActionInterval* wave =
            sequence({wait(0.05f * k), up->clone(), wait(0.25f), down->clone(), wait(0.1f), wait(2.f * 0.05f * (n - k)),
                      up->clone(), wait(0.25f), down->clone(), wait(0.1f), wait(0.05f * k), wait(2.f)});
        // Starts 1.5 s after the last card has swung into its place in the fan.
        card->runAction(sequence({wait(0.05f * n + gather + 2.f), forever(wave)}));
    }
}

// A stack that bobs at the bottom left, one at the top right, and the middle half orbiting.
void WinAnimation::sideStacks(const Cards& cards) {
    const int n = static_cast<int>(cards.size());
    const int q = n / 4;
    const float h = static_cast<float>(hdFactor);
    float t = 0.f;
    float o = 0.f;
    for (int k = 0; k < n; ++k) {
        game::CardSprite* card = cards[k];
        const engine::Size content = card->getContentSize();
        const float cw = e * content.width;
        const float ch = e * content.height;
        if (k == q || k == 3 * q) o = 0.f;
        if (k < q || k >= 3 * q) {
            const bool left = k < q;
            const engine::Vec2 place = left ? engine::Vec2(50.f * h, ch + 10.f * h + o * h)
                                            : engine::Vec2(screenWidth - 50.f * h, screenHeight - ch + 15.f * h - o * h);
            // The two waits add up to the same time for all cards of a stack, so it bobs as one:
            // with 52 cards the left stack after about 3.95 s, the right one after about 2 s.
            card->runAction(sequence({wait(t), engine::MoveTo::create(0.05f, place), zOrder(1),
                                      wait((n - k) * 0.075f), forever(bob(left ? 30.f * h : -30.f * h))}));
            t += 0.075f;
        } else {
            auto leg = [](float seconds, engine::Vec2 to, float degrees) {
                return engine::Spawn::create(eased(engine::MoveTo::create(seconds, to)),
                                             engine::RotateBy::create(seconds, degrees));
            };
            // A round turns the card by 1080 degrees, three full turns, so the 10 degree steps
            // between neighbours set before it last through every round.
            engine::ActionInterval* orbit = sequence(
                {leg(1.f, {screenWidth - 50.f * h - cw, screenHeight - ch}, 360.f),
                 leg(0.5f, {screenWidth / 2.f + 70.f * h, screenHeight - 0.5f * ch + 20.f * h}, 180.f),
                 leg(1.f, {50.f * h + cw, ch + 80.f * h}, 360.f), leg(0.5f, {100.f * h + cw, ch - 20.f * h}, 180.f)});
            // The wait is the time both stacks need to be dealt, 1.95 s with 52 cards, so the
            // middle cards move once the stacks are complete.
            card->runAction(sequence({wait(0.5f * n * 0.075f), engine::MoveTo::create(0.05f, centre()), zOrder(1),
                                      engine::RotateBy::create(0.1f, 10.f * (k - q)), forever(orbit)}));
        }
        o += 5.f;
    }
}

// Two balloon figures of 21 cards and a bundle of the rest, each in a node of its own that
// sways or flies; the cards leave the play layer's batch for those nodes.
void WinAnimation::balloons(const Cards& cards) {
    const int n = static_cast<int>(cards.size());
    const float h = static_cast<float>(hdFactor);
    engine::Node* figures[2] = {engine::Node::create(), engine::Node::create()};
    engine::Node* bundle = engine::Node::create();
    for (engine::Node* node : {figures[0], figures[1], bundle}) {
        addChild(node, 1);
        balloonNodes.push_back(node);
    }
    float d = 0.f;
    int taken = 0;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it, ++taken) {
        game::CardSprite* card = *it;
        // Holds the card while it has no parent, between leaving the batch and joining its new
        // node.
        const engine::RefPtr<game::CardSprite> kept(card);
        card->setScale(e);
        card->setAnchorPoint({0.5f, 0.5f});
        card->removeFromParentAndCleanup(false);
        if (taken == kFigureSlots) d += 2.f;
        if (taken == 2 * kFigureSlots) d += 4.f;
        if (taken < 2 * kFigureSlots) {
            const engine::Vec2 slot = kBalloonSlots[taken % kFigureSlots];
            figures[taken / kFigureSlots]->addChild(card, 1);
            const engine::Vec2 goal(screenWidth / 2.f + slot.x * h, screenHeight / 2.f + slot.y * h);
            card->runAction(engine::Sequence::create(wait(d), engine::MoveTo::create(1.f, goal)));
        } else {
            const int i = taken - 2 * kFigureSlots;
            bundle->addChild(card, 1);
            card->runAction(engine::Sequence::create(
                wait(d), engine::Spawn::create(engine::RotateBy::create(1.f, 25.f * i),
                                               engine::MoveTo::create(1.f, centre()))));
        }
        d += 0.1f;
    }
    // These times must match the pauses added to d above. With 52 cards a1 and a2 are 4.1 s and a3
    // is 3 s: the first figure moves aside at 4.1 s, just as cards start for the second, which
    // moves at 8.2 s. The bundle's last card arrives at 12.1 s, and at 12.2 s both figures begin
    // to sway and the bundle sets off.
    const float a1 = 0.1f * kFigureSlots + 2.f;
    const float a2 = a1;
    const float a3 = 0.1f * static_cast<float>(std::max(n - 2 * kFigureSlots, 0)) + 2.f;
    figures[0]->runAction(sequence({wait(a1), engine::MoveBy::create(1.f, {-100.f * h, -40.f * h}), wait(a2 + a3),
                                    forever(sway({{-10, 0.6f}, {10, 0.5f}, {-12, 0.4f}, {12, 0.6f}, {-8, 0.5f},
                                                  {8, 0.4f}}))}));
    figures[1]->runAction(sequence({wait(a1 + a2), engine::MoveBy::create(1.f, {120.f * h, -10.f * h}), wait(a3),
                                    forever(sway({{15, 0.6f}, {-15, 0.6f}, {12, 0.4f}, {-12, 0.5f}, {10, 0.4f},
                                                  {-10, 0.5f}}))}));
    auto curve = [h](float seconds, engine::Vec2 end, engine::Vec2 control) {
        return engine::BezierBy::create(seconds, {{0.f, 0.f}, {control.x * h, control.y * h}, {end.x * h, end.y * h}});
    };
    // The four end offsets add up to zero, so each 2.35 s round finishes where it began and the
    // bundle does not wander off.
    engine::ActionInterval* flight =
        sequence({curve(0.7f, {-260, 75}, {-150, 250}), curve(0.5f, {260, -75}, {75, 200}),
                  curve(0.6f, {-260, 25}, {-250, 225}), curve(0.55f, {260, -25}, {125, 150})});
    bundle->runAction(sequence({wait(a3 + a1 + a2 + 1.f), engine::MoveBy::create(0.5f, {150.f * h, 30.f * h}),
                                forever(flight)}));
}

}  // namespace screens
