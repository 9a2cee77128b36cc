/*
 * Picks one card choreography, runs it and can undo it. getCards() shuffles a copy of the deck,
 * draws a number, has runAnimation() hand out the action sequences and queues one delayed callback
 * that closes the game. In numbers 3 and 6 the last card to land starts a timer; each tick of
 * updateBounceTimer() then advances one flight, whose state lives in the bounce members, and
 * leaves an image behind. winCards and cardBatch are filled before any card moves, because
 * restoreCards() needs them to undo the show after cancel() or cleanup().
 */
#include "screens/WinAnimation.h"

#include <algorithm>

#include "engine/actions/Instant.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "game/CardSprite.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "screens/WinAnimationSteps.h"

namespace screens {
namespace {

using namespace winsteps;

// Owns nothing. init() sets it, and the destructor clears it only if it still names the dying
// layer, so a newer layer's entry survives the end of an older one.
WinAnimation* g_instance = nullptr;

constexpr const char* kFirstAnimationKey = "FirstAnimationCheck";
constexpr const char* kFirstAnimationMark = "Magic";
constexpr const char* kEditionKey = "GamePKGName";
constexpr const char* kFilteringEdition = "at.qvl.Kelmarrow";
constexpr float kTick = 1.f / 60.f;
constexpr float kTrailLife = 15.f;
constexpr int kGroupSize = 13;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

}  // namespace

// --- creation ---------------------------------------------------------------------------

WinAnimation* WinAnimation::createLayer() {
    if (Factory::installed()) return Factory::make();
    return engine::initAutoreleased(new WinAnimation());
}

WinAnimation* WinAnimation::sharedInstance() { return g_instance; }

WinAnimation::~WinAnimation() {
    if (g_instance == this) g_instance = nullptr;
}

bool WinAnimation::init() {
    if (!Layer::init()) return false;
    g_instance = this;
    const engine::Size design = engine::Director::getInstance().getView().getDesignResolutionSize();
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    const int code = menu ? menu->orientationCode : 1;
    // Codes 2 and 4 swap the axes: a design size of 320 x 480 gives a width of 480 and a height of
    // 320. Without a menu the code is 1, which keeps the design size as it is.
    const bool turned = code == 2 || code == 4;
    screenHeight = turned ? design.width : design.height;
    screenWidth = turned ? design.height : design.width;
    hdFactor = store().getBool("isHD") ? 2 : 1;
    return true;
}

// --- the show ---------------------------------------------------------------------------

void WinAnimation::getCards(const Cards& deck) {
    Cards work = shuffled(deck);
    chosen = chooseAnimation();
    e = work.empty() ? 1.f : work.front()->getScaleX();
    if (store().getString(kEditionKey) == kFilteringEdition) {
        // Only cards marked for the show would take part there; no card carries the mark.
        work.clear();
    }
    winCards.assign(deck.begin(), deck.end());
    // Read before the show starts, since balloons() takes cards out of this parent at once. An
    // empty deck or a parent of another type leaves it null, and restoreCards() then moves no
    // card.
    if (!deck.empty()) cardBatch = dynamic_cast<engine::SpriteBatchNode*>(deck.front()->getParent());
    const float lastTurn = runAnimation(chosen, work, deck);
    const float end = endDelay(chosen, static_cast<int>(work.size()), lastTurn);
    // Runs on the layer itself, so stopAllActions() in restoreCards() also drops this callback and
    // a cancelled show does not close the game through it.
    runAction(engine::Sequence::create(wait(end), engine::CallFunc::create(this, &WinAnimation::randomAnimationWonCallFunc)));
}

// Each card of the deck, taken from the back, goes to a random place of the list built so far.
WinAnimation::Cards WinAnimation::shuffled(const Cards& deck) {
    Cards remaining = deck;
    Cards result;
    result.reserve(deck.size());
    while (!remaining.empty()) {
        const long at = result.empty() ? 0 : random48() % static_cast<long>(result.size());
        result.insert(result.begin() + at, remaining.back());
        remaining.pop_back();
    }
    return result;
}

// The first win ever shows the cascade and marks the store; the draw is made either way.
int WinAnimation::chooseAnimation() {
    const long r = random48();
    if (store().getString(kFirstAnimationKey).empty()) {
        store().setString(kFirstAnimationKey, kFirstAnimationMark);
        return kFirstWinAnimation;
    }
    return static_cast<int>(r % kAnimationCount) + 1;
}

float WinAnimation::runAnimation(int number, const Cards& work, const Cards& deck) {
    for (game::CardSprite* card : work) card->setScale(e);
    switch (number) {
        case 1: cornerPinwheels(work); break;
        case 2: flipBurst(work); break;
        case 3: bounceCascade(deck, false); break;
        case 4: return rings(work, false);
        case 5: rings(work, true); break;
        case 6: bounceCascade(work, true); break;
        case 7: case 8: case 9: case 10: suitShape(work, number); break;
        case 11: fanWave(work); break;
        case 12: sideStacks(work); break;
        case 13: balloons(work); break;
        default: break;
    }
    return 0.f;
}

float WinAnimation::endDelay(int animation, int n, float lastTurn) {
    switch (animation) {
        case 1: return n == 0 ? 3.5f : 0.22f * n + 3.5f;
        case 2: return 2.f * (0.05f * n) + 11.5f;
        // With 52 cards and a last turn of 0.5 s this is 0.5 + 5.2 + 2.1 + 11.22 = 19.02 s. The
        // max() keeps an empty list from subtracting time.
        case 4: return lastTurn + 0.1f * n + 2.1f + 0.22f * static_cast<float>(std::max(n - 1, 0));
        case 5: return 0.1f * n + 3.1f;
        default: return kOpenEnd;
    }
}

void WinAnimation::randomAnimationWonCallFunc() {
    if (game::GameEngine* layer = game::GameEngine::sharedInstance()) layer->GewonnenPopup();
}

// --- cancelling -------------------------------------------------------------------------

void WinAnimation::cancel() {
    // Removal from the parent may drop the last reference; this one keeps the layer alive until
    // the method returns.
    engine::RefPtr<WinAnimation> keepAlive(this);
    restoreCards();
    removeFromParentAndCleanup(true);
}

void WinAnimation::cleanup() {
    restoreCards();
    Layer::cleanup();
}

// Every card stops and goes back into the play layer's batch, wherever the show put it.
void WinAnimation::restoreCards() {
    // cancel() restores first, and its removal then leads to cleanup(), which calls this again;
    // the flag lets only the first call act.
    if (cancelled) return;
    cancelled = true;
    unschedule(&WinAnimation::updateBounceTimer);
    stopAllActions();
    for (const auto& card : winCards) {
        card->stopAllActions();
        if (!cardBatch || card->getParent() == cardBatch.get()) continue;
        card->removeFromParentAndCleanup(false);
        cardBatch->addChild(card.get(), 1);
    }
    for (engine::Node* node : balloonNodes) node->stopAllActions();
}

// --- animations 3 and 6: the bouncing cascade -------------------------------------------

// Four heaps of 13 near the top edge; once the last card has landed the trails start.
void WinAnimation::bounceCascade(const Cards& cards, bool spinning) {
    const int n = static_cast<int>(cards.size());
    const float h = static_cast<float>(hdFactor);
    for (int k = 0; k < n; ++k) {
        game::CardSprite* card = cards[k];
        const engine::Rect box = card->getBoundingBox();
        const float w = box.size.width;
        const float c = box.size.height;
        // Heap centres lie w + 10h apart and mirror each other about the middle: w = 60 and h = 1
        // give -105, -35, 35 and 105.
        const float offsets[4] = {-1.5f * w - 15.f * h, -0.5f * w - 5.f * h, 0.5f * w + 5.f * h, 1.5f * w + 15.f * h};
        const int group = std::min(k / kGroupSize, 3);
        const engine::Vec2 point(screenWidth / 2.f + offsets[group], screenHeight - 0.75f * h * c);
        std::vector<engine::FiniteTimeAction*> steps{wait(1.f), wait(0.1f * k), zOrder(1),
                                                     engine::MoveTo::create(0.1f, point)};
        // Only the last card carries the callback. Its wait is the longest, so every heap is
        // complete when the trails start; with 52 cards that is after 1 + 5.1 + 0.1 = 6.2 s.
        if (k == n - 1) {
            steps.push_back(engine::CallFunc::create(this, spinning ? &WinAnimation::startSpinningBounceCascade
                                                                    : &WinAnimation::startBounceCascade));
        }
        card->runAction(sequence(steps));
    }
}

void WinAnimation::startBounceCascade() { startTrails(false); }
void WinAnimation::startSpinningBounceCascade() { startTrails(true); }

void WinAnimation::startTrails(bool spinning) {
    spinningTrail = spinning;
    // Zero means that no flight is under way, so the first tick picks a card.
    bounceTicks = 0.f;
    schedule(&WinAnimation::updateBounceTimer, kTick);
}

void WinAnimation::updateBounceTimer(float) {
    // A trail never comes from the last card of the list; with fewer than two there is none.
    if (winCards.size() < 2) return;
    if (bounceTicks == 0.f) bounceCardIndex = static_cast<int>(random48() % static_cast<long>(winCards.size() - 1));
    game::CardSprite* card = winCards[bounceCardIndex].get();
    if (bounceTicks == 0.f) startFlight(card);
    const float width = card->getBoundingBox().size.width;
    const bool onScreen = bounceRightward == 1 ? bounceX < screenWidth + width : bounceX > -width;
    if (!onScreen) {
        // Makes the next tick choose a card again and start a new flight; this tick leaves no
        // image.
        bounceTicks = 0.f;
        return;
    }
    const float imageHeight = showTrailImage(card);
    stepFlight(imageHeight);
    bounceTicks += 0.1f;
}

void WinAnimation::startFlight(game::CardSprite* card) {
    const float h = static_cast<float>(hdFactor);
    bounceX = card->getPositionX();
    bounceY = card->getPositionY();
    bounceSpeedX = static_cast<float>(random48() % 2 + 2) * h / 2.f;
    bounceSpeedY = static_cast<float>(random48() % 3 + 2) * h / 2.f;
    bounceRightward = static_cast<int>(random48() & 1);
    // A positive speed means down, since stepFlight() subtracts it. About half of the flights get
    // a negative one and rise first: a draw of 4 with a speed of 1.5 gives -5.5.
    if ((random48() & 1) == 0) bounceSpeedY = -(static_cast<float>(random48() % 6) + bounceSpeedY);
    bounceRotation = 0.f;
    bounceRotationDirection = static_cast<float>(random48() & 1);
}

// An image of the card at the trail's place, gone after 15 s; answers its drawn height.
float WinAnimation::showTrailImage(game::CardSprite* card) {
    engine::Sprite* image =
        engine::Sprite::createWithTexture(card->getTexture(), card->getTextureRect(), card->isTextureRectRotated());
    // Without an image the card's own height stands in, so the flight and its bounces carry on.
    if (!image) return card->getBoundingBox().size.height;
    image->setPosition(bounceX, bounceY);
    image->setScaleX(card->getScaleX());
    image->setScaleY(card->getScaleY());
    image->setRotation(spinningTrail ? bounceRotation : 0.f);
    addChild(image, 2);
    // At 60 ticks a second about 900 images can be alive at once, so a longer life or a shorter
    // tick costs memory and drawing time.
    image->runAction(engine::Sequence::create(wait(kTrailLife), engine::RemoveSelf::create()));
    return image->getBoundingBox().size.height;
}

void WinAnimation::stepFlight(float imageHeight) {
    bounceX += bounceRightward == 1 ? bounceSpeedX : -bounceSpeedX;
    bounceRotation += bounceRotationDirection == 1.f ? 1.f : -1.f;
    bounceY -= bounceSpeedY;
    bounceSpeedY += 0.4f;
    // The lower edge may not pass 0. An image 90 high at y = 40 is set back to y = 45, and a
    // downward speed of 10 becomes -8, so a bounce keeps four fifths of the speed.
    if (bounceY - imageHeight / 2.f < 0.f) {
        bounceY = imageHeight / 2.f;
        bounceSpeedY *= -0.8f;
    }
}

}  // namespace screens
