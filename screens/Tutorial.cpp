/*
 * Builds the tutorial overlay, lays it out for the current design size and takes it down again.
 * init assembles page, backdrop and X button, and only a layer that gets through all of it is
 * entered in g_instance, which createLayer and pushCloseTutorial check. The default alpha pixel
 * format is saved before the page is made and put back once, on closing or in the destructor. The
 * main scene's tutorialOpen is 1 from the finished build until the close.
 */
#include "screens/Tutorial.h"

#include <algorithm>

#include "app/SoundEffectFast.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/MenuItem.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "scene/MenuController.h"
#include "screens/TutorialScrollView.h"
#include "settings/SettingsScrollView.h"
#include "widgets/ScrollMenu.h"
#include "widgets/ScrollView.h"

namespace screens {
namespace {

constexpr const char* kCloseFrame = "ButtonCloseX.png";
constexpr float kCloseScale = 0.75f;
constexpr float kCloseInset = 18.f;
// Frames of exactly this height or width keep the button clear of the status area.
constexpr int kInsetFrameSide = 692;
// Replaces the top inset when the special frame is taller than wide; kInsetWide replaces the left
// inset otherwise.
constexpr float kInsetTall = 78.f;
constexpr float kInsetWide = 48.f;
constexpr int kBackdropZ = 1, kPageZ = 11, kCloseZ = 12;

Tutorial* g_instance = nullptr;

}  // namespace

// --- creation ---------------------------------------------------------------------------

Tutorial* Tutorial::createLayer() {
    if (g_instance) return nullptr;  // one is running: the second open does nothing
    if (Factory::installed()) return Factory::make();
    return engine::initAutoreleased(new Tutorial());
}

Tutorial* Tutorial::sharedInstance() { return g_instance; }

Tutorial::~Tutorial() {
    // A layer whose init failed never passes the check in pushCloseTutorial, so the format has to
    // be restored here as well. After a normal close this does nothing.
    restorePixelFormat();
    // A layer that never became the running one must not clear the pointer to another.
    if (g_instance == this) g_instance = nullptr;
}

bool Tutorial::init() {
    if (!Layer::init()) return false;
    readScreenSize();
    hdFactor = engine::SettingsStore::shared().getBool("isHD") ? 2 : 1;
    // Has to be read before the page is created, since the page's init sets the default to
    // RGBA8888.
    formatBefore_ = engine::Texture2D::defaultAlphaPixelFormat();
    formatChanged_ = true;  // the page sets its labels' format
    page = TutorialScrollView::createLayer();
    if (!page) return false;
    addChild(page, kPageZ);
    backdrop = engine::LayerColor::create(engine::Color4B(201, 201, 201, 255), kBackdropSide, kBackdropSide);
    if (!backdrop) return false;
    addChild(backdrop, kBackdropZ);
    fitBackdrop();

    closeItem = engine::MenuItemImage::createWithFrameNames(kCloseFrame, kCloseFrame, this, &Tutorial::pushCloseTutorial);
    // Without its image the X could not be found by the player: no tutorial rather than one
    // that only the back key closes.
    if (!closeItem || !closeItem->getNormalImage()) return false;
    closeItem->setScale(kCloseScale);
    closeMenu = widgets::ScrollMenu::createAtOrigin(closeItem);
    addChild(closeMenu, kCloseZ);
    placeCloseButton();

    scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (menu) menu->startButtonEffect(closeItem, 0.05f);
    // Built: from here on this is the running tutorial.
    g_instance = this;
    // Without a main scene the tutorial still counts as built; it just gets no layout call here.
    if (menu) {
        menu->tutorialOpen = 1;
        updateRotationNew(menu->orientationCode, menu->previousOrientationCode);
    }
    return true;
}

void Tutorial::readScreenSize() {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    screenWidth = design.width;
    screenHeight = design.height;
}

void Tutorial::placeCloseButton() {
    if (!closeItem) return;
    const float h = static_cast<float>(hdFactor);
    float x = kCloseInset * h, top = kCloseInset * h;
    // With h = 1, a frame 692 high and narrower than that puts the X at x 18, 78 below the top;
    // one 692 wide and lower than that puts it at x 48, 18 below the top.
    if (static_cast<int>(screenHeight) == kInsetFrameSide || static_cast<int>(screenWidth) == kInsetFrameSide) {
        if (screenHeight > screenWidth)
            top = kInsetTall * h;
        else
            x = kInsetWide * h;
    }
    closeItem->setPosition(x, screenHeight - top);
}

// The grey square from the origin covers the whole design frame, whatever its shape.
void Tutorial::fitBackdrop() {
    if (!backdrop) return;
    // A design 2000 wide gets a side of 2000; anything up to 1500 keeps 1500.
    const float side = std::max({kBackdropSide, screenWidth, screenHeight});
    backdrop->setContentSize(engine::Size(side, side));
}

void Tutorial::restorePixelFormat() {
    // The flag lets both the close and the destructor call this: the second call must not
    // overwrite a format set in between.
    if (!formatChanged_) return;
    engine::Texture2D::setDefaultAlphaPixelFormat(formatBefore_);
    formatChanged_ = false;
}

// --- layout -----------------------------------------------------------------------------

void Tutorial::updateRotationNew(int orientationCode, int previousOrientationCode) {
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu || !menu->layoutReady) return;
    // The size comes first, because the backdrop and the button are both placed from screenWidth
    // and screenHeight.
    readScreenSize();
    fitBackdrop();
    placeCloseButton();
    if (page) page->updateRotationNew(orientationCode, previousOrientationCode);
}

// --- closing ----------------------------------------------------------------------------

void Tutorial::pushCloseTutorial(engine::Ref*) {
    if (g_instance != this) return;  // closed already
    app::SoundEffectFast::createSoundEffect("Button", 1);
    // Removal from the parent may drop the last other reference, and members are still used after
    // it.
    const engine::RefPtr<Tutorial> keep(this);
    if (page && page->scrollView) {
        page->scrollView->removeFromParentAndCleanup(true);
        // Cleared because the page tests this pointer before any relayout.
        page->scrollView = nullptr;
    }
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (menu) menu->tutorialOpen = 0;
    // The first-start label decides who gets control back; the settings page is looked up only
    // when that label is absent.
    if (menu && menu->firstStartHeadLabel) {
        menu->backFromTutorialPopUp();
    } else if (settings::SettingsScrollView* settingsPage = settings::SettingsScrollView::sharedInstance()) {
        if (settingsPage->scrollView) settingsPage->scrollView->setTouchEnabled(true);
        settingsPage->setvisibileChildren(true);
    }
    removeFromParentAndCleanup(true);
    g_instance = nullptr;
    restorePixelFormat();
}

}  // namespace screens
