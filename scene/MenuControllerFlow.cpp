// Screen switching, the back key, and the new-game and replay flows with their modes.

#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/GameEngine.h"
#include "game/SaveFile.h"
#include "scene/MenuController.h"
#include "scene/MenuEditions.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "screens/Tutorial.h"
#include "settings/Settings.h"

namespace scene {
namespace {

// Closes whatever screen is open before another one is shown or a game is dealt, and decides in
// which mode the next deal is played. The screen openers share their refusals: a popup, a finished
// game or a running automatic finish. The entry points for a mode store it first and then meet in
// pushNewGame, which closes the screens, settles best scores and the streak, and deals; a replay
// takes its own shorter path. The mode lives in the settings store as dailyChallengeRunde and
// WinableGameActive, and the latter is mirrored in winableGameActive, so the two copies have to
// change together.
engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

// Mode 0 is what leaveToOrdinaryPlay stores and mode 3 is what pushWinableGame stores. Any other
// value is treated as a challenge, which neither breaks the streak nor leads to the rating and tip
// popups.
bool ordinaryOrWinnableMode(int mode) { return mode == 0 || mode == 3; }

constexpr int kRatingWins[] = {3, 32, 82, 142, 262};

// The total must equal an entry exactly: 32 wins match, 33 do not, so each entry holds for one
// total only.
bool ratingMoment(int wins) {
    for (int moment : kRatingWins)
        if (wins == moment) return true;
    return false;
}

// Clears a flag when it goes out of scope.
class FlagScope {
public:
    // The flag is held by reference and has to outlive this object. Every return path clears it
    // through the destructor.
    explicit FlagScope(std::uint8_t& flag) : flag_(flag) { flag_ = 1; }
    ~FlagScope() { flag_ = 0; }
    // A copy would clear the flag at its own end, while the first scope is still running.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    std::uint8_t& flag_;
};

}  // namespace

bool MenuController::statistikOpen() const { return statistikLayer && statistikLayer->isOpen(); }
bool MenuController::settingsOpen() const { return settingsLayer && settingsLayer->isOpen(); }
// From the start of the automatic finish no screen opens: it would stay over the win popup.
bool MenuController::finishingGame() const { return playLayer && (playLayer->finishing || playLayer->getGewonnen()); }
// Neither settings button opens the screen a second time, over a popup, after the game is over
// or from the start of the automatic finish.
bool MenuController::settingsRefused() const {
    // The visible test comes on top of openFlag, so a layer still on screen with its flag already
    // cleared is refused too.
    return !settingsLayer || settingsLayer->openFlag || settingsLayer->isVisible() || popupPanel || gameOver ||
           finishingGame();
}
bool MenuController::challengeOpen() const { return dailyChallengeLayer && dailyChallengeLayer->isOpen(); }

// The layer pointer is used unchecked, so callers test challengeOpen() first. Both the challenge
// and its rewards are told to close, because the caller does not know which of them is showing.
void MenuController::closeChallenge(engine::Ref* sender) {
    dailyChallengeLayer->pushCloseDailyChallenge(sender);
    dailyChallengeLayer->pushCloseRewards(sender);
}

// --- opening screens ------------------------------------------------------------------------

void MenuController::pushStatistik(engine::Ref* sender) {
    if (!statistikLayer || statistikOpen() || popupPanel || gameOver || finishingGame()) return;
    if (playLayer) playLayer->cancelDrag();
    if (settingsOpen()) settingsLayer->pushCloseSettingsFast(sender);
    if (challengeOpen()) closeChallenge(sender);
    // pushPlay both opens and closes the popup. It is opened here if needed so that the second
    // call below closes it.
    if (!playPopupOpen) pushPlay(sender);
    if (barShown) pushHide(sender);
    sound("Button");
    if (playPopupDimmer) playPopupDimmer->setOpacity(0);
    pushPlay(sender);
    if (playPopupBackdrop) {
        // A fade still running on the backdrop would overwrite the opacity set next.
        playPopupBackdrop->stopAllActions();
        playPopupBackdrop->setOpacity(255);
    }
    pushHide(sender);
    statistikLayer->showStatistik(true);
    statistikLayer->setVisible(true);
}

void MenuController::pushChallenge(engine::Ref* sender) {
    if (!dailyChallengeLayer || challengeOpen() || popupPanel || gameOver || finishingGame()) return;
    // A card in the player's hand is let go before the screen covers the table.
    if (playLayer) playLayer->cancelDrag();
    if (settingsOpen()) settingsLayer->pushCloseSettingsFast(sender);
    if (statistikOpen()) statistikLayer->pushCloseStatistics(sender);
    if (!playPopupOpen) pushPlay(sender);
    if (barShown) pushHide(sender);
    if (playPopupDimmer) playPopupDimmer->setOpacity(0);
    // Here the popup is tested again, since a call with the popup closed would open it.
    if (playPopupOpen) pushPlay(sender);
    if (playPopupBackdrop) {
        playPopupBackdrop->stopAllActions();
        playPopupBackdrop->setOpacity(255);
        // The backdrop stays visible behind the challenge, so it is fitted to the current screen
        // size as well.
        fitPlayPopupBackdrop(designShort, designLong);
    }
    pushHide(sender);
    dailyChallengeLayer->openDailyChallenge();
}

void MenuController::pushSettings(engine::Ref* sender) {
    if (settingsRefused()) return;
    if (playLayer) playLayer->cancelDrag();
    if (statistikOpen()) statistikLayer->pushCloseStatistics(sender);
    if (challengeOpen()) closeChallenge(sender);
    if (playPopupOpen) pushPlay(sender);
    if (barShown) pushHide(sender);
    sound("Button");
    settingsLayer->setVisible(true);
    settingsLayer->showSettings(true);
}

void MenuController::pushCancel(engine::Ref* sender) {
    if (playPopupOpen) pushPlay(sender);
}

void MenuController::setbackblackButtonOpacity(float f) {
    // The value runs from 0 to 1, and 0.5 gives 127. Anything outside that range does not fit the
    // eight-bit opacity after the multiplication.
    if (playPopupDimmer) playPopupDimmer->setOpacity(static_cast<std::uint8_t>(f * 255.f));
}

void MenuController::closeStatistik() {
    if (playPopupBackdrop) {
        playPopupBackdrop->stopAllActions();
        playPopupBackdrop->setOpacity(0);
    }
    if (playPopupDimmer) playPopupDimmer->setOpacity(0);
    if (statistikLayer) statistikLayer->setVisible(false);
}

// --- the back key: first match wins -------------------------------------------------------

void MenuController::keyBackClicked() {
    if (loading) return;
    // Open settings close first: after a win they are the game-mode settings, whose close deals.
    if (settingsOpen()) {
        // A tutorial over the settings closes alone; the settings stay open for the next press.
        if (tutorialOpen) {
            if (screens::Tutorial* tutorial = screens::Tutorial::sharedInstance()) tutorial->pushCloseTutorial(this);
        } else {
            settingsLayer->pushCloseSettings(this);
        }
    } else if (gameOver) {
        // This stands before the popup branches, so after a finished game the key deals even with
        // a popup or the rating panel up.
        pushNewGameWithoutChallenge();
    } else if (popupPanel) {
        // The tutorial opened from the chooser closes first; the popup stays beneath it.
        if (screens::Tutorial* tutorial = screens::Tutorial::sharedInstance()) {
            tutorial->pushCloseTutorial(this);
        } else {
            closePanelPopup();
        }
    } else if (ratePanel) {
        removeRatePopup(this);
    } else if (statistikOpen()) {
        statistikLayer->pushCloseStatistics(this);
    } else if (challengeOpen()) {
        closeChallenge(this);
    } else if (playPopupOpen) {
        pushPlay(this);
    } else {
        app::JNIMethods::closeApp();
    }
}

// --- new game -------------------------------------------------------------------------------

void MenuController::pushNewGame(engine::Ref*) {
    // Closing the settings can itself ask for a new game. The startingNewGame_ test stops that
    // nested call, so one press gives one deal.
    if (popupPanel || startingNewGame_ || playLayerDue()) return;
    const FlagScope starting(startingNewGame_);
    // From the start of the automatic finish the win is recorded, its streak with it.
    const bool leavingWonGame =
        gameOver || winPopup || winEffect || (playLayer && (playLayer->finishing || playLayer->getGewonnen()));
    // leavingWonGame has to be worked out before this point, because the lines below clear
    // gameOver and remove the win effect, two of the signs it reads.
    closeSettingsBeforeDeal();
    if (statistikOpen()) statistikLayer->pushCloseStatistics(this);
    if (challengeOpen()) closeChallenge(this);
    // The bests read points, so they are kept before startCountersForDeal prepares the next game.
    keepVegasBests();
    scoreSuffix.clear();
    if (store().getString("newAdPlayer") == "allowed") app::JNIMethods::showInterstitial();
    sound("Button");
    gameOver = 0;
    removeWinEffect();
    if (winPopup) {
        fadeOutWinPopup();
    } else if (ordinaryOrWinnableMode(store().getInt("dailyChallengeRunde"))) {
        pushCancel(this);
        // Leaving an unfinished game in mode 0 or 3 ends the streak. A won game keeps it, even
        // when its popup has not appeared yet, and so does any other mode.
        if (!leavingWonGame) store().setInt("Siegesserie", 0);
    }
    sendScores();
    startCountersForDeal();
    // Klondike and FreeCell get a whole new play layer; the other games reuse theirs and only
    // start a round, with false for a fresh deal where the replay passes true.
    if (klondikeOrFreeCell) {
        replacePlayLayer();
    } else if (playLayer) {
        playLayer->startNeueRunde(false);
    }
    app::JNIMethods::sendEventJNI("Menu", "newGame", gameName(store().getBool("isSpiderette")).c_str(), "1");
    countPlayedGame();
    showStarButton(winableGameActive);
    changePlayButton();
}

// Open settings close fully before a deal, an open sub-page at once.
void MenuController::closeSettingsBeforeDeal() {
    if (settingsOpen()) settingsLayer->closeBeforeDeal();
}

// Updates two records, the overall one and the one for the suit setting, each only when beaten.
// With 50 points, setting 3, AllVegas at 40 and ThreeVegas at 60, AllVegas becomes 50 and
// ThreeVegas stays.
void MenuController::keepVegasBests() {
    if (!store().getBool("SettingDarkenRow")) return;
    if (points > store().getInt("AllVegas")) store().setInt("AllVegas", points);
    const int suits = store().getInt("SettingSuits");
    const char* key = (suits == 1 || suits == 2) ? "OneVegas" : "ThreeVegas";
    if (points > store().getInt(key)) store().setInt(key, points);
}

void MenuController::fadeOutWinPopup() {
    if (winPopup->getOpacity() != 255) return;
    // Dropping from 255 to 252 marks the fade as started, so a second call returns at the test
    // above instead of running a second sequence.
    winPopup->setOpacity(252);
    winPopup->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.15f, 0), engine::CallFunc::create(this, &MenuController::pushNewGameCallfunc)));
}

