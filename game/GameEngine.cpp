/*
 * Runs the play layer: it deals or resumes a deck, lays it out for portrait or landscape, turns
 * touches into moves and saves a snapshot after a move. The models in table_.deck and the sprites
 * in sprites_ share one index, so whatever reorders the deck must realign the sprites. A touch
 * picks a selection of deck indexes, a drag moves it, and the release can end in executeMove,
 * flyBack or shakeSelection. The sheet has to be loaded, the scales computed and the pile places
 * laid out before cards are made.
 */
#include "game/GameEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "game/CardAssetNames.h"
#include "game/LookSettings.h"
#include "game/model/DropTargetSearch.h"
#include "game/model/Shuffle.h"
#include "game/model/Snapshot.h"
#include "platform/libc/Rand48.h"
#include "widgets/CallbackAction.h"

namespace game {

namespace {

GameEngine* g_sharedInstance = nullptr;
PlayHost g_silentHost;
// Starts at the silent host, and setHost(nullptr) goes back to it, so host() can be dereferenced
// without a check. The host is not owned here, so whoever sets one must keep it alive while it is
// set.
PlayHost* g_host = &g_silentHost;
// While this is empty, init seeds from the clock. To fix the seed, it has to be set before init
// runs.
std::function<long()> g_seedSource;

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlockedTint{170, 170, 170};
constexpr engine::Color3B kTargetTint{191, 191, 255};
constexpr float kMoveSeconds = 0.15f;
constexpr float kDealStagger = 0.0145f;
constexpr uint8_t kShadowResting = 25;
constexpr uint8_t kShadowLifted = 114;
constexpr uint8_t kShadowFollower = 51;
// Lies outside the -45 to 45 degrees that update can produce, so it serves as a mark that the
// cards were released and must no longer follow the finger.
constexpr float kReleasedTilt = -100.0f;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
PlayHost& host() { return *g_host; }

long microsecondsNow() {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

engine::Vec2 vec(const Point& p) { return {p.x, p.y}; }
Point point(const engine::Vec2& v) { return {v.x, v.y}; }
Rect rectOf(const engine::Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

// The format must take exactly one int. Text longer than 63 characters is cut off.
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

engine::Node* child(engine::Node* node, const char* name) { return node ? node->getChildByName(name) : nullptr; }

void restShadow(engine::Node* card) {
    if (engine::Node* shadow = child(card, "Shadow")) {
        shadow->setOpacity(kShadowResting);
        const engine::Size& s = card->getContentSize();
        shadow->setPosition(s.width / 2, s.height / 2);
    }
}

// A lifted card at its normal scale b grows to 1.13 b.
void growLifted(engine::Node* card, float b) {
    // The exact comparison works as a latch: the first call sets 1.01 b at once, so the calls of
    // later touch moves and frames return here instead of starting another ScaleTo. Setting the
    // scale back to exactly b arms it again.
    if (card->getScale() != b) return;
    card->setScale(b * 1.01f);
    card->runAction(engine::ScaleTo::create(0.2f, b * 1.13f));
}

// Moves the shadow right and down from the card's centre. update passes 9 points times hdFactor as
// the offset, so 18 when hdFactor is 2.
void liftShadow(engine::Node* card, uint8_t opacity, float offset) {
    if (engine::Node* shadow = child(card, "Shadow")) {
        shadow->setOpacity(opacity);
        const engine::Size& s = card->getContentSize();
        shadow->setPosition(s.width / 2 + offset, s.height / 2 - offset);
    }
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

GameEngine* GameEngine::createLayer() { return engine::initAutoreleased(new GameEngine()); }
// Null until an init has succeeded, since the layer registers itself only near the end of init.
GameEngine* GameEngine::sharedInstance() { return g_sharedInstance; }
// Forgets the pointer without destroying the layer.
void GameEngine::setSharedInstanceNULL() { g_sharedInstance = nullptr; }
void GameEngine::setHost(PlayHost* h) { g_host = h ? h : &g_silentHost; }
PlayHost& GameEngine::playHost() { return *g_host; }
void GameEngine::setSeedSource(std::function<long()> source) { g_seedSource = std::move(source); }

GameEngine::~GameEngine() {
    // The cards' callbacks refer to this layer: none may outlive it.
    for (CardSprite* card : sprites_) card->stopAllActions();
    // Another layer may have registered itself in the meantime, so only this layer's own
    // registration is cleared.
    if (g_sharedInstance == this) g_sharedInstance = nullptr;
}

// Returns false when the base layer fails, the card sheet cannot be loaded or the deck does not
// end up with kCardCount sprites. In those cases the layer is not registered as the shared
// instance and update is not scheduled.
bool GameEngine::init() {
    if (!Layer::init()) return false;
    store_ = std::make_unique<SaveFile>(engine::FileUtils::shared().getWritablePath());
    closeWinLeftOpen();
    // Has to come before any shuffle, because createDeck draws from the generator seeded here.
    platform::srand48Compat(g_seedSource ? g_seedSource() : microsecondsNow());
    dealProvider = std::make_unique<deals::WinAbleGames>(dateRecord_);
    readStartSettings();
    const bool resumeWanted = store_->fileExists();
    const bool resuming = chooseDeal(resumeWanted);
    readLayoutSettings();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    if (!loadCardSheet()) return false;
    calculateCardSize();
    pointsMode = store().getBool("SettingDarkenRow") ? 3 : 2;
    cardBackNumber = readLook(kCardBackLook);
    autoHint = store().getBool("SettingAutoHint");
    resetGameState();
    const std::string edition = store().getString("GamePKGName");
    // touchPoint adds the offset to y, so the table reads a touch above the finger: with 10 units
    // and hdFactor 2, a touch at y 300 counts as 320.
    const float offsetUnit = edition == "at.qvl.Tessaroon" ? 12.0f : edition == "at.qvl.Vondrabel" ? 17.0f : 10.0f;
    touchOffset = offsetUnit * static_cast<float>(hdFactor);
    darkenRowTint = store().getBool("SettingDarkenRow");
    showMoves = store().getBool("SettingShowMoves");
    // A resumed game keeps the mode it was dealt with, even if the setting has changed since. Any
    // value other than 2 becomes 1.
    const int mode = resuming ? store().getInt("TmpGameMode") : store().getInt("GameMode");
    currentGameMode = mode == 2 ? 2 : 1;
    // A daily game is played with four cells; "SettingSuits" keeps the player's own count.
    if (dailyRound) freeCellCount = 4;
    table_.freeCellCount = freeCellCount;
    createPilePlaces();
    // Lays out the pile places before there are cards, because dealing and resuming both compute
    // resting places from places_. It depends on resetGameState having cleared finishing, which
    // would make it return at once.
    updateRotationNew(host().orientationCode(), host().previousOrientationCode());
    if (resuming) {
        // Read before resumeDeck, which uses it to decide whether the aces show their glow.
        firstHintPending = store().getBool("FirstHint");
        resumeDeck(*resumed_);
        resumed_.reset();
        inputEnabled = true;
        updateRotationNew(host().orientationCode(), host().previousOrientationCode());
        startPlay();
    } else {
        startNewDeal();
    }
    // createDeck and resumeDeck return nothing; when they fail they leave sprites_ empty, and that
    // is noticed here before anything is saved.
    if (sprites_.size() != static_cast<size_t>(kCardCount)) return false;
    // A new deal is stored at depth 0 before calculateDeckOrder can change the deck's order,
    // because createDeck takes the order of a replay from snapshot 0.
    saveCards();
    calculateDeckOrder();
    g_sharedInstance = this;
    scheduleUpdate();
    return true;
}

void GameEngine::readStartSettings() {
    dailyRound = store().getInt("dailyChallengeRunde") != 0;
    dragAnimation = store().getBool("SettingAnimation");
    // An empty value marks the first start. It is filled in at once, so the next layer that reads
    // the same store no longer counts as a first game.
    if (store().getString("FirstGameCheck").empty()) {
        store().setString("FirstGameCheck", "Magic");
        store().setBool("FirstHint", true);
        firstGame = true;
    } else {
        firstGame = false;
    }
    freeCellCount = store().getInt("SettingSuits");
    handSign = store().getBool("SettingLeft") ? -1 : 1;
}

// Resume when the save file passes validation; otherwise a new game with its fixed deal.
// Returns whether the game is resumed.
bool GameEngine::chooseDeal(bool resumeWanted) {
    if (resumeWanted) {
        const int stored = store().getInt("TmpSettingSuits");
        const int count = playableFreeCells(stored);
        if (dailyRound) fixedDeal = dealProvider->getGame(firstGame);
        // An unplayable stored count fails the resume with its own cause.
        resumed_ = store_->resume(dailyRound && count != 0 ? 4 : stored);
        const std::string& problem = store_->resumeProblem();
        // A game and a problem text can come together: a damaged file may still give a game, which
        // is then continued at the depth it reports. Only when there is no game does the code fall
        // through to a new deal.
        if (resumed_) {
            if (!problem.empty())
                engine::log("GameEngine: the save file is damaged (%s); resuming move %d", problem.c_str(),
                            resumed_->depth);
            freeCellCount = count;
            handSign = store().getBool("TmpSettingLeft") ? -1 : 1;
            return true;
        }
        engine::log("GameEngine: the saved game cannot be resumed (%s); dealing a new game", problem.c_str());
        // Deleted so that the next start does not try the rejected file again.
        store_->remove();
        freeCellCount = store().getInt("SettingSuits");
    }
    // The Tmp keys record the settings this game is dealt with. A later resume reads them instead
    // of the player's current settings, which may have changed by then.
    store().setInt("TmpSettingSuits", freeCellCount);
    store().setBool("TmpSettingLeft", handSign == -1);
    store().setInt("TmpGameMode", store().getInt("GameMode"));
    // A null fixedDeal makes createDeck fall back to shuffling. A first game has precedence over a
    // daily round when the deal is picked.
    fixedDeal = nullptr;
    if (firstGame) {
        fixedDeal = dealProvider->getGame(true);
    } else if (dailyRound) {
        fixedDeal = dealProvider->getGame(false);
        // The flag is cleared in the member as well as in the store: with it still set, init would
        // force four free cells and createDeck would look for a fixed deal that is not there.
        if (!fixedDeal) {
            engine::log("GameEngine: no daily deal for the selected date; dealing a shuffled game");
            dailyRound = false;
            store().setInt("dailyChallengeRunde", 0);
        }
    }
    return false;
}

void GameEngine::readLayoutSettings() {
    freeCellCount = playableFreeCellsOrFour(freeCellCount);
    autoComplete = store().getBool("SettingAutoComplete");
    hdFactor = store().getBool("isHD") ? 2 : 1;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    landscapeLayout = design.width > design.height;
    const float shortSide = std::min(design.width, design.height);
    const float longSide = std::max(design.width, design.height);
    // Both orientations get their sizes whatever the window's current one: a window of 1920 by
    // 1080 gives 1080 by 1920 for portrait and 1920 by 1080 for landscape. A later turn then only
    // has to choose between them.
    portraitWidth = shortSide;
    portraitHeight = longSide;
    landscapeWidth = longSide;
    landscapeHeight = shortSide;
}

// Must run before the first layout, which reads finishing and dealing. Input stays off until the
// deal ends, a game is resumed or a relayout completes the deal.
void GameEngine::resetGameState() {
    hintShowing = pulseHint = false;
    probeResult.reset();
    idleSeconds = 0;
    undoDepth = 0;
    inputEnabled = dealing = finishing = cardPicked = gewonnen = hintUsed = false;
    highlightMode = checkOnly = false;
    dropCandidate.reset();
    dragActive = false;
    winPopupPending = 1;
}

// When the frame is missing, the slot in placeSprites_ stays null. The code that walks the places
// therefore checks each one before using it.
CardSprite* GameEngine::makePilePlace(int pile, const char* frame, const char* nameFormat, int number) {
    CardSprite* place = CardSprite::createWithSpriteFrameName(frame);
    if (!place) return nullptr;
    place->setAnchorPoint({0.5f, 0.5f});
    place->setScale(currentCardScale());
    place->setNamed(formatted(nameFormat, number));
    addChild(place, -1);
    placeSprites_[pile] = place;
    return place;
}

void GameEngine::createPilePlaces() {
    for (int i = 1; i <= 4; ++i) {
        // The loop counts from 1, so i = 1 gives kFirstFoundation itself and i = 4 gives the pile
        // three further on. The free cells are numbered the same way, while columns use i directly
        // as their pile number.
        makePilePlace(kFirstFoundation - 1 + i, "emptyCardAss.png", "TypeCardStack%d", i);
        // Cells beyond the free cell count get no sprite, so with a count of 2 the slots of the
        // third and fourth cell stay null.
        if (i <= freeCellCount) makePilePlace(kFirstFreeCell - 1 + i, "emptyCard.png", "FreeCardStack%d", i);
    }
    for (int i = 1; i <= kColumns; ++i) makePilePlace(i, "emptyCard.png", "CardStack%d", i);
}

void GameEngine::countPlayedGame() {
    store().setInt("playedGames", store().getInt("playedGames") + 1);
    const char* key = nullptr;
    // Mode 2 counts on its own key whatever the number of free cells. A count without a key, such
    // as 3, raises only the total.
    if (currentGameMode == 2) {
        key = "yukonPlayedGames";
    } else if (freeCellCount == 1) {
        key = "playedGamesOne";
    } else if (freeCellCount == 2) {
        key = "playedGamesTwo";
    } else if (freeCellCount == 4) {
        key = "playedGamesFour";
    }
    if (key) store().setInt(key, store().getInt(key) + 1);
}

void GameEngine::startNewDeal() {
    firstHintPending = true;
    store().setBool("FirstHint", true);
    countPlayedGame();
    // createDeck uses the fixed deal only when its argument is true, so a first game needs this
    // flag to get the deal chosen for it. It is set after init has settled the free cell count,
    // which therefore stays as configured.
    if (firstGame) dailyRound = true;
    createDeck(dailyRound);
    sortDeck(false);
}

void GameEngine::startPlay() {
    host().setStopTime(false);
    schedule(&GameEngine::updateTimer, 1.0f);
}

// --- layout -----------------------------------------------------------------------------

namespace {

// Measures the unscaled frame through a temporary sprite. A frame missing from the cache gives a
// default size, so loadCardSheet has to run before the card scales are computed.
engine::Size frameSize(const char* name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        if (engine::Sprite* probe = engine::Sprite::createWithSpriteFrame(frame)) return probe->getContentSize();
    }
    return {};
}

}  // namespace

// The scales of the width; in landscape the table shrinks where the band the host leaves
// uncovered is too short for the side rows.
void GameEngine::calculateCardSize() {
    const float width = frameSize("emptyCard.png").width;
    const CardScales s = fitLandscapeRows(game::calculateCardSize(portraitWidth, landscapeWidth, width),
                                          frameSize("emptyCardAss.png").height, host().landscapeBand());
    portraitCardScale = s.portraitCardScale;
    portraitGap = s.portraitGap;
    landscapeCardScale = s.landscapeCardScale;
    landscapeGap = s.landscapeGap;
}

// Lays the whole table out again from the current window size; the two orientation codes are not
// used. It ends a running hint and drag first, so that no card is held when the cards are put on
// their new places.
void GameEngine::updateRotationNew(int, int) {
    if (finishing) return;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    // A square window, such as 800 by 800, counts as landscape here.
    landscapeLayout = !(design.width < design.height);
    setContentSize(landscapeLayout ? engine::Size(landscapeWidth, landscapeHeight)
                                   : engine::Size(portraitWidth, portraitHeight));
    calculateCardSize();
    idleSeconds = 0;
    terminateHint();
    cancelDrag();
    while (engine::Node* particle = getChildByName("Particle")) removeChild(particle, true);
    placePilePlaces();
    putCardsOnPlaces();
    // putCardsOnPlaces has stopped the cards' actions, among them the callback that would have
    // called dealEnded. The deal is therefore completed here; without this, input would stay off
    // and the timer would not start.
    if (dealing) {
        host().setStopTime(false);
        inputEnabled = true;
        dealing = false;
        schedule(&GameEngine::updateTimer, 1.0f);
    }
}

void GameEngine::cancelDrag() {
    // Nothing is held, so the cards and their tints are left as they are.
    if (selection.empty() && !cardPicked && !dragActive) return;
    for (int index : selection) {
        CardSprite* card = cardSprite(index);
        if (!card) continue;
        Card& model = table_.deck[index];
        card->setPosition(vec(model.position = model.restingPlace(landscapeLayout)));
        // A growLifted action may still be running and would overwrite the scale set below, so it
        // is stopped first. This also clears the card's moving mark.
        stopCard(index);
        card->setRotation(0);
        card->setScale(normalScale());
        restShadow(card);
    }
    resetTints();
    dropCandidate.reset();
    highlightMode = false;
    selection.clear();
    dragActive = false;
    cardPicked = false;
}

void GameEngine::placePilePlaces() {
    LayoutInput in;
    in.portraitWidth = portraitWidth;
    in.portraitHeight = portraitHeight;
    in.landscapeWidth = landscapeWidth;
    in.landscapeHeight = landscapeHeight;
    // The first column and the first foundation supply the sizes for the layout. The sizes passed
    // are unscaled, and the scales go to placePiles separately.
    if (CardSprite* column = placeSprites_[1]) in.column = {column->getContentSize().width, column->getContentSize().height};
    if (CardSprite* f = placeSprites_[kFirstFoundation]) in.foundation = {f->getContentSize().width, f->getContentSize().height};
    in.hdFactor = hdFactor;
    in.handSign = handSign;
    in.freeCellCount = freeCellCount;
    in.tablet = host().isTablet();
    in.landscapeBand = host().landscapeBand();
    places_ = placePiles(in, {portraitCardScale, portraitGap, landscapeCardScale, landscapeGap});
    for (int pile = 1; pile <= kPileCount; ++pile) {
        CardSprite* place = placeSprites_[pile];
        if (!place) continue;
        place->setScale(currentCardScale());
        // Both resting places are stored on the sprite, and restingPlace picks the one for the
        // orientation in use.
        place->portraitPosition = places_[pile].portrait;
        place->landscapePosition = places_[pile].landscape;
        place->setPosition(vec(place->restingPlace(landscapeLayout)));
    }
}

void GameEngine::putCardsOnPlaces() {
    for (size_t i = 0; i < sprites_.size(); ++i) {
        CardSprite* card = sprites_[i];
        Card& model = table_.deck[i];
        // A relayout can catch a card in the middle of its turn during the deal, squeezed to
        // almost no width and with its back still showing. Scale and back are therefore set again
        // from scratch.
        card->setScale(currentCardScale());
        if (cardBatch) cardBatch->reorderChild(card, 1);
        if (engine::Node* back = child(card, "Back")) back->setVisible(model.back == 1);
        stopCard(static_cast<int>(i));
        // Every card follows its place, which a relayout may move.
        const PlacePositions places = restingPlaces(model, places_, rowStepPoints());
        // The model keeps the places of both orientations, and its position, the sprite's position
        // and the resting place agree once this loop is done.
        model.portraitPosition = places.portrait;
        model.landscapePosition = places.landscape;
        const Point& rest = model.restingPlace(landscapeLayout);
        card->setPosition(vec(rest));
        model.position = rest;
    }
}

// --- cards ------------------------------------------------------------------------------

CardSprite* GameEngine::cardSprite(int deckIndex) const {
    return deckIndex >= 0 && deckIndex < static_cast<int>(sprites_.size()) ? sprites_[deckIndex] : nullptr;
}

CardSprite* GameEngine::pilePlace(int pile) const { return isPile(pile) ? placeSprites_[pile] : nullptr; }

// Searches by identity because a card's index may change while an action runs. The pointer refers
// into the deck vector, so it must not be kept once the deck is reordered or refilled.
Card* GameEngine::cardById(int id) {
    for (Card& c : table_.deck)
        if (c.cardId == id) return &c;
    return nullptr;
}

CardSprite* GameEngine::spriteById(int id) const {
    for (CardSprite* s : sprites_)
        if (s->cardId == id) return s;
    return nullptr;
}

// Stopping a card's actions always ends its moving mark: nothing is left to clear it.
void GameEngine::stopCard(int deckIndex) {
    if (CardSprite* card = cardSprite(deckIndex)) card->stopAllActions();
    if (deckIndex >= 0 && deckIndex < static_cast<int>(table_.deck.size())) table_.deck[deckIndex].actionCheck = 0;
}

// Loads the sheet of the deck the card face setting names.
bool GameEngine::loadCardSheet() {
    cardFaceNumber = readLook(kCardFaceLook);
    const std::string sheet = cardSheetFile(cardFaceNumber);
    if (engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) return true;
    engine::log("GameEngine: the card sheet %s cannot be loaded", sheet.c_str());
    return false;
}

void GameEngine::removeCards() {
    for (CardSprite* card : sprites_) {
        card->stopAllActions();
        if (cardBatch) cardBatch->removeChild(card, true);
    }
    // Sprites, deck and selection are emptied together, because the selection holds indexes into
    // the other two.
    sprites_.clear();
    table_.deck.clear();
    selection.clear();
    if (cardBatch) removeChild(cardBatch, true);
    cardBatch = nullptr;
}

CardSprite* GameEngine::makeCardSprite(const Card& model) {
    CardSprite* card = CardSprite::createWithSpriteFrameName(cardFaceFrame(model));
    if (!card) return nullptr;
    card->cardId = model.cardId;
    card->setAnchorPoint({0.5f, 0.5f});
    card->setScale(currentCardScale());
    const engine::Size size = card->getContentSize();
    // Only the face frame is required. Without a frame for the back, shadow or glow that child is
    // left out, and later lookups by name give null, which their callers check.
    if (CardSprite* back = CardSprite::createWithSpriteFrameName(cardBackFrame(cardBackNumber))) {
        back->setNamed("Back");
        back->setAnchorPoint({0.5f, 0.5f});
        // Half of the back's own size puts its lower left corner on the card's, even if the two
        // frames differ in size. Shadow and glow are centred on the card instead.
        back->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
        back->setVisible(model.back != 0);
        card->addChild(back, 0);
    }
    if (CardSprite* shadow = CardSprite::createWithSpriteFrameName("cardShadow.png")) {
        shadow->setNamed("Shadow");
        shadow->setAnchorPoint({0.5f, 0.5f});
        shadow->setOpacity(kShadowResting);
        shadow->setPosition(size.width / 2, size.height / 2);
        card->addChild(shadow, -1);
    }
    if (model.typen == 1) {
        if (CardSprite* glow = CardSprite::createWithSpriteFrameName("Hinteffect.png")) {
            glow->setNamed("FirstHint");
            glow->setAnchorPoint({0.5f, 0.5f});
            glow->setPosition(size.width / 2, size.height / 2);
            glow->setVisible(false);
            card->addChild(glow, -1);
        }
    }
    return card;
}

// Removes the old cards and makes an empty batch for the deck in the settings; false when
// the deck's sheet or texture cannot be loaded.
bool GameEngine::beginDeck() {
    removeCards();
    idleSeconds = 0;
    pulseHint = false;
    if (!loadCardSheet()) return false;
    cardBatch = engine::SpriteBatchNode::create(cardTextureFile(cardFaceNumber));
    return cardBatch != nullptr;
}

void GameEngine::createDeck(bool fixedOrder) {
    if (!beginDeck()) return;

    std::optional<std::vector<Card>> cards;
    // Three sources are possible: the fixed deal for a first or daily game, the replay of snapshot
    // 0 when fixedOrder is set without either flag, and a shuffle otherwise. A fixed deal that
    // gives no cards also ends in the shuffle.
    if (fixedOrder && (firstGame || dailyRound)) {
        if (fixedDeal) cards = cardsFromDeal(*fixedDeal);
        if (!cards) engine::log("GameEngine: the fixed deal is not a complete deck; shuffling instead");
    } else if (fixedOrder) {
        std::vector<Card> replay = decodeSnapshot(store_->snapshot(0));
        // Only typen, symbol and cardId are carried over, so the pile, row and positions stored in
        // the snapshot do not reach the new deal.
        for (Card& c : replay) c = makeCard(c.typen, c.symbol, c.cardId);
        cards = std::move(replay);
    }
    if (!cards) cards = currentGameMode == 2 ? shuffleEasy(platform::globalRand48())
                                             : shuffleFreeCell(platform::globalRand48());

    // All cards start stacked in the middle of the table, from where sortDeck sends them to their
    // columns.
    const Point centre = landscapeLayout ? Point{landscapeWidth / 2, landscapeHeight / 2}
                                         : Point{portraitWidth / 2, portraitHeight / 2};
    for (Card& model : *cards) {
        CardSprite* card = makeCardSprite(model);
        if (!card) {
            // One missing face frame discards the whole deck, so the game does not start with part
            // of the cards.
            removeCards();
            return;
        }
        model.position = centre;
        card->setPosition(vec(centre));
        cardBatch->addChild(card, 1);
        // Sprite and model are appended in the same step, which gives them the same index.
        sprites_.push_back(card);
        table_.deck.push_back(model);
    }
    addChild(cardBatch, -1);
}

void GameEngine::sortDeck(bool) {
    if (sprites_.empty()) return;
    dealing = true;
    // Gives the models their resting places first, because the flights below are aimed at them.
    dealToColumns(table_.deck, places_, rowStepPoints());
    const float scale = currentCardScale();
    float delay = 0.0f;
    const int last = static_cast<int>(sprites_.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        CardSprite* card = sprites_[k];
        const Card& model = table_.deck[k];
        // Card 0 gets the highest order and the last of a full deck gets 1, so the cards that
        // leave first lie on top of the stack. Each drops to order 1 shortly after it takes off.
        cardBatch->reorderChild(card, kCardCount - k);
        const bool ace = model.typen == 1;
        // Every card has this step in its sequence, but only the first one acts on it, so the
        // sound and the darkening happen once per deal.
        auto* start = widgets::CallbackAction::create([this, k] {
            if (k != 0) return;
            calculateDarkShadow();
            host().createSoundEffect("pushDeck");
        });
        auto* land = engine::Spawn::create(
            engine::MoveTo::create(0.3f, vec(model.restingPlace(landscapeLayout))),
            engine::Sequence::create(engine::DelayTime::create(0.1f),
                                     widgets::NodeCallbackAction::create([this](engine::Node* n) {
                                         // Reorders the card only if it still belongs to the
                                         // current batch.
                                         if (cardBatch && n->getParent() == cardBatch) cardBatch->reorderChild(n, 1);
                                     }),
                                     engine::DelayTime::create(0.2f)));
        // Runs between the two ScaleTo actions, when the card's width is 0, so the change from
        // back to face cannot be seen.
        auto* turn = widgets::NodeCallbackAction::create([ace](engine::Node* n) {
            if (engine::Node* back = child(n, "Back")) back->setVisible(false);
            if (engine::Node* glow = ace ? child(n, "FirstHint") : nullptr) glow->setVisible(true);
        });
        // The sequences all take equally long and start one after another, so the end of the last
        // card's sequence is the end of the deal.
        auto* end = widgets::CallbackAction::create([this, k, last] {
            if (k == last) dealEnded();
        });
        // After its delay a card takes 0.5 s: 0.3 s of flight, 0.1 s to narrow and 0.1 s to widen.
        // With 52 cards the last one starts after 51 * 0.0145 = 0.74 s, so the deal lasts about
        // 1.24 s.
        card->runAction(engine::Sequence::create(engine::DelayTime::create(delay), start, land,
                                                 engine::ScaleTo::create(0.1f, 0.0f, scale), turn,
                                                 engine::ScaleTo::create(0.1f, scale, scale), end));
        delay += kDealStagger;
    }
}

void GameEngine::dealEnded() {
    if (!dealing) return;  // a relayout already completed the deal
    dealing = false;
    inputEnabled = true;
    startPlay();
}

// The stored resting places belong to the window the game was saved in: every card is laid
// out again from its pile and row on the places of the layout in use.
void GameEngine::resumeDeck(const ResumedGame& game) {
    undoDepth = game.depth;
    if (!beginDeck()) return;
    std::vector<Card> cards = game.cards;
    layOutOnPlaces(cards, places_, rowStepPoints());
    for (Card model : cards) {
        CardSprite* card = makeCardSprite(model);
        if (!card) {
            removeCards();
            return;
        }
        // A game may be saved while a card is still flying. The action that would clear a saved
        // mark no longer exists after a restart, so the mark is cleared here.
        model.actionCheck = 0;
        model.position = model.restingPlace(landscapeLayout);
        card->setPosition(vec(model.position));
        if (model.typen == 1 && firstHintPending) {
            if (engine::Node* glow = child(card, "FirstHint")) glow->setVisible(true);
        }
        cardBatch->addChild(card, -1);
        sprites_.push_back(card);
        table_.deck.push_back(model);
    }
    addChild(cardBatch, -1);
}

// Puts the sprites in the order of the deck by identity: with deck ids 7, 3 and sprites 3, 7 the
// sprites become 7, 3. Identities must be unique and each card in the deck must have a sprite,
// because an unknown id would put a null into sprites_.
void GameEngine::syncSpritesToDeck() {
    std::unordered_map<int, CardSprite*> byId;
    for (CardSprite* s : sprites_) byId[s->cardId] = s;
    for (size_t i = 0; i < table_.deck.size() && i < sprites_.size(); ++i) sprites_[i] = byId[table_.deck[i].cardId];
}

// Expects the deck to be at least as long as sprites_, with both in the same order.
void GameEngine::syncPositionsToModel() {
    for (size_t i = 0; i < sprites_.size(); ++i) table_.deck[i].position = point(sprites_[i]->getPosition());
}

// The order of the steps matters: the sprites must match the reordered deck before
// calculateDarkShadow pairs them with the blocked flags by index.
void GameEngine::calculateDeckOrder() {
    table_.calculateDeckOrder();
    syncSpritesToDeck();
    calculateDarkShadow();
}

void GameEngine::calculateDarkShadow() {
    if (table_.deck.empty()) return;
    table_.calculateDarkShadow();
    // The blocked flags are computed whatever the settings say; darkenRowTint decides only whether
    // they are shown.
    for (size_t i = 0; i < sprites_.size(); ++i)
        sprites_[i]->setColor(table_.deck[i].blocked && darkenRowTint ? kBlockedTint : kWhite);
}

void GameEngine::removeFirstHints() {
    firstHintPending = false;
    // Stored as well, so that a resumed game does not show the glow again.
    store().setBool("FirstHint", false);
    int aces = 0;
    for (CardSprite* card : sprites_) {
        if (engine::Node* glow = child(card, "FirstHint")) {
            card->removeChild(glow, true);
            // Only cards with typen 1 carry the glow, four in a full deck, so the search can stop
            // after the fourth.
            if (++aces == 4) break;
        }
    }
}

// --- save file ---------------------------------------------------------------------------

void GameEngine::saveCards() {
    // Cards may still be in flight, so a stored position can be a point halfway. Resuming does not
    // depend on it, since resumeDeck lays the cards out again from pile and row.
    syncPositionsToModel();
    const Snapshot snapshot = takeSnapshot(table_.deck);
    store_->store(undoDepth, snapshot);
}

// --- touch ------------------------------------------------------------------------------

// The main scene turns, shifts and scales the play layer; the table is read in its own points.
Point GameEngine::touchPoint(const engine::Vec2& location) const {
    const engine::Vec2 local = convertToNodeSpace(location);
    return {local.x, local.y + touchOffset};
}

// The bar and the screen edge are where the screen has them, wherever the table is drawn.
Point GameEngine::screenTouchPoint(const engine::Vec2& location) const { return {location.x, location.y + touchOffset}; }

// The boxes follow the order of sprites_, so an index into them is also a deck index. They show
// where the cards are drawn now, not where they come to rest.
std::vector<Rect> GameEngine::cardBoxes() const {
    std::vector<Rect> boxes;
    boxes.reserve(sprites_.size());
    for (CardSprite* card : sprites_) boxes.push_back(rectOf(card->getBoundingBox()));
    return boxes;
}

// Returns true on every path, so the touch is claimed even when it has no effect, for example
// during the deal.
bool GameEngine::onTouchBegan(engine::Touch* touch) {
    idleSeconds = 0;
    if (dealing) return true;
    if (gewonnen) GewonnenPopup();
    if (!inputEnabled) return true;
    terminateHint();
    tiltAngle = 0;
    if (!selection.empty()) return true;
    const Point p = touchPoint(touch->getLocation());
    touchStartPoint = p;
    // While cards in the columns or cells are moving, the touch is claimed but picks nothing.
    if (table_.tableauOrCellMoving()) return true;
    if (!pickUnderTouch(p)) operateMainScene(screenTouchPoint(touch->getLocation()));
    return true;
}

// False when nothing lies under the touch to pick or to wait for.
bool GameEngine::pickUnderTouch(const Point& p) {
    const float k = static_cast<float>(hdFactor);
    // Takes touchOffset out of p again and adds hitRaise instead, so a card is picked at a
    // different height from the one used for dragging. The square is 4 points wide per hdFactor:
    // with hdFactor 2 it runs from p.x - 4 to p.x + 4.
    const Rect hitSquare{p.x - 2 * k, p.y + hitRaise() - touchOffset - 2 * k, 4 * k, 4 * k};
    const std::vector<Rect> boxes = cardBoxes();
    PickResult result = table_.pickAt(boxes, hitSquare, hdFactor);
    // Counts as handled, so that a touch on a moving card is not passed on to operateMainScene.
    if (result.kind == PickResult::Kind::Animating) return true;
    // Touching a card ends the first hints even if that card cannot be picked up, which is why
    // this comes before the check for Nothing.
    if (result.touchedCard && firstHintPending) removeFirstHints();
    if (result.kind == PickResult::Kind::Nothing) return false;
    selection = std::move(result.selection);
    for (int index : selection) table_.deck[index].idxn = index;
    CardSprite* first = sprites_[selection.front()];
    pickPosition = point(first->getPosition());
    cardPicked = true;
    // Starts at the card's own position, so update has nowhere to pull the card until a drag sets
    // a new target.
    followTarget = pickPosition;
    // Keeps the card from jumping to the finger: a card at (100, 200) gripped at (110, 190) gives
    // (10, -10), and a touch moved to (150, 190) then puts the target at (140, 200).
    grabOffset = {p.x - pickPosition.x, p.y - pickPosition.y};
    return true;
}

void GameEngine::operateMainScene(const Point& p) {
    const float s = 30.0f * static_cast<float>(hdFactor);
    if (host().getHideForGameEngine()) {
        // With the hide flag set, the bottom strip of 30 points per hdFactor does nothing. With
        // hdFactor 1, a point at (20, 25) is ignored, while (20, 100) opens the settings.
        if (p.y <= s) return;
        if (p.x < s) {
            host().pushSettings();
        } else {
            host().pushHide();
        }
        return;
    }
    if (p.x < s) {
        host().pushSettingsFast();
    } else {
        host().pushHide();
    }
}

void GameEngine::onTouchMoved(engine::Touch* touch) {
    if (dealing || !inputEnabled || !cardPicked) return;
    checkOnly = false;
    const Point p = touchPoint(touch->getLocation());
    const Point q = touchPoint(touch->getPreviousLocation());
    const float threshold = 4.0f * static_cast<float>(hdFactor);
    // Tells a drag from a tap, per axis: with hdFactor 1, moving from (100, 100) to (104, 103) is
    // still a tap, while (105, 100) starts a drag. Once dragActive is set, returning to the start
    // does not end the drag.
    const bool beyond = std::abs(p.x - touchStartPoint.x) > threshold || std::abs(p.y - touchStartPoint.y) > threshold;
    if (!beyond && !dragActive) return;
    dragActive = true;
    liftSelection(p, {p.x - q.x, p.y - q.y});
    checkSelectedCardWithColor(true, false);
}

void GameEngine::liftSelection(const Point& p, const Point& delta) {
    const float b = normalScale();
    for (size_t k = 0; k < selection.size(); ++k) {
        CardSprite* card = cardSprite(selection[k]);
        if (!card) continue;
        if (cardBatch) cardBatch->reorderChild(card, 1);
        growLifted(card, b);
        if (engine::Node* shadow = child(card, "Shadow")) shadow->setOpacity(kShadowLifted);
        // Without the animation each card follows the finger directly by the last step. With it,
        // only the target of the first card is noted here, and update moves the cards frame by
        // frame.
        if (!dragAnimation) {
            card->setPosition(card->getPosition() + engine::Vec2(delta.x, delta.y));
        } else if (k == 0) {
            followTarget = {p.x - grabOffset.x, p.y - grabOffset.y};
        }
    }
}

void GameEngine::update(float) {
    if (selection.empty() || !dragAnimation) return;
    CardSprite* lead = cardSprite(selection.front());
    if (!lead) return;
    const float k = static_cast<float>(hdFactor);
    const float e = 9.0f * k;
    const bool following = dragActive && tiltAngle != kReleasedTilt;
    if (following) {
        const engine::Vec2 old = lead->getPosition();
        // Covers 35 percent of the remaining way per frame: from 100 points away the card moves
        // 35, then 22.75, and so closes in ever more slowly.
        const engine::Vec2 now = old + (vec(followTarget) - old) * 0.35f;
        lead->setPosition(now);
        // The tilt follows the sideways speed: 5 points to the right in one frame with hdFactor 1
        // gives 2 * -5 = -10 and thus a rotation of 10. The clamp stops fast swipes from turning
        // the card further than 45.
        tiltAngle = std::clamp(2.0f * (old.x - now.x) / k, -45.0f, 45.0f);
        lead->setRotation(-tiltAngle);
        if (engine::Node* shadow = child(lead, "Shadow")) liftShadow(lead, shadow->getOpacity(), e);
    }
    if (!following) return;
    const float b = normalScale();
    const float r = rowStepPoints();
    for (size_t i = 1; i < selection.size(); ++i) {
        CardSprite* card = cardSprite(selection[i]);
        if (!card) continue;
        const float kf = static_cast<float>(i);
        liftShadow(card, kShadowFollower, e);
        // Cards further down tilt more: the first follower by a factor of 1 + 2/6, about 1.33, and
        // the second by 1.5.
        card->setRotation(-tiltAngle * (1.0f + (kf + 1.0f) / 6.0f));
        growLifted(card, b);
        // Measured from the first card's new position, so that card has to be moved before this
        // loop. Each follower hangs one row step below the one before it.
        const engine::Vec2 goal(lead->getPositionX(), lead->getPositionY() - kf * r);
        // Later cards lag more: the first follower covers 0.51 of its way per frame and the fifth
        // 0.35. Even the twelfth, the last in a run of 13, still moves with 0.07.
        card->setPosition(card->getPosition() + (goal - card->getPosition()) * (0.55f - kf / 25.0f));
    }
}

void GameEngine::onTouchEnded(engine::Touch* touch) {
    if (dealing || !cardPicked) return;
    dropCandidate.reset();
    highlightMode = false;
    const Point p = touchPoint(touch->getLocation());
    const Point q = touchPoint(touch->getPreviousLocation());
    if (dragActive && !selection.empty()) {
        // Stops update from following the finger while dragActive stays set. The flag is still
        // needed below, where calculateCardPosibility uses it to tell a drop from a tap.
        tiltAngle = kReleasedTilt;
        putDownSelection({p.x - q.x, p.y - q.y});
    }
    // A touch that did not become a drag is a tap, and it moves cards only when the setting allows
    // it.
    if (store().getBool("SettingTapToMove") || dragActive) {
        checkSelectedCardWithColor(false, true);
    } else {
        return;
    }
    selection.clear();
    dragActive = false;
}

// A cancelled touch is treated as a release, so a drag held over a legal target still makes its
// move.
void GameEngine::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

void GameEngine::putDownSelection(const Point& delta) {
    const float b = normalScale();
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        CardSprite* card = cardSprite(*it);
        if (!card) continue;
        // Stops the growth before the normal scale is set. Upright cards of normal size matter
        // here, because the search for a drop target that follows reads their bounding boxes.
        stopCard(*it);
        card->setRotation(0);
        card->setScale(b);
        restShadow(card);
        card->setPosition(card->getPosition() + engine::Vec2(delta.x, delta.y));
    }
}

// --- drop-target search and moves --------------------------------------------------------

DropScene GameEngine::dropScene(const std::vector<Rect>& boxes) const {
    DropScene scene;
    scene.cards = boxes;
    // The first selected card stands for the whole run in the search. front() needs a selection
    // that is not empty, which checkSelectedCardWithColor makes sure of.
    if (CardSprite* first = cardSprite(selection.front())) scene.dragged = rectOf(first->getBoundingBox());
    for (int pile = 1; pile <= kPileCount; ++pile)
        if (placeSprites_[pile]) scene.places[pile] = rectOf(placeSprites_[pile]->getBoundingBox());
    return scene;
}

void GameEngine::resetTints() {
    // Blocked cards are skipped, so the darkening set by calculateDarkShadow survives a drag.
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (!table_.deck[i].blocked) sprites_[i]->setColor(kWhite);
    for (CardSprite* place : placeSprites_)
        if (place) place->setColor(kWhite);
}

// Called with moving set it only tints the target, and with releasing set it carries out the drop
// or tap. Returns 1 when a target was found and 0 otherwise.
int GameEngine::checkSelectedCardWithColor(bool moving, bool releasing) {
    if (selection.empty()) return 0;
    highlightMode = false;
    checkOnly = false;
    resetTints();
    int result = 0;
    if (!dragActive) {
        result = calculateCardPosibility();
    } else {
        // Only a legal target under the card now is tinted or taken: none when nothing is.
        dropCandidate.reset();
        const std::vector<Rect> boxes = cardBoxes();
        if (const std::optional<DropChoice> choice = chooseDropTarget(table_, selection, dropScene(boxes))) {
            dropCandidate = choice->candidate;
            if (choice->candidate.row == 0 && placeSprites_[choice->candidate.column])
                placeSprites_[choice->candidate.column]->column = choice->candidate.column;
        }
        highlightMode = moving;
        result = calculateCardPosibility();
        highlightMode = false;
    }
    if (releasing) {
        // Cleared only after the result is known, because executeMove, flyBack and shakeSelection
        // work on the selection.
        selection.clear();
        dragActive = false;
    }
    return result;
}

bool GameEngine::calculateFreecellsWithIssue(bool toEmptyColumn) const {
    return runFits(table_, static_cast<int>(selection.size()), toEmptyColumn);
}

// Sorts the cases by state. While a hint shows, a tap is only probed and the answer goes to
// probeResult; with checkOnly or highlightMode a drop is judged without moving anything. Otherwise
// a target leads to executeMove, a refused tap to shakeSelection and a refused drop to flyBack.
int GameEngine::calculateCardPosibility() {
    if (selection.empty()) return 0;
    if (!dragActive) {
        if (hintShowing) {
            probeResult = probeTarget(table_, selection);
            return probeResult ? 1 : 0;
        }
        const std::optional<Target> target = tapTarget(table_, selection);
        if (!target) {
            shakeSelection();
            return 0;
        }
        executeMove(*target);
        return 1;
    }
    const std::optional<Target> target = dropTarget(table_, selection, dropCandidate);
    if (checkOnly) return target ? 1 : 0;
    if (highlightMode) {
        if (target) tintTarget(*target);
        return target ? 1 : 0;
    }
    if (!target) {
        flyBack();
        return 0;
    }
    executeMove(*target);
    return 1;
}

void GameEngine::tintTarget(const Target& target) {
    // A target without a card has an index that cardSprite answers with null, and then the pile
    // place is tinted instead.
    if (CardSprite* card = cardSprite(target.cardIndex)) {
        card->setColor(kTargetTint);
    } else if (CardSprite* place = pilePlace(target.pile)) {
        place->setColor(kTargetTint);
    }
}

void GameEngine::executeMove(const Target& target) {
    // Read before applyMove, which moves the cards in the model and so changes their column.
    const int sourceColumn = table_.deck[selection.front()].column;
    const bool toFoundation = isFoundation(target.pile);
    const bool runAnimated = showMoves && (target.kind == Target::Kind::TableauCard ||
                                           target.kind == Target::Kind::EmptyColumn);
    const MoveOutcome outcome = applyMove(table_, selection, target, places_, rowStepPoints());
    if (toFoundation) host().createSoundEffect("beep");
    if (!runAnimated) host().createSoundEffect("takeCard");
    // Points are added card by card: three cards reaching the foundation make three calls of 10,
    // not one of 30.
    for (int i = 0; i < outcome.foundationCards; ++i) host().addPoints(10);
    for (int index : selection) {
        CardSprite* card = sprites_[index];
        if (cardBatch) cardBatch->reorderChild(card, 1);
        // Leaves actionCheck alone, unlike stopCard. For a card sent off by flyCard the mark is
        // cleared when it arrives.
        card->stopAllActions();
        card->setScale(normalScale());
        if (engine::Node* back = child(card, "Back")) back->setVisible(false);
        if (!runAnimated) flyCard(index, toFoundation);
    }
    if (runAnimated) calculateMoveAction(sourceColumn);
    // Reordering makes the indexes in the selection stale, so it comes after the loop and
    // calculateMoveAction.
    calculateDeckOrder();
    host().makeAMove();
    // Raised before saving, so the state after the move gets its own slot: a move at depth 4 is
    // stored as 5, and snapshot 4 keeps the state before it.
    ++undoDepth;
    saveCards();
    calculateWin();
}

// Clears the moving mark of the card with this identity (its deck index may change meanwhile).
widgets::CallbackAction* GameEngine::clearMoveMark(int cardId) {
    return widgets::CallbackAction::create([this, cardId] {
        if (Card* c = cardById(cardId)) c->actionCheck = 0;
    });
}

void GameEngine::flyCard(int deckIndex, bool toFoundation) {
    CardSprite* card = sprites_[deckIndex];
    const Card& model = table_.deck[deckIndex];
    // Place, identity and suit are copied, because executeMove reorders the deck while the card is
    // still flying, and the reference to the model may then show another card.
    const Point rest = model.restingPlace(landscapeLayout);
    const int id = model.cardId;
    const int suit = model.symbol;
    card->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, vec(rest)),
                                             widgets::CallbackAction::create([this, id, suit, rest, toFoundation] {
                                                 if (toFoundation) calculateTypeAnimation(suit, rest);
                                                 if (Card* c = cardById(id)) c->actionCheck = 0;
                                             })));
}

