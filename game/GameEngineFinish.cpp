// The end of a game on the play layer: the win test and its poll, the automatic finish that
// flies the remaining cards home, the win's bookkeeping, the win animation, the close of the
// won game, and the burst of suit symbols where a card lands on a foundation.
//
// A won game is counted once across a process end: the win's bookkeeping stores a
// fingerprint of the save file under kWonGameKey in the same frame, and the close clears
// it. A layer that finds the mark together with the very save file it names knows that the
// game was won and never closed: it closes it (save file, daily record) instead of resuming
// it into a second win.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Bezier.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/GameEngine.h"
#include "platform/libc/Rand48.h"
#include "widgets/CallbackAction.h"

namespace game {

namespace {

constexpr const char* kWonGameKey = "wonGameSaveFile";
constexpr const char* kDailyKey = "dailyChallengeRunde";
constexpr float kBurstSeconds = 0.8f;
constexpr int kParticles = 20;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
PlayHost& host() { return GameEngine::playHost(); }

// FNV-1a over the file's bytes, as hex; empty when the file cannot be read.
std::string saveFileFingerprint(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FileUtils::shared().readData(path);
    if (!bytes || bytes->empty()) return {};
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t byte : *bytes) {
        h ^= byte;
        h *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%zu:%016llx", bytes->size(), static_cast<unsigned long long>(h));
    return text;
}

void addToKey(const char* key, int d) { store().setInt(key, store().getInt(key) + d); }

}  // namespace

// --- win test and poll ---------------------------------------------------------------------

void GameEngine::calculateWin() {
    if (finishing || !canFinish(table_, autoComplete)) return;
    unschedule(&GameEngine::updateTimer);
    schedule(&GameEngine::finishCardDeckTimer, 1.0f);
}

// Waits until no card moves. The condition is tested again: an undo during the wait makes
// it false, and the idle timer takes over again.
void GameEngine::finishCardDeckTimer(float) {
    switch (pollFinish(table_, autoComplete)) {
    case FinishPoll::Wait:
        return;
    case FinishPoll::Stop:
        unschedule(&GameEngine::finishCardDeckTimer);
        schedule(&GameEngine::updateTimer, 1.0f);
        return;
    case FinishPoll::Start:
        unschedule(&GameEngine::finishCardDeckTimer);
        finishCardDeck();
        return;
    }
}

// --- finish ----------------------------------------------------------------------------------

void GameEngine::finishCardDeck() {
    if (host().getHideForGameEngine()) host().pushHide();
    host().setStopTime(true);
    idleSeconds = 0;
    terminateHint();
    inputEnabled = false;
    finishing = true;
    const std::vector<FinishStep> steps = planFinish(table_);
    float stagger = 0.0f;
    for (const FinishStep& step : steps) {
        sendHome(step, stagger);
        host().addPoints(10);
        stagger += kFinishStagger;
    }
    // Nothing left to fly home (with or without automatic completion): the win starts now.
    if (steps.empty()) startWinAnimation();
    recordWin();
}

// The card already has its foundation in the model; its resting places stay as they were.
void GameEngine::sendHome(const FinishStep& step, float stagger) {
    CardSprite* card = cardSprite(step.cardIndex);
    CardSprite* place = pilePlace(step.foundation);
    if (!card) return;
    const engine::Vec2 home = place ? place->getPosition() : card->getPosition();
    const int suit = table_.deck[step.cardIndex].symbol;
    const bool last = step.last;
    auto* lift = widgets::NodeCallbackAction::create([this](engine::Node* n) {
        if (cardBatch && n->getParent() == cardBatch) cardBatch->reorderChild(n, 1);
    });
    auto* arrive = widgets::NodeCallbackAction::create([this, suit](engine::Node* n) {
        host().createSoundEffect("beep");
        host().makeAMove();
        calculateTypeAnimation(suit, {n->getPositionX(), n->getPositionY()});
    });
    auto* lastCard = widgets::CallbackAction::create([this, last] {
        if (last) startWinAnimation();
    });
    card->runAction(engine::Sequence::create(engine::DelayTime::create(kFinishFirstDelay),
                                             engine::DelayTime::create(stagger), lift,
                                             engine::MoveTo::create(kFinishFlight, home), arrive, lastCard));
}

// Recorded when the cards are scheduled: a game left during the flight still counts.
void GameEngine::recordWin() {
    // The mark names the file as the won position's store leaves it; once per won game.
    SaveFile::waitForWrites();
    store().setString(kWonGameKey, saveFileFingerprint(store_->path()));
    host().saveToLeaderboard(freeCellCount, currentGameMode != 1);
    const int score = host().getPoints();
    if (pointsMode == 3) {
        if (score > store().getInt("AllVegas")) store().setInt("AllVegas", score);
        if (score > store().getInt("OneVegas")) store().setInt("OneVegas", score);
    }
    if (hintUsed) addToKey("tenWinsHints", 1);
}

void GameEngine::startWinAnimation() {
    if (gewonnen) return;
    gewonnen = true;
    // Without an animation there is nothing to wait for: the won game closes at once.
    if (!host().startWinAnimation(*this, sprites_)) GewonnenPopup();
}

// --- close of the won game ---------------------------------------------------------------------

// Runs once per won game, whether the touch or the animation's end comes first.
void GameEngine::GewonnenPopup() {
    if (winPopupPending == 0 || !gewonnen) return;
    store_->remove();
    if (store().getInt(kDailyKey) != 0) host().calculateTotalTrophies();
    winPopupPending = 0;
    store().setString(kWonGameKey, "");
    host().gewonnen();
    store().setInt(kDailyKey, 0);
}

// Before anything reads the save file: a game won and never closed is closed now.
void GameEngine::closeWinLeftOpen() {
    const std::string mark = store().getString(kWonGameKey);
    if (mark.empty()) return;
    store().setString(kWonGameKey, "");
    if (!store_->fileExists() || saveFileFingerprint(store_->path()) != mark) return;
    engine::log("GameEngine: the last game was won but not closed; closing it instead of resuming it");
    store_->remove();
    if (store().getInt(kDailyKey) != 0) host().calculateTotalTrophies();
    store().setInt(kDailyKey, 0);
}

// --- foundation burst ------------------------------------------------------------------------

namespace {

const char* suitLogo(int suit) {
    switch (suit) {
    case 1: return "suitLogo_3.png";
    case 2: return "suitLogo_1.png";
    case 3: return "suitLogo_2.png";
    case 4: return "suitLogo_4.png";
    default: return nullptr;
    }
}

long draw() { return platform::lrand48Compat(); }
// draw mod n; a range of 0 gives 0 (the draw is still made).
int drawMod(int n) {
    const long v = draw();
    return n > 0 ? static_cast<int>(v % n) : 0;
}
float drawSign() { return draw() % 2 != 0 ? 1.0f : -1.0f; }

enum class Zone { Above, Right, Below, Left };

Zone zoneOf(int i) {
    if (i < 4) return Zone::Above;
    if (i < 9) return Zone::Right;
    if (i < 14) return Zone::Below;
    return Zone::Left;
}

struct Particle {
    Zone zone = Zone::Above;
    engine::Vec2 start;
    float scale = 0.0f;
    engine::BezierConfig path;
};

// The eleven draws of one particle, in their order.
Particle drawParticle(int i, Point at, float w, float h, int hd) {
    Particle p;
    p.zone = zoneOf(i);
    const float s = drawSign();
    const float a = static_cast<float>(drawMod(static_cast<int>(w) / 2));
    const float b = static_cast<float>(drawMod(static_cast<int>(h) / 2));
    const float d = static_cast<float>(hd * drawMod(10));
    p.scale = static_cast<float>(drawMod(15) + 5) / 100.0f;
    switch (p.zone) {
    case Zone::Above: p.start = {at.x + s * a, at.y + h / 3.5f - d}; break;
    case Zone::Right: p.start = {at.x + w / 3.5f - d, at.y + s * b}; break;
    case Zone::Below: p.start = {at.x + s * a, at.y - h / 3.5f + d}; break;
    case Zone::Left: p.start = {at.x - w / 3.5f + d, at.y + s * b}; break;
    }
    const float s2 = drawSign();
    const int r = (drawMod(5) + 5) * hd;
    const int r2 = r + (drawMod(5) + 5) * hd;
    const float o = static_cast<float>(hd * drawMod(10));
    const int pp = (drawMod(5) + 5) * hd;
    const int p2 = pp + (drawMod(5) + 5) * hd;
    const float R = static_cast<float>(r), R2 = static_cast<float>(r2);
    const float P = static_cast<float>(pp), P2 = static_cast<float>(p2);
    switch (p.zone) {
    case Zone::Above: p.path = {{0, 0}, {s2 * R, P}, {o, P2}}; break;
    case Zone::Right: p.path = {{0, 0}, {R / 2, s2 * P}, {R2, o}}; break;
    case Zone::Below: p.path = {{0, 0}, {s2 * R, -P}, {o, -P2}}; break;
    case Zone::Left: p.path = {{0, 0}, {-R, s2 * P}, {-R2, o}}; break;
    }
    return p;
}

}  // namespace

// The glow frame only measures the burst: it is never added, so no sprite outlives the
// particles, which remove themselves after their flight.
void GameEngine::calculateTypeAnimation(int suit, Point arrival) {
    if (cardFaceNumber == 6) return;
    const char* logo = suitLogo(suit);
    engine::Sprite* reference = engine::Sprite::createWithSpriteFrameName("Hinteffect.png");
    if (!logo || !reference) return;
    reference->setScale(currentCardScale());
    const engine::Rect box = reference->getBoundingBox();
    for (int i = 0; i < kParticles; ++i) {
        const Particle p = drawParticle(i, arrival, box.size.width, box.size.height, hdFactor);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(logo);
        if (!sprite) continue;
        sprite->setScale(p.scale);
        sprite->setNamed("Particle");
        sprite->setPosition(p.start);
        addChild(sprite, 2);
        sprite->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::BezierBy::create(kBurstSeconds, p.path), engine::FadeOut::create(kBurstSeconds),
                                  engine::EaseOut::create(engine::ScaleTo::create(kBurstSeconds, p.scale - 0.05f), 1.0f)),
            engine::RemoveSelf::create()));
    }
}

}  // namespace game
