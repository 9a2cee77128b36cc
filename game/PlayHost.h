#pragma once
// What the play layer asks of the main scene, the win animation, the sound bank and the
// activity: the play layer reaches them only through this interface. The main scene installs
// its implementation (scene/MenuControllerHost.h) with GameEngine::setHost; until then (and in
// tests that install none) every call is a silent no-op, the bar reads as shown and no win
// animation runs.

#include <string>
#include <vector>

#include "game/TableLayout.h"

namespace game {

class CardSprite;
class GameEngine;

class PlayHost {
public:
    virtual ~PlayHost() = default;

    // --- main scene ---------------------------------------------------------------------
    virtual void makeAMove() {}
    virtual void addPoints(int points) {}
    virtual void setStopTime(bool stopped) {}
    // True while the bottom bar is on screen.
    virtual bool getHideForGameEngine() { return true; }
    virtual void pushHide() {}
    virtual void pushSettings() {}
    virtual void pushSettingsFast() {}
    virtual void saveToLeaderboard(int freeCells, bool easy) {}
    virtual int getPoints() { return 0; }
    // Records the selected day's daily challenge as completed.
    virtual void calculateTotalTrophies() {}
    // The main scene's win effect and, later, the win popup.
    virtual void gewonnen() {}
    // Starts the win animation over the won layer's cards: creates it, adds it to the layer
    // at GameEngine::kWinAnimationZ and hands it the deck; its end calls
    // GameEngine::GewonnenPopup. False when no animation runs: the won game closes at once.
    virtual bool startWinAnimation(GameEngine& layer, const std::vector<CardSprite*>& deck) { return false; }
    virtual int orientationCode() { return 1; }
    virtual int previousOrientationCode() { return 1; }
    // The band of the play layer, in its own coordinates, that the screen leaves uncovered in
    // landscape (between the bar and the label band); unbounded in portrait.
    virtual VisibleBand landscapeBand() { return {}; }
    // Whether the main scene's clock is paused: its latest tick did not count.
    virtual bool getSpielGestoppt() { return false; }

    // --- sound bank and activity --------------------------------------------------------
    // One effect of the sound bank, fire and forget.
    virtual void createSoundEffect(const char* name) {}
    virtual bool isTablet() { return false; }
    // The text of a key in the player's language.
    virtual std::string localizedText(const char* key) { return key; }
};

}  // namespace game
