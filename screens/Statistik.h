#pragma once
// The statistics screen: a popup panel over the main scene with a header and title, the
// scrolling statistics page, a pulsing hint that the page scrolls, a green close button and
// a red delete button that turns into a yes/no confirmation for erasing all statistics.
//
// Created once at load stage two as a child of the main scene and kept hidden there. While
// it is open it switches off the main scene's touches, the main scene's hide button and the
// play layer's touches, and switches them on again when it closes. The panel image itself
// stays transparent; what shows is its children over a dimmer.
//
// In the comments h is the HD factor; pw and ph are the panel image's width and height,
// in whose (unscaled) coordinates the panel's children are placed.
//
// Tests may install another maker through Factory; createLayer then makes that instead.

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

namespace screens {

class StatistikScrollView;

class Statistik : public engine::Layer {
public:
    using Factory = ScreenFactory<Statistik>;
    // A new, built screen (autoreleased), or null when its init fails.
    static Statistik* createLayer();
    // The screen made last, while it lives.
    static Statistik* sharedInstance();

    bool init() override;

    // Centres the panel, makes the page and lays out; the page stays hidden.
    virtual void openStatistik();
    virtual bool isOpen() const { return open; }
    // Opens (rebuilding the page) or closes the screen.
    virtual void showStatistik(bool show);
    // The close button; does nothing while the panel is hidden.
    virtual void pushCloseStatistics(engine::Ref* sender);
    void openDelete(engine::Ref* sender);
    void sureNo(engine::Ref* sender);
    void sureYes(engine::Ref* sender);
    // Relayout for the design size now; nothing until the main scene's layout is ready.
    virtual void updateRotationNew(int orientationCode, int previousOrientationCode);

    engine::Sprite* panel = nullptr;
    engine::MenuItemSprite* deleteItem = nullptr;
    engine::MenuItemSprite* noItem = nullptr;
    engine::MenuItemSprite* yesItem = nullptr;
    engine::MenuItemSprite* closeItem = nullptr;
    engine::Menu* buttonMenu = nullptr;
    StatistikScrollView* page = nullptr;
    engine::Sprite* dimmer = nullptr;
    engine::Sprite* headerSprite = nullptr;
    engine::Sprite* separatorSprite = nullptr;
    engine::LabelTTF* titleLabel = nullptr;
    engine::LabelTTF* titleShadow = nullptr;
    engine::LabelTTF* hintLabel = nullptr;
    engine::LabelTTF* closeCaption = nullptr;
    engine::LabelTTF* closeCaptionShadow = nullptr;
    engine::LabelTTF* deleteCaption = nullptr;
    engine::LabelTTF* deleteCaptionShadow = nullptr;
    float screenHeight = 0.f, screenWidth = 0.f;
    int hdFactor = 1;
    bool open = false;

protected:
    Statistik() = default;
    ~Statistik() override;

private:
    void readScreenSize();
    void buildPanel();
    void buildHeader();
    void buildHint();
    void buildButtons();
    engine::MenuItemSprite* makeButton(const char* frame, void (Statistik::*handler)(engine::Ref*));
    void addCaption(engine::MenuItemSprite* button, const char* key, engine::LabelTTF*& caption,
                    engine::LabelTTF*& shadow);
    void placeElements();
    void showConfirmation(bool shown);
    void switchMainSceneInput(bool on);
};

}  // namespace screens
