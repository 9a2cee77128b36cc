#pragma once
// The play layer's host over the main scene, the win animation, the sound bank and the
// activity. The main scene installs it with GameEngine::setHost while it exists; every call
// made without a main scene answers as the silent default does.

#include <string>
#include <vector>

#include "game/PlayHost.h"

namespace scene {

class MenuControllerHost : public game::PlayHost {
public:
    void makeAMove() override;
    void addPoints(int points) override;
    void setStopTime(bool stopped) override;
    bool getHideForGameEngine() override;
    void pushHide() override;
    void pushSettings() override;
    void pushSettingsFast() override;
    void saveToLeaderboard(int freeCells, bool easy) override;
    int getPoints() override;
    void calculateTotalTrophies() override;
    void gewonnen() override;
    bool startWinAnimation(game::GameEngine& layer, const std::vector<game::CardSprite*>& deck) override;
    int orientationCode() override;
    int previousOrientationCode() override;
    game::VisibleBand landscapeBand() override;
    bool getSpielGestoppt() override;
    void createSoundEffect(const char* name) override;
    bool isTablet() override;
    std::string localizedText(const char* key) override;
};

}  // namespace scene