void MenuController::pushNewGameCallfunc() {
    // Runs as the last step of the fade. The pointer is cleared because winPopup being set is read
    // elsewhere as a win still on show.
    if (!winPopup) return;
    winPopup->removeFromParentAndCleanup(true);
    winPopup = nullptr;
}

// A win effect still up goes with its pending popup (its actions are cleaned up).
void MenuController::removeWinEffect() {
    if (!winEffect) return;
    winEffect->removeFromParentAndCleanup(true);
    winEffect = nullptr;
}

// The save file goes first, so the new layer deals instead of resuming the old game.
void MenuController::replacePlayLayer() {
    game::SaveFile::removeIn(engine::FileUtils::shared().getWritablePath());
    createPlayLayer();
    // With both codes equal, a play layer that asks its host for the previous orientation gets the
    // current one and sees no turn.
    previousOrientationCode = orientationCode;
    placePlayLayerOnScreen(designShort, designLong);
}

void MenuController::countPlayedGame() {
    const int played = store().getInt("PlayedGames") + 1;
    store().setInt("PlayedGames", played);
    // The copy in memory lets pushReplayGame notice that a deal happened while the settings
    // closed.
    playedGamesCount = played;
}

void MenuController::leaveToOrdinaryPlay() {
    store().setBool("WinableGameActive", false);
    winableGameActive = 0;
    // The mode is stored before the deal, so pushNewGame judges the game being left as an ordinary
    // one.
    store().setInt("dailyChallengeRunde", 0);
    pushNewGame(this);
}

