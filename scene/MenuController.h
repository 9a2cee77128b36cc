#pragma once
// The main scene's root layer. For now it shows the table's background stretched over the
// design size and pumps the audio kit once a frame; the loading stages, the bar, the game
// flow and the layouts come with the main scene itself.

#include <cstdint>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace scene {

class MenuController : public engine::Layer {
public:
    // A new scene whose only child is the main scene layer (initialised, autoreleased).
    static engine::Scene* createScene();
    static MenuController* create();
    // The main scene layer once its init has run, else null.
    static MenuController* sharedInstance();

    bool init() override;
    void update(float dt) override;

    // Both orientation codes become 1.
    void threadSafeRefresh();
    // Lays the screen out for orientation code `code` (1-4) coming from `previous`.
    void updateRotationNew(int code, int previous);

    // The native new-game request: replay the current deal, or a new game outside the
    // daily challenge.
    virtual void pushReplayGame(engine::Ref* sender);
    virtual void pushNewGameWithoutChallenge();

    // What the play layer calls; the game flow fills them in.
    void makeAMove();
    void addPoints(int points);
    int getPoints();
    void setStopTime(bool stopped);
    bool getHideForGameEngine();
    void pushHide(engine::Ref* sender);
    void pushSettings(engine::Ref* sender);
    void pushSettingsFast(engine::Ref* sender);
    void saveToLeaderboard(int freeCells, bool easy);

    int orientationCode = 1;
    int previousOrientationCode = 1;
    int playedTime = 0;               // seconds of the game in progress
    int totalTime = 0;                // mirrors "totalTime"
    std::uint8_t bottomUIVariant = 0;  // the activity's bottom-bar arrangement

protected:
    MenuController() = default;
    ~MenuController() override;

private:
    void stretchBackground();

    engine::Sprite* background_ = nullptr;  // child
};

}  // namespace scene
