#pragma once
// The tutorial: a full-screen overlay with a grey backdrop, an X button and the scrolling
// page of rules text. A new layer is made each time it opens; the opener adds it to the
// main scene at z 1000. Closing it (the X button, or the back key) removes it and hands
// control back to the first-start chooser or to the settings page, whichever opened it.
//
// While one tutorial runs, createLayer makes no second one. The running tutorial is known
// only once it was built completely; it puts the default texture pixel format back when it
// closes.
//
// In the comments h is the HD factor and H, W the design height and width.
//
// Tests may install another maker through Factory; createLayer then answers what it makes
// (null stands for a build that failed).

#include "engine/renderer/Image.h"
#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItemSprite;
}  // namespace engine

namespace screens {

class TutorialScrollView;

class Tutorial : public engine::Layer {
public:
    using Factory = ScreenFactory<Tutorial>;
    // The side of the square backdrop at least; it grows to cover longer design sizes.
    static constexpr float kBackdropSide = 1500.f;

    // A new tutorial layer (autoreleased) for the opener to add at z 1000; null when one
    // is running already or the build failed.
    static Tutorial* createLayer();
    // The running tutorial, or null.
    static Tutorial* sharedInstance();

    bool init() override;
    // The X button and the back key.
    virtual void pushCloseTutorial(engine::Ref* sender);
    // Relayout for the design size now; nothing until the main scene's layout is ready.
    virtual void updateRotationNew(int orientationCode, int previousOrientationCode);

    engine::MenuItemSprite* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    TutorialScrollView* page = nullptr;
    engine::LayerColor* backdrop = nullptr;
    float screenHeight = 0.f, screenWidth = 0.f;
    int hdFactor = 1;

protected:
    Tutorial() = default;
    ~Tutorial() override;

private:
    void readScreenSize();
    void placeCloseButton();
    void fitBackdrop();
    void restorePixelFormat();

    engine::PixelFormat formatBefore_ = engine::PixelFormat::RGBA8888;
    bool formatChanged_ = false;
};

}  // namespace screens