void MenuController::pushNewGameWithoutChallenge() {
    if (playLayerDue()) return;  // the game's mode stays as loading found it
    if (winPopup && ordinaryOrWinnableMode(store().getInt("dailyChallengeRunde"))) {
        // The popups exclude each other: at 32 wins the rating opens, at 33 a Klondike edition may
        // show the tip instead. The tip comes after the deal, since pushNewGame refuses while a
        // popup panel is up.
        if (ratingMoment(store().getInt("AllWins"))) {
            openRating();
        } else {
            leaveToOrdinaryPlay();
            if (!store().getBool("doNotAgain") && isKlondikeEdition(bundleId)) didYouKnowPopup();
            return;
        }
    }
    leaveToOrdinaryPlay();
}

void MenuController::pushCHallengeGame(engine::Ref* sender) {
    // Only the winnable flag is cleared; dailyChallengeRunde keeps the value already stored.
    store().setBool("WinableGameActive", false);
    winableGameActive = 0;
    pushNewGame(sender);
}

void MenuController::pushWinableGame(engine::Ref* sender) {
    // In a Klondike edition this setting selects Yukon, for which no winnable game is started.
    if (isKlondikeEdition(bundleId) && store().getBool("isSpiderette")) return;
    store().setInt("dailyChallengeRunde", 3);
    store().setBool("WinableGameActive", true);
    winableGameActive = 1;
    pushNewGame(sender);
}

