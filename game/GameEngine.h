#pragma once
// The play layer: maps the rules model (game/model) onto the card sprites of one game and
// their actions: the deal, the layout of both orientations, touch and drag, move execution
// with its bookkeeping, the drop-target tint and the save file. The rules themselves live in
// the model; this layer keeps the deck's sprites in step with the model's deck.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "deals/WinAbleGames.h"
#include "engine/scene/Layer.h"
#include "game/CardSprite.h"
#include "game/PlayHost.h"
#include "game/SelectedDateRecord.h"
#include "game/TableLayout.h"
#include "game/model/AutoFinish.h"
#include "game/model/DropTargetSearch.h"
#include "game/model/MovePlanner.h"
#include "game/model/MoveRules.h"
#include "game/SaveFile.h"
#include "game/model/SaveStore.h"
#include "game/model/Table.h"

namespace engine {
class SpriteBatchNode;
class Touch;
}  // namespace engine

namespace widgets {
class CallbackAction;
}  // namespace widgets

namespace game {

class GameEngine : public engine::Layer {
public:
    // A new, initialised play layer (autoreleased), or null when its init fails.
    static GameEngine* createLayer();
    static GameEngine* sharedInstance();
    static void setSharedInstanceNULL();

    // The main scene's services; null restores the silent default. Not owned.
    static void setHost(PlayHost* host);
    static PlayHost& playHost();
    // The seed of the random generator at init; by default the time in microseconds.
    static void setSeedSource(std::function<long()> source);

    ~GameEngine() override;
    void update(float dt) override;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    int getUndoState() const { return undoDepth; }
    bool getGewonnen() const { return gewonnen; }
    void startNeueRunde(bool) {}

    // --- layout ---------------------------------------------------------------------------
    void calculateCardSize();
    void updateRotationNew(int orientation, int previousOrientation);
    // Ends a drag or a kept selection: the cards go back to their resting places, untinted.
    // A relayout does it, and so does a screen that opens over the table.
    void cancelDrag();

    // --- cards and deal -------------------------------------------------------------------
    void calculateDeckOrder();
    void calculateDarkShadow();
    void createDeck(bool fixedOrder);
    void sortDeck(bool unused = false);

    // --- moves ----------------------------------------------------------------------------
    int calculateCardPosibility();
    bool calculateFreecellsWithIssue(bool toEmptyColumn) const;
    int checkSelectedCardWithColor(bool moving, bool releasing);

    // --- save file ------------------------------------------------------------------------
    void saveCards();

    // Seams of the animated run moves, the suit burst, the finish and the idle timer; they
    // only do what the moves of this layer need of them.
    void calculateMoveAction(int sourceColumn);
    void calculateTypeAnimation(int suit, Point arrival);
    void calculateWin();
    void terminateHint();
    void updateTimer(float dt);
    void GewonnenPopup();

    // --- automatic finish and win ---------------------------------------------------------
    void finishCardDeckTimer(float dt);
    void finishCardDeck();

    // --- hints and the idle timer (GameEngineHints.cpp) -----------------------------------
    void pushShowHintFunc();
    void showHint();

    // --- settings hooks (GameEngineSettings.cpp) ------------------------------------------
    void pushCardBack(int n);
    void pushCardFace(int n);
    void pushAutoHint();
    void pushAutoComplete();
    void pushShowMoves();
    void pushAnimation(bool on);
    void pushDarkenRow();
    // Taken with the next game, or read where used: nothing to refresh.
    void pushThreeCardMode(int) {}
    void pushTapToMove(bool) {}
    void pushExpandetHint(bool) {}
    void pushLeftHand(bool) {}
    void pushActivateStatusBar(bool) {}
    void startGameBot() {}

    // --- undo and replay (GameEngineUndo.cpp) ---------------------------------------------
    void pushUndoFkt();
    void replayGame();
    // The win animation is the layer's child at this z-order (and may carry this name); a
    // replay removes it.
    static constexpr int kWinAnimationZ = 2;
    static constexpr const char* kWinAnimationName = "WinAnimation";

    // --- read access for the main scene and tests ----------------------------------------
    const Table& table() const { return table_; }
    // The sprite of deck card i (deck order), or null.
    CardSprite* cardSprite(int deckIndex) const;
    const std::vector<CardSprite*>& deckSprites() const { return sprites_; }
    const Selection& selectionIndices() const { return selection; }
    engine::SpriteBatchNode* getCardBatch() const { return cardBatch; }
    CardSprite* pilePlace(int pile) const;
    const PilePlaces& pilePlaces() const { return places_; }
    const SaveFile& saveFile() const { return *store_; }
    float currentCardScale() const { return landscapeLayout ? landscapeCardScale : portraitCardScale; }
    float rowStepPoints() const { return rowStep(hdFactor); }
    // How far the centre of the hit square lies above the finger, in table points. The raise was
    // tuned with the table drawn 17 x hdFactor below the screen's points; the touch is now read
    // in the table's own points, so that drop is part of the raise.
    float hitRaise() const { return 2 * touchOffset - 5 * float(hdFactor) - kTunedTableDrop * float(hdFactor); }
    static constexpr float kTunedTableDrop = 17;

