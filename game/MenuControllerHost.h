/*
 * Forwards the play layer's events and questions to the main scene's shared instance, looked up
 * anew on each such call, so the host holds no scene pointer that could go stale. While there is
 * no scene, commands are dropped and queries give the same answers as PlayHost's defaults. The
 * sound, tablet and text calls bypass the scene and do not depend on it.
 */
#pragma once
// The play layer's host over the main scene, the sound bank and the activity. Header-only,
// so the play layer's library does not depend on the application's: the main scene installs
// one with GameEngine::setHost.

#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "game/PlayHost.h"
#include "scene/MenuController.h"

namespace game {

// A method added to PlayHost needs an override here too, or its default applies without any error.
class MenuControllerHost : public PlayHost {
public:
    void makeAMove() override {
        if (auto* m = scene::MenuController::sharedInstance()) m->makeAMove();
    }
    void addPoints(int points) override {
        if (auto* m = scene::MenuController::sharedInstance()) m->addPoints(points);
    }
    void setStopTime(bool stopped) override {
        if (auto* m = scene::MenuController::sharedInstance()) m->setStopTime(stopped);
    }
    bool getHideForGameEngine() override {
        auto* m = scene::MenuController::sharedInstance();
        return m ? m->getHideForGameEngine() : true;
    }
    void pushHide() override {
        // The scene's handler takes an argument that the play layer has no value for; the two
        // settings calls below do the same.
        if (auto* m = scene::MenuController::sharedInstance()) m->pushHide(nullptr);
    }
    void pushSettings() override {
        if (auto* m = scene::MenuController::sharedInstance()) m->pushSettings(nullptr);
    }
    void pushSettingsFast() override {
        if (auto* m = scene::MenuController::sharedInstance()) m->pushSettingsFast(nullptr);
    }
    void saveToLeaderboard(int freeCells, bool easy) override {
        if (auto* m = scene::MenuController::sharedInstance()) m->saveToLeaderboard(freeCells, easy);
    }
    int getPoints() override {
        auto* m = scene::MenuController::sharedInstance();
        return m ? m->getPoints() : 0;
    }
    void calculateTotalTrophies() override {
        if (auto* m = scene::MenuController::sharedInstance()) m->calculateTotalTrophies();
    }
    void gewonnen() override {
        if (auto* m = scene::MenuController::sharedInstance()) m->gewonnen();
    }
    int orientationCode() override {
        auto* m = scene::MenuController::sharedInstance();
        // Both orientation queries fall back to 1, so without a scene they agree and no change of
        // orientation shows.
        return m ? m->orientationCode : 1;
    }
    int previousOrientationCode() override {
        auto* m = scene::MenuController::sharedInstance();
        return m ? m->previousOrientationCode : 1;
    }
    bool getSpielGestoppt() override {
        auto* m = scene::MenuController::sharedInstance();
        // The null test has to come first; without a scene the clock reads as running.
        return m && m->getSpielGestoppt();
    }
    void createSoundEffect(const char* name) override { app::SoundEffectFast::createSoundEffect(name, 1); }
    bool isTablet() override { return app::JNIMethods::isTablet(); }
    std::string localizedText(const char* key) override { return app::LocalizedString::create(key); }
};

}  // namespace game
