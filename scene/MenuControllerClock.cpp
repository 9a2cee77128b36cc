// The game clock, the move counter and the score, mirrored into the settings store.

#include <string>

#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "scene/GameClock.h"
#include "scene/MenuController.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "settings/Settings.h"

namespace scene {
namespace {
engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
}  // namespace

void MenuController::updateTime(float) {
    if (!loaded) return;
    clockPaused = 1;
    if (anyScreenOpen() || playPopupOpen || popupUp() || clockStopped || gameOver) return;
    ++playedTime;
    ++totalTime;
    clockPaused = 0;
    if (timeLabel) timeLabel->setString(formatClock(playedTime));
}

void MenuController::setStopTime(bool stopped) {
    clockStopped = stopped;
    store().setInt("totalTime", totalTime);
}

// The clock goes with the move's commit, so a process killed later restarts at this move's time.
void MenuController::makeAMove() {
    ++moves;
    store().setInt("lastMoves", moves);
    store().setInt("lastTime", playedTime);
    store().setInt("totalTime", totalTime);
    if (movesLabel) movesLabel->setString(std::to_string(moves));
    store().setInt("totalMoves", store().getInt("totalMoves") + 1);
}

void MenuController::addPoints(int delta) {
    Score score{points, scoreSuffix};
    addToScore(score, delta);
    points = score.points;
    scoreSuffix = score.suffix;
    store().setInt("lastPoints", points);
    if (scoreLabel) scoreLabel->setString(formatScore(score));
}

void MenuController::pushPoints(bool visible) {
    for (engine::Node* node : {static_cast<engine::Node*>(timeLabel), static_cast<engine::Node*>(movesCaption),
                               static_cast<engine::Node*>(movesLabel)}) {
        if (node) node->setVisible(visible);
    }
}

// Zero time and moves, the base score, the clock stopped until the play layer has dealt.
void MenuController::startCountersForDeal() {
    resetCounters();
    clockStopped = 1;
    store().setInt("lastTime", 0);
    store().setInt("lastMoves", 0);
    store().setInt("lastPoints", points);
    showCounters();
}

// The labels after a reset of the counters: "%d" moves, "%d:%02d" time, "%d" score.
void MenuController::showCounters() {
    if (movesLabel) movesLabel->setString(std::to_string(moves));
    if (timeLabel) timeLabel->setString(formatClock(playedTime));
    if (scoreLabel) scoreLabel->setString(std::to_string(points));
}

}  // namespace scene
