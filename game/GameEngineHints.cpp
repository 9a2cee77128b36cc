// The play layer's hint and idle timer: the model finds the move on its own list of cards,
// the layer shows it with card copies, empty-place highlights or a message. Everything a
// hint adds is named "HintEffect", so ending the hint removes all of it at once.

#include <vector>

#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/GameEngine.h"
#include "game/model/HintSearch.h"
#include "widgets/CallbackAction.h"

namespace game {

namespace {

// Turns the result of a search into short-lived nodes that fade out and remove themselves. The
// hint button or the idle timer leads to showHint, which asks findHint and passes the answer to
// the matching show method. pulseHint, set before showHint runs, selects pulsing in place instead
// of a flight. hintParts counts the nodes started; each one's last step calls hintPartEnded, and
// at zero hintShowing falls, which lets the next hint begin. terminateHint cuts this short and
// resets the same state.
constexpr const char* kHintName = "HintEffect";
constexpr float kGrowFactor = 1.09f;
// A flown copy therefore lives 0.2 + 0.65 + 0.2 = 1.05 s, and a message 0.2 + 1.0 + 0.2 = 1.4 s.
constexpr float kStep = 0.2f;        // grow, hold, shrink and fades
constexpr float kFlight = 0.65f;     // a copy's flight to its landing point
constexpr float kMessageHold = 1.0f;
constexpr int kFirstAutoHint = 16;   // idle seconds before the automatic hint
constexpr int kIdleRestart = 20;     // idle seconds at which the count starts again

using engine::FiniteTimeAction;

// The sequence runs on the copy, so its glow is driven through a TargetedAction. Without a glow, a
// delay of the same length keeps the timing unchanged.
FiniteTimeAction* onGlow(engine::Node* glow, FiniteTimeAction* action) {
    if (glow) return engine::TargetedAction::create(glow, action);
    return engine::DelayTime::create(action->getDuration());
}

// Grow to the hint size while the glow fades in.
FiniteTimeAction* grow(engine::Node* glow, float scale) {
    return engine::Spawn::create(engine::ScaleTo::create(kStep, scale * kGrowFactor),
                                 onGlow(glow, engine::FadeIn::create(kStep)));
}

// Shrink back while the glow and the node fade out.
FiniteTimeAction* shrinkAway(engine::Node* glow, float scale) {
    return engine::Spawn::create(engine::ScaleTo::create(kStep, scale), onGlow(glow, engine::FadeOut::create(kStep)),
                                 engine::FadeOut::create(kStep));
}

// Three pulses in place, 1.8 s, with the node shown afresh between two of them.
std::vector<FiniteTimeAction*> pulses(engine::Node* node, engine::Node* glow, float scale) {
    std::vector<FiniteTimeAction*> steps;
    for (int pulse = 0; pulse < 3; ++pulse) {
        if (pulse > 0) {
            // shrinkAway leaves the node at opacity 0 and grow does not raise it again, so without
            // this reset the second and third pulses would be invisible.
            steps.push_back(widgets::CallbackAction::create([node, glow, scale] {
                node->setOpacity(255);
                node->setScale(scale);
                if (glow) glow->setOpacity(0);
            }));
        }
        steps.push_back(grow(glow, scale));
        steps.push_back(engine::DelayTime::create(kStep));
        steps.push_back(shrinkAway(glow, scale));
    }
    return steps;
}

// As a child the glow moves, scales and goes away with its owner. Its position is in the owner's
// own coordinates, hence half the content size for the middle. A null result is allowed: onGlow
// handles it.
engine::Sprite* addGlow(engine::Sprite* owner, const char* frame) {
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(frame);
    if (!glow) return nullptr;
    glow->setAnchorPoint({0.5f, 0.5f});
    glow->setOpacity(0);
    const engine::Size& size = owner->getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    owner->addChild(glow, -1);
    return glow;
}

engine::Sprite* copyOf(engine::Sprite* card) {
    engine::SpriteFrame* shown = card->getDisplayFrame();
    return shown ? engine::Sprite::createWithSpriteFrame(shown) : nullptr;
}

}  // namespace

// --- the hint button and the search -------------------------------------------------------

void GameEngine::pushShowHintFunc() {
    idleSeconds = 0;
    if (engine::SettingsStore::shared().getBool("SettingExpandetHint")) {
        pulseHint = false;  // a hint still showing is left to run
    } else {
        // Must come before pulseHint is set, because terminateHint clears that flag. It also
        // lowers hintShowing, without which showHint would return at once.
        terminateHint();
        pulseHint = true;
    }
    showHint();
}

void GameEngine::showHint() {
    if (dragActive || hintShowing) return;
    hintShowing = true;
    probeResult.reset();
    hintSelection.clear();
    hintParts = 0;
    const Hint hint = findHint(table_);
    switch (hint.kind) {
    case Hint::Kind::Move:
        showHintMove(hint.selection, hint.target);
        break;
    case Hint::Kind::EmptyPlaces:
        showEmptyPlaces(hint.places);
        break;
    case Hint::Kind::NoMoves:
        showHintMessage("noMoves", 20.0f * static_cast<float>(hdFactor));
        break;
    }
    // The show methods count their parts before returning. At zero no end callback will ever come,
    // so the flag has to be lowered here or later hints would stay blocked. This can happen just
    // for a move, since the other two kinds add a message.
    if (hintParts == 0) {
        hintShowing = false;  // nothing could be shown
        hintSelection.clear();
    }
}

// --- showing a move ----------------------------------------------------------------------

void GameEngine::showHintMove(const Selection& cards, const Target& target) {
    // recordWin reads this flag when the game is won.
    hintUsed = true;
    probeResult = target;
    hintSelection = cards;
    engine::Node* landing = target.cardIndex >= 0 ? static_cast<engine::Node*>(cardSprite(target.cardIndex))
                                                  : static_cast<engine::Node*>(pilePlace(target.pile));
    if (!cardBatch || !landing) return;
    const engine::Vec2 onto = landing->getPosition();
    // On a tableau card the run fans out below it; for other targets the lowering is 0 and all
    // copies fly to the same point.
    const float lowering = target.kind == Target::Kind::TableauCard ? rowStepPoints() : 0.0f;
    const float scale = currentCardScale();
    for (size_t k = 0; k < cards.size(); ++k) {
        CardSprite* card = cardSprite(cards[k]);
        engine::Sprite* copy = card ? copyOf(card) : nullptr;
        if (!copy) continue;
        copy->setNamed(kHintName);
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setPosition(card->getPosition());
        // Starts at the grown size already, so the first grow step changes the glow alone; later
        // pulses start from the plain scale.
        copy->setScale(scale * kGrowFactor);
        cardBatch->addChild(copy, 1);
        if (copy->getParent() != cardBatch) continue;  // refused by the batch
        engine::Sprite* glow = addGlow(copy, "Hinteffect.png");
        std::vector<FiniteTimeAction*> steps;
        if (pulseHint) {
            steps = pulses(copy, glow, scale);
        } else {
            // With the target card at y 300 and a row step of 20, three cards land at 280, 260 and
            // 240.
            const engine::Vec2 point(onto.x, onto.y - static_cast<float>(k + 1) * lowering);
            steps = {grow(glow, scale), engine::MoveTo::create(kFlight, point), shrinkAway(glow, scale)};
        }
        steps.push_back(widgets::NodeCallbackAction::create([this](engine::Node* node) {
            node->removeFromParent();
            hintPartEnded();
        }));
        // Counted once the batch has accepted the copy, so the count matches the end callbacks
        // that will run.
        ++hintParts;
        copy->runAction(engine::Sequence::create(steps));
    }
}

// --- showing the empty places or "noMoves" ------------------------------------------------

void GameEngine::showEmptyPlaces(const std::vector<int>& piles) {
    const float scale = currentCardScale();
    for (int pile : piles) {
        CardSprite* place = pilePlace(pile);
        if (!place) continue;  // a free cell beyond the count has no place
        engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("emptyCard.png");
        if (!highlight) continue;
        hintUsed = true;
        highlight->setNamed(kHintName);
        highlight->setAnchorPoint({0.5f, 0.5f});
        highlight->setPosition(place->getPosition());
        highlight->setScale(scale * kGrowFactor);
        // A child of the layer, like the pile places, and not of the card batch; terminateHint
        // therefore searches both parents.
        addChild(highlight, 1);
        engine::Sprite* glow = addGlow(highlight, "Hinteffecta.png");
        std::vector<FiniteTimeAction*> steps;
        if (pulseHint) {
            steps = pulses(highlight, glow, scale);
        } else {
            // The longer delay sets the length of the first step, so the highlight stays 0.65 s
            // and then fades for 0.2 s.
            steps = {engine::Spawn::create(onGlow(glow, engine::FadeIn::create(kStep)),
                                           engine::DelayTime::create(kFlight)),
                     engine::Spawn::create(onGlow(glow, engine::FadeOut::create(kStep)), engine::FadeOut::create(kStep))};
        }
        steps.push_back(widgets::NodeCallbackAction::create([this](engine::Node* node) {
            node->removeFromParent();
            hintPartEnded();
        }));
        ++hintParts;
        highlight->runAction(engine::Sequence::create(steps));
    }
    const float hd = static_cast<float>(hdFactor);
    showHintMessage("selectCell", hdFactor == 1 ? 12.0f : 20.0f * hd);
}

void GameEngine::showHintMessage(const char* key, float fontSize) {
    engine::LabelTTF* message = engine::LabelTTF::create(playHost().localizedText(key), "Arial.ttf", fontSize);
    message->setNamed(kHintName);
    message->setColor({0, 0, 0});
    message->setOpacity(0);
    const float width = landscapeLayout ? landscapeWidth : portraitWidth;
    const float height = landscapeLayout ? landscapeHeight : portraitHeight;
    // Centred across; with a height of 480 and hdFactor 1 it sits at 50 + 120 = 170.
    message->setPosition(width / 2, 50.0f * static_cast<float>(hdFactor) + height / 4);
    addChild(message, 3);
    ++hintParts;
    message->runAction(engine::Sequence::create(engine::FadeIn::create(kStep), engine::DelayTime::create(kMessageHold),
                                                engine::FadeOut::create(kStep),
                                                widgets::NodeCallbackAction::create([this](engine::Node* node) {
                                                    node->removeFromParent();
                                                    hintPartEnded();
                                                })));
}

// The last running part of a hint ends it.
void GameEngine::hintPartEnded() {
    // Two highlights and their message count 3, 2, 1, 0, and the last of them clears the state.
    // pulseHint stays set, for updateTimer to clear.
    if (hintParts > 0 && --hintParts > 0) return;
    hintShowing = false;
    hintSelection.clear();
}

// --- ending a hint -----------------------------------------------------------------------

void GameEngine::terminateHint() {
    // pulseHint is tested too because it outlasts the nodes of an automatic hint.
    if ((hintShowing || pulseHint) && cardBatch) {
        removeHintNodes(cardBatch);
        removeHintNodes(this);
        hintParts = 0;
        hintShowing = false;
        pulseHint = false;
        hintSelection.clear();
    }
    idleSeconds = 0;
    probeResult.reset();
}

void GameEngine::removeHintNodes(engine::Node* parent) {
    // Works on a copy of the list, since removeChild changes the parent's own.
    const std::vector<engine::Node*> children = parent->getChildren();
    for (engine::Node* node : children) {
        if (node->getNamed() != kHintName) continue;
        // A stopped node never reaches its end callback, so it cannot lower the count of a later
        // hint.
        node->stopAllActions();
        node->setOpacity(0);
        parent->removeChild(node, true);
    }
}

// --- the idle timer ----------------------------------------------------------------------

void GameEngine::updateTimer(float) {
    // While the host reports true, idle seconds are not counted, and they resume from the same
    // value.
    if (playHost().getSpielGestoppt()) return;
    ++idleSeconds;
    if (idleSeconds < kFirstAutoHint) return;
    // A drag at second 16 merely postpones the automatic hint: later ticks try again until it can
    // start.
    if (!pulseHint) {
        if (autoHint && !dragActive) {
            // Selects the pulsing form and also blocks a repeat on the next ticks. At 20 the count
            // restarts, so with no input the hints come 20 ticks apart.
            pulseHint = true;
            showHint();
        }
    } else if (idleSeconds >= kIdleRestart) {
        idleSeconds = 0;
        pulseHint = false;
    }
}

}  // namespace game
