/*
 * Passes the play layer's requests on to the main scene, which is looked up again on each call and
 * never stored, so no pointer can outlast it. Queries fall back to a fixed answer when the lookup
 * gives null, and commands then do nothing. The win animation, sounds, tablet check and texts do
 * not go through the main scene and work without it.
 */
#include "scene/MenuControllerHost.h"

#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "screens/WinAnimation.h"

namespace scene {
namespace {
MenuController* menu() { return MenuController::sharedInstance(); }
}  // namespace

void MenuControllerHost::makeAMove() {
    if (MenuController* m = menu()) m->makeAMove();
}

void MenuControllerHost::addPoints(int points) {
    if (MenuController* m = menu()) m->addPoints(points);
}

void MenuControllerHost::setStopTime(bool stopped) {
    if (MenuController* m = menu()) m->setStopTime(stopped);
}

bool MenuControllerHost::getHideForGameEngine() {
    MenuController* m = menu();
    return m ? m->getHideForGameEngine() : true;
}

void MenuControllerHost::pushHide() {
    // There is no menu item behind this request, so the sender is null, as in the two settings
    // calls below. The handlers must not rely on it.
    if (MenuController* m = menu()) m->pushHide(nullptr);
}

void MenuControllerHost::pushSettings() {
    if (MenuController* m = menu()) m->pushSettings(nullptr);
}

void MenuControllerHost::pushSettingsFast() {
    if (MenuController* m = menu()) m->pushSettingsFast(nullptr);
}

void MenuControllerHost::saveToLeaderboard(int freeCells, bool easy) {
    if (MenuController* m = menu()) m->saveToLeaderboard(freeCells, easy);
}

int MenuControllerHost::getPoints() {
    MenuController* m = menu();
    return m ? m->getPoints() : 0;
}

void MenuControllerHost::calculateTotalTrophies() {
    if (MenuController* m = menu()) m->calculateTotalTrophies();
}

void MenuControllerHost::gewonnen() {
    if (MenuController* m = menu()) m->gewonnen();
}

bool MenuControllerHost::startWinAnimation(game::GameEngine& layer, const std::vector<game::CardSprite*>& deck) {
    // False tells the caller that no animation was made and the deck was not handed over. The
    // animation joins the layer under a fixed name before it receives the cards.
    screens::WinAnimation* animation = screens::WinAnimation::createLayer();
    if (!animation) return false;
    animation->setNamed(game::GameEngine::kWinAnimationName);
    layer.addChild(animation, game::GameEngine::kWinAnimationZ);
    animation->getCards(deck);
    return true;
}

int MenuControllerHost::orientationCode() {
    MenuController* m = menu();
    // Without a scene both orientation queries answer 1, so they agree and no turn is reported.
    return m ? m->orientationCode : 1;
}

int MenuControllerHost::previousOrientationCode() {
    MenuController* m = menu();
    return m ? m->previousOrientationCode : 1;
}

game::VisibleBand MenuControllerHost::landscapeBand() {
    MenuController* m = menu();
    return m ? m->landscapePlayBand() : game::VisibleBand{};
}

bool MenuControllerHost::getSpielGestoppt() {
    MenuController* m = menu();
    return m && m->getSpielGestoppt();
}

void MenuControllerHost::createSoundEffect(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

bool MenuControllerHost::isTablet() { return app::JNIMethods::isTablet(); }

std::string MenuControllerHost::localizedText(const char* key) { return app::LocalizedString::create(key); }

}  // namespace scene
