#pragma once
// The settings screen's frame: a panel at the left of the screen with a header, a title, a
// red close button, a close cross, a pulsing hint and the scrolling settings page; a dark
// backdrop to the right of the panel closes the screen when tapped.
//
// Created once, hidden, at load stage four as a child of the main scene. Opening switches
// off the main scene's touch, its hide and play buttons and the play layer's input, and
// closing puts back what it found. After a change of the free-cell count or of the variant
// the close asks through the activity whether to start a new game; with a game-mode change
// pending (the win popup's variant button) the close deals at once.
//
// The open state is the frame's own flag; every close entry on a closed frame leaves the
// bar and the input alone and only applies the new-game rules.
//
// In the comments h is the HD factor; pw and ph are the panel image's size, in whose
// (unscaled) coordinates the panel's children are placed; H and W the design size.
//
// Tests may install another maker through Factory; createLayer then makes that instead.

#include <cstdint>

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

namespace settings {

class SettingsScrollView;

class Settings : public engine::Layer {
public:
    using Factory = screens::ScreenFactory<Settings>;
    // The settings key that holds the free-cell count while it is snapshotted at the open;
    // 190 there means "no question on close".
    static constexpr int kNoQuestion = 190;

    static Settings* createLayer();
    static Settings* sharedInstance();

    bool init() override;

    // Builds every node once; the frame stays hidden.
    virtual void openSettigs();
    bool isOpen() const { return openFlag != 0; }
    virtual void showSettings(bool open);
    // Close button, close cross, back key, end of loading: on a sub-page it goes back to the
    // main page; else it closes an open frame, then applies the new-game rules.
    virtual void pushCloseSettings(engine::Ref* sender);
    // The backdrop: closes only on the main page.
    void pushCloseSettingsBig(engine::Ref* sender);
    // Silent close when another screen opens over the settings: no sound, no question.
    virtual void pushCloseSettingsFast(engine::Ref* sender);
    // Silent close that leaves the bar and the new-game rules alone.
    void pushCloseFast();
    // Before a new deal or a replay: an open sub-page closes at once, then the frame closes as
    // its close button closes it.
    void closeBeforeDeal();
    void setState(int state);
    virtual void updateRotationNew(int orientationCode, int previousOrientationCode);

    engine::Sprite* panel = nullptr;
    engine::Sprite* bottomSeparator = nullptr;
    engine::Sprite* topSeparator = nullptr;
    engine::Sprite* leftMask = nullptr;
    engine::MenuItemSprite* backdrop = nullptr;
    engine::MenuItemSprite* closeButton = nullptr;
    engine::MenuItemSprite* closeXButton = nullptr;
    engine::LabelTTF* titleLabel = nullptr;
    engine::LabelTTF* seeMoreLabel = nullptr;
    engine::LabelTTF* closeLabel = nullptr;
    SettingsScrollView* page = nullptr;
    float designHeight = 0.f, designWidth = 0.f;
    int hdFactor = 1;
    int frameState = 0;  // 0 main page, 1-4 the sub-pages
    engine::LabelTTF* closeShadow = nullptr;
    engine::LabelTTF* titleShadow = nullptr;
    engine::Sprite* headerBar = nullptr;
    std::uint8_t openFlag = 0;  // 1 while the frame is shown
    std::uint8_t tallScreen = 0;

protected:
    Settings() = default;
    ~Settings() override;

private:
    struct InputState {
        bool menuTouch = true, hideButton = true, playButton = true, playTouch = true, playInput = true;
    };

    void readDesignSize();
    void snapshotVariant();
    void buildBackdrop();
    void buildHeader();
    void buildFooter();
    void buildCloseButtons();
    // Hides the frame if it is open and ready to close; false when nothing closed.
    bool closeIfOpen(bool toggleBar);
    void applyNewGameRules();
    void setLabels(const char* titleKey, const char* closeKey);
    void placeHeader();
    void placeFooter();

    InputState saved_;
};

}  // namespace settings
