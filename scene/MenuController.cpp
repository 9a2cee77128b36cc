#include "scene/MenuController.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/audio/AudioKit.h"

namespace scene {
namespace {

MenuController* g_sharedInstance = nullptr;

constexpr const char* kBackground = "Background_1.jpg";

}  // namespace

engine::Scene* MenuController::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MenuController* layer = create()) scene->addChild(layer);
    return scene;
}

MenuController* MenuController::create() { return engine::initAutoreleased(new MenuController()); }

MenuController* MenuController::sharedInstance() { return g_sharedInstance; }

MenuController::~MenuController() {
    if (g_sharedInstance == this) g_sharedInstance = nullptr;
}

bool MenuController::init() {
    if (!Layer::init()) return false;
    g_sharedInstance = this;
    background_ = engine::Sprite::create(kBackground);
    if (background_) {
        background_->setAnchorPoint(engine::Vec2(0.f, 0.f));
        addChild(background_, -1);
    }
    stretchBackground();
    scheduleUpdate();
    return true;
}

// Once a frame: the audio kit releases the effects that have played to their end.
void MenuController::update(float) { CkUpdate(); }

void MenuController::threadSafeRefresh() {
    orientationCode = 1;
    previousOrientationCode = 1;
}

void MenuController::updateRotationNew(int code, int previous) {
    orientationCode = code;
    previousOrientationCode = previous;
    stretchBackground();
}

void MenuController::stretchBackground() {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    setContentSize(design);
    if (!background_) return;
    const engine::Size image = background_->getContentSize();
    if (image.width <= 0.f || image.height <= 0.f) return;
    background_->setPosition(0.f, 0.f);
    background_->setScaleX(design.width / image.width);
    background_->setScaleY(design.height / image.height);
}

void MenuController::pushReplayGame(engine::Ref*) {}

void MenuController::pushNewGameWithoutChallenge() {}

void MenuController::makeAMove() {}

void MenuController::addPoints(int) {}

int MenuController::getPoints() { return 0; }

void MenuController::setStopTime(bool) {}

bool MenuController::getHideForGameEngine() { return true; }

void MenuController::pushHide(engine::Ref*) {}

void MenuController::pushSettings(engine::Ref*) {}

void MenuController::pushSettingsFast(engine::Ref*) {}

void MenuController::saveToLeaderboard(int, bool) {}

}  // namespace scene
