#pragma once
// What the play layer asks of the main scene, the sound bank and the activity. The main
// scene installs its implementation with GameEngine::setHost; until then (and in tests that
// install none) every call is a silent no-op and the bar reads as shown.

#include <string>

namespace game {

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
    virtual int orientationCode() { return 1; }
    virtual int previousOrientationCode() { return 1; }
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
