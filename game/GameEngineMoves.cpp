// The play layer's animated run moves: the model's plan of a run's route through the free
// cells and empty columns, turned into one delayed action sequence per step.

#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/GameEngine.h"
#include "game/model/MovePlanner.h"
#include "widgets/CallbackAction.h"

namespace game {

namespace {

engine::Vec2 vec(const Point& p) { return {p.x, p.y}; }

int freeCellPlacesOnTable(const GameEngine& layer) {
    int places = 0;
    for (int pile = kFirstFreeCell; pile <= kPileCount; ++pile)
        if (layer.pilePlace(pile)) places = pile - kFirstFreeCell + 1;
    return places;
}

}  // namespace

void GameEngine::calculateMoveAction(int sourceColumn) {
    if (selection.empty()) return;
    const MovePlan plan = planRunMove(table_, selection, sourceColumn, places_, rowStepPoints(), landscapeLayout,
                                      freeCellPlacesOnTable(*this));
    switch (plan.outcome) {
    case MovePlan::Outcome::SingleCard:
        scheduleRunStep(plan.steps.front(), true);
        break;
    case MovePlan::Outcome::Complete:
        for (const PlanStep& step : plan.steps) scheduleRunStep(step, false);
        runAction(engine::Sequence::create(engine::DelayTime::create(plan.finishTime),
                                           widgets::CallbackAction::create([this] { endRunMove(true); })));
        break;
    case MovePlan::Outcome::Fallback:
        endRunMove(false);
        break;
    }
}

// One step: after its delay the card comes to the front with "takeCard" and flies to the
// step's destination. A single card does so at once and clears its moving mark on arrival.
void GameEngine::scheduleRunStep(const PlanStep& step, bool single) {
    CardSprite* card = cardSprite(step.cardIndex);
    if (!card) return;
    auto* fly = engine::MoveTo::create(step.duration, vec(step.destination));
    if (single) {
        takeCardToFront(card);
        card->runAction(engine::Sequence::create(fly, clearMoveMark(card->cardId)));
        return;
    }
    auto* lift = widgets::NodeCallbackAction::create([this](engine::Node* n) { takeCardToFront(n); });
    card->runAction(engine::Sequence::create(engine::DelayTime::create(step.delay), lift, fly));
}

void GameEngine::takeCardToFront(engine::Node* card) {
    if (cardBatch && card->getParent() == cardBatch) cardBatch->reorderChild(card, 1);
    playHost().createSoundEffect("takeCard");
}

// The end of a run move: every card, in deck order, stops, comes to the front, loses its
// moving mark and stands on its resting place. After an animated plan the deck is in pile
// order by then, so the cards overlap correctly; without one (a plan that failed) the
// cards simply stand at their new places at once.
void GameEngine::endRunMove(bool animated) {
    for (size_t i = 0; i < sprites_.size(); ++i) {
        CardSprite* card = sprites_[i];
        Card& model = table_.deck[i];
        card->stopAllActions();
        if (animated && cardBatch) cardBatch->reorderChild(card, 1);
        model.actionCheck = 0;
        model.position = model.restingPlace(landscapeLayout);
        card->setPosition(vec(model.position));
    }
    calculateDeckOrder();
}

}  // namespace game
