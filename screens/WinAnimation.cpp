#include "screens/WinAnimation.h"

#include "game/GameEngine.h"

namespace screens {
namespace {
WinAnimation* g_instance = nullptr;
}  // namespace

WinAnimation* WinAnimation::sharedInstance() { return g_instance; }

WinAnimation::WinAnimation() { g_instance = this; }

void WinAnimation::randomAnimationWonCallFunc() {
    if (game::GameEngine* layer = game::GameEngine::sharedInstance()) layer->GewonnenPopup();
}

WinAnimation::~WinAnimation() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace screens
