// Undo and replay on the play layer. Both leave the save file and "UndoCounter" describing
// the position on the screen, so a restart resumes what the player sees.

#include <vector>

#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/GameEngine.h"
#include "game/model/Snapshot.h"
#include "widgets/CallbackAction.h"

namespace game {

namespace {

constexpr float kUndoFlight = 0.15f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

// --- undo --------------------------------------------------------------------------------

void GameEngine::pushUndoFkt() {
    const int n = undoDepth;
    if (dragActive || n <= 0) return;
    const std::vector<Card> now = decodeSnapshot(store_->snapshot(n));
    const std::vector<Card> before = decodeSnapshot(store_->snapshot(n - 1));
    for (const Card& moved : now) {
        if (moved.undoFlag != 1) continue;
        const Card* previous = nullptr;
        for (const Card& p : before)
            if (p.cardId == moved.cardId) previous = &p;
        if (!previous) continue;
        if (isFoundation(moved.column)) playHost().addPoints(pointsMode == 3 ? -5 : -10);
        restoreCard(*previous);
    }
    playHost().makeAMove();
    undoDepth = n - 1;
    // A selection kept by a tap names deck places, which the re-sort below gives to other
    // cards: the next touch picks afresh.
    selection.clear();
    calculateDeckOrder();
    store_->setDepth(undoDepth);
}

// Puts the card back on its pile and row of the previous snapshot, on the resting places of
// the layout in use (the snapshot may have been stored at another window size).
void GameEngine::restoreCard(const Card& previous) {
    Card* model = cardById(previous.cardId);
    CardSprite* card = spriteById(previous.cardId);
    if (!model || !card) return;
    if (cardBatch) cardBatch->reorderChild(card, 1);
    model->column = previous.column;
    model->row = previous.row;
    model->stack = previous.stack;
    const PlacePositions rest = restingPlaces(*model, places_, rowStepPoints());
    model->portraitPosition = rest.portrait;
    model->landscapePosition = rest.landscape;
    playHost().createSoundEffect("pushUndo");
    const Point& now = model->restingPlace(landscapeLayout);
    const engine::Vec2 goal(now.x, now.y);
    card->stopAllActions();
    model->actionCheck = 1;
    const int id = previous.cardId;
    card->runAction(engine::Sequence::create(engine::MoveTo::create(kUndoFlight, goal),
                                             widgets::NodeCallbackAction::create([this, id, goal](engine::Node* n) {
                                                 n->setPosition(goal);
                                                 if (Card* c = cardById(id)) {
                                                     c->position = {goal.x, goal.y};
                                                     c->actionCheck = 0;
                                                 }
                                             })));
}

// --- replay ------------------------------------------------------------------------------

void GameEngine::replayGame() {
    cancelPendingSteps();
    removeWinAnimation();
    dailyRound = settings().getInt("dailyChallengeRunde") != 0;
    renewReplayDeal();
    const int previousCells = freeCellCount;
    freeCellCount = dailyRound ? 4 : playableFreeCellsOrFour(settings().getInt("SettingSuits"));
    pointsMode = settings().getBool("SettingDarkenRow") ? 3 : 2;
    playHost().createSoundEffect("Delete");
    terminateHint();

    resetGameState();  // a drag under way belongs to the old deal
    firstHintPending = true;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);

    layOutFreeCellPlaces(previousCells);
    calculateCardSize();
    createDeck(true);
    sortDeck(false);
    saveCards();  // snapshot 0 in deal order, before the deck is sorted by pile and row
    calculateDeckOrder();
}

// Every step still pending from the old deal: the final callback of a run's route (an action
// of the layer), the finish poll and the idle timer. The cards' own flights, snaps and deal
// steps end with the cards when the new deck replaces them.
void GameEngine::cancelPendingSteps() {
    stopAllActions();
    unschedule(&GameEngine::finishCardDeckTimer);
    unschedule(&GameEngine::updateTimer);
    for (CardSprite* card : sprites_) card->stopAllActions();
}

// A daily deal is looked up again from the selected date; a lookup that fails keeps the
// deal the game was played with.
void GameEngine::renewReplayDeal() {
    const deals::Deal* renewed = nullptr;
    if (store_->fileExists()) {
        if (dailyRound) renewed = dealProvider->getGame(firstGame);
    } else if (firstGame) {
        renewed = dealProvider->getGame(true);
    } else if (dailyRound) {
        renewed = dealProvider->getGame(false);
    }
    if (renewed) fixedDeal = renewed;
}

// Stops the win animation and removes it, so its end never reaches the replayed game. It
// lies at z-order 2 of the layer (named or not), with the last bursts of the ended game.
void GameEngine::removeWinAnimation() {
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* node : children) {
        if (node->getLocalZOrder() != kWinAnimationZ && node->getNamed() != kWinAnimationName) continue;
        node->stopAllActions();
        removeChild(node, true);
    }
}

// The free-cell places for the count of the replayed game, and "TmpSettingSuits" with it.
void GameEngine::layOutFreeCellPlaces(int previousCount) {
    settings().setInt("TmpSettingSuits", freeCellCount);
    table_.freeCellCount = freeCellCount;
    if (freeCellCount == previousCount) return;
    for (int i = 1; i <= 4; ++i) {
        const int pile = kFirstFreeCell - 1 + i;
        CardSprite*& place = placeSprites_[pile];
        if (i > freeCellCount && place) {
            removeChild(place, true);
            place = nullptr;
        } else if (i <= freeCellCount && !place) {
            makePilePlace(pile, "emptyCard.png", "FreeCardStack%d", i);
        }
    }
    placePilePlaces();
}

}  // namespace game