    // Fields, in the order the play layer declares them.
    engine::SpriteBatchNode* cardBatch = nullptr;  // child of the layer
    std::unique_ptr<deals::WinAbleGames> dealProvider;
    const deals::Deal* fixedDeal = nullptr;
    Selection selection;  // deck indices, top card first
    Point pickPosition;
    Point touchStartPoint;
    std::optional<DropCandidate> dropCandidate;
    std::optional<Target> probeResult;
    float portraitHeight = 0, portraitWidth = 0, landscapeHeight = 0, landscapeWidth = 0;
    float portraitCardScale = 1, portraitGap = 0, landscapeCardScale = 1, landscapeGap = 0;
    int hdFactor = 1;
    int idleSeconds = 0;
    int undoDepth = 0;
    int handSign = 1;
    int currentGameMode = 1;
    int pointsMode = 2;
    bool showMoves = false;
    bool dragActive = false;
    bool hintShowing = false, pulseHint = false;
    bool landscapeLayout = false;
    bool autoHint = false;
    bool dailyRound = false;
    bool darkenRowTint = false;
    bool firstGame = false;
    bool inputEnabled = false;
    bool dealing = false;
    bool finishing = false;
    bool cardPicked = false;
    bool hintUsed = false;
    bool highlightMode = false, checkOnly = false;
    bool firstHintPending = false;
    int winPopupPending = 1;
    int cardBackNumber = 1;
    int cardFaceNumber = 1;
    int freeCellCount = 4;
    bool gewonnen = false;
    bool autoComplete = false;
    bool dragAnimation = false;
    Point followTarget, grabOffset;
    Selection hintSelection;  // the cards a hint shows, never the player's selection
    int hintParts = 0;        // copies, highlights and message of the showing hint still running
    float tiltAngle = 0;
    float touchOffset = 10;

protected:
    GameEngine() = default;

private:
    // init steps
    void readStartSettings();
    bool chooseDeal(bool resumeWanted);
    void readLayoutSettings();
    void resetGameState();
    void createPilePlaces();
    void startNewDeal();
    void countPlayedGame();
    void resumeDeck(const ResumedGame& game);

    // cards
    CardSprite* makeCardSprite(const Card& card);
    void removeCards();
    bool loadCardSheet();
    bool beginDeck();
    void syncSpritesToDeck();
    void syncPositionsToModel();
    void dealEnded();
    void startPlay();
    void putCardsOnPlaces();
    void removeFirstHints();
    Card* cardById(int id);
    CardSprite* spriteById(int id) const;
    void stopCard(int deckIndex);

    // touch
    // The touch in the table's points (through the layer's whole transform), and on the screen.
    Point touchPoint(const engine::Vec2& location) const;
    Point screenTouchPoint(const engine::Vec2& location) const;
    bool pickUnderTouch(const Point& p);
    void operateMainScene(const Point& p);
    void liftSelection(const Point& p, const Point& delta);
    void putDownSelection(const Point& delta);
    float normalScale() const { return currentCardScale(); }

    // moves
    void executeMove(const Target& target);
    void flyCard(int deckIndex, bool toFoundation);
    void flyBack();
    void shakeSelection();
    widgets::CallbackAction* clearMoveMark(int cardId);
    void tintTarget(const Target& target);
    void resetTints();
    DropScene dropScene(const std::vector<Rect>& boxes) const;
    std::vector<Rect> cardBoxes() const;

    void placePilePlaces();

    // hints (GameEngineHints.cpp)
    void showHintMove(const Selection& cards, const Target& target);
    void showEmptyPlaces(const std::vector<int>& piles);
    void showHintMessage(const char* key, float fontSize);
    void hintPartEnded();
    void removeHintNodes(engine::Node* parent);

    // undo and replay (GameEngineUndo.cpp)
    void restoreCard(const Card& previous);
    void cancelPendingSteps();
    void removeWinAnimation();
    void renewReplayDeal();
    void layOutFreeCellPlaces(int previousCount);
    CardSprite* makePilePlace(int pile, const char* frame, const char* nameFormat, int number);

    // run moves and finish (GameEngineMoves.cpp, GameEngineFinish.cpp)
    void scheduleRunStep(const PlanStep& step, bool single);
    void takeCardToFront(engine::Node* card);
    void endRunMove(bool animated);
    void sendHome(const FinishStep& step, float stagger);
    void startWinAnimation();
    void recordWin();
    void closeWinLeftOpen();

    Table table_;
    std::vector<CardSprite*> sprites_;  // sprite of table_.deck[i]; owned by cardBatch
    std::array<CardSprite*, kPileCount + 1> placeSprites_{};  // children of the layer
    PilePlaces places_{};
    SelectedDateRecord dateRecord_;
    std::unique_ptr<SaveFile> store_;
    std::optional<ResumedGame> resumed_;
};

}  // namespace game
