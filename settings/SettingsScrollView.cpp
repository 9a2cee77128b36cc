#include "settings/SettingsScrollView.h"

#include "app/SoundEffectFast.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "screens/Tutorial.h"
#include "widgets/ScrollView.h"

namespace settings {
namespace {
SettingsScrollView* g_instance = nullptr;
constexpr int kTutorialZ = 1000;
}  // namespace

SettingsScrollView* SettingsScrollView::sharedInstance() { return g_instance; }

SettingsScrollView::SettingsScrollView() { g_instance = this; }

SettingsScrollView::~SettingsScrollView() {
    if (g_instance == this) g_instance = nullptr;
}

void SettingsScrollView::hideChildrenOf(engine::Node* parent) {
    if (!parent) return;
    for (engine::Node* child : parent->getChildren()) {
        kept_.push_back({child, child->isVisible()});
        child->setVisible(false);
    }
}

void SettingsScrollView::setvisibileChildren(bool visible) {
    if (!visible) {
        if (hidden_) return;  // hidden already: keep the first visibilities
        kept_.clear();
        hideChildrenOf(this);
        if (scene::MenuController* menu = scene::MenuController::sharedInstance()) {
            if (menu->playLayer) hideChildrenOf(menu->playLayer);
            hideChildrenOf(menu);
        }
        hidden_ = true;
    } else {
        for (const KeptVisibility& entry : kept_)
            if (entry.node->getParent()) entry.node->setVisible(entry.visible);
        kept_.clear();
        hidden_ = false;
    }
    if (scrollView) scrollView->setVisible(visible);
}

void SettingsScrollView::pushTutorial(engine::Ref*) {
    app::SoundEffectFast::createSoundEffect("Button", 1);
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu) return;
    screens::Tutorial* tutorial = screens::Tutorial::createLayer();
    if (!tutorial) return;  // none made: the page stays as it is
    if (scrollView) scrollView->setTouchEnabled(false);
    setvisibileChildren(false);
    menu->addChild(tutorial, kTutorialZ);
}

}  // namespace settings