void MenuController::pushNext(engine::Ref* sender) {
    // The deal must come first: it clears gameOver, on which pushChallenge would refuse, and it
    // closes an open challenge screen.
    pushNewGame(sender);
    pushChallenge(sender);
}

// --- replay ---------------------------------------------------------------------------------

void MenuController::pushReplayGame(engine::Ref*) {
    if (playLayerDue()) return;
    // startingNewGame_ is not set here, so closing the settings may run a complete pushNewGame.
    // The count before and after tells whether it did; replaying as well would deal twice.
    const int played = playedGamesCount;
    closeSettingsBeforeDeal();
    if (playedGamesCount != played) return;  // the close dealt the new game of a pending mode change
    if (store().getString("newAdPlayer") == "allowed") app::JNIMethods::showInterstitial();
    sound("Button");
    gameOver = 0;
    removeWinEffect();
    pushCancel(this);
    sendScores();
    startCountersForDeal();  // the score suffix stays
    if (playLayer) {
        if (klondikeOrFreeCell) {
            playLayer->replayGame();
        } else {
            playLayer->startNeueRunde(true);
        }
    }
    keepPlayLayerDeafUnderPopup();
    app::JNIMethods::sendEventJNI("Menu", "Replay", gameName(store().getBool("isSpiderette")).c_str(), "1");
    countPlayedGame();
}

}  // namespace scene