// A refused drop: each card flies back below the pick position; only its own mark is
// cleared on arrival, so a card still flying elsewhere keeps refusing touches.
void GameEngine::flyBack() {
    const float step = rowStepPoints();
    for (size_t k = 0; k < selection.size(); ++k) {
        const int index = selection[k];
        CardSprite* card = sprites_[index];
        // Clears the mark, so the mark for the new flight has to be set after it.
        stopCard(index);
        Card& model = table_.deck[index];
        model.actionCheck = 1;
        const int id = model.cardId;
        // Rebuilds the run below the place where it was picked up: with a pick at y 400 and a row
        // step of 20, the third card, k = 2, lands at 360.
        const engine::Vec2 goal(pickPosition.x, pickPosition.y - static_cast<float>(k) * step);
        card->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, goal), clearMoveMark(id)));
    }
}

void GameEngine::shakeSelection() {
    host().createSoundEffect("noMove");
    const float k = static_cast<float>(hdFactor);
    for (int index : selection) {
        CardSprite* card = sprites_[index];
        stopCard(index);
        Card& model = table_.deck[index];
        card->setScale(normalScale());
        if (engine::Node* back = child(card, "Back")) back->setVisible(false);
        // The shake moves relative to where the card is, so the card is first put exactly on its
        // place. Otherwise a second tap during a shake would leave it shifted.
        card->setPosition(vec(model.restingPlace(landscapeLayout)));
        model.actionCheck = 1;
        const int id = model.cardId;
        // The steps add up to 7 - 14 + 14 - 14 + 7 = 0, so the card ends where it began, after
        // 0.24 s. Its mark is cleared only then.
        card->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.03f, {7 * k, 0}), engine::MoveBy::create(0.06f, {-14 * k, 0}),
            engine::MoveBy::create(0.06f, {14 * k, 0}), engine::MoveBy::create(0.06f, {-14 * k, 0}),
            engine::MoveBy::create(0.03f, {7 * k, 0}), clearMoveMark(id)));
    }
}

}  // namespace game
