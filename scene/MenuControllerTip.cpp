// The tip popup the Klondike editions show over the next deal after a win: a headline, one
// of four tips with its icon, an OK button and a checkbox that stops further tips. It holds
// its nodes in the fields of the first-start popup.

#include <array>

#include "app/SoundEffectFast.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "game/GameEngine.h"
#include "platform/libc/Rand48.h"
#include "scene/MenuController.h"
#include "scene/PopupParts.h"
#include "widgets/ScrollMenu.h"

namespace scene {
namespace {

using popup::text;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

// One tip's wording and picture. Offsets and sizes are given for an HD factor of 1, while
// iconScale is used as it stands.
struct Tip {
    const char* textKey;
    float size;  // times the HD factor
    const char* icon;
    float iconScale;
    float iconOffset;  // times the HD factor
};
// Tips 0, 1, 2 and 4; tip 3 shows tip 1.
constexpr std::array<Tip, 5> kTips{{
    {"DidYou_4", 13.5f, "coolSmiley.png", 1.f, 0.f},
    {"DidYou_4", 13.5f, "customBackground.png", 0.85f, 0.f},
    {"DidYou_2", 12.5f, "starButton.png", 1.f, 5.f},
    {"DidYou_4", 13.5f, "customBackground.png", 0.85f, 0.f},
    {"DidYou_4", 13.5f, "gameVarianteTwo.png", 0.53f, 0.f},
}};

// Both the first picture of the checkbox and its later changes take their frame from here.
const char* checkboxFrame(bool on) { return on ? "donotAgainEnabled.png" : "donotAgainDisabled.png"; }

}  // namespace

void MenuController::didYouKnowPopup() {
    closeRatingOpeners();
    // With another popup up the tip is dropped, though the play popup and the bar have been closed
    // by then.
    if (popupUp()) return;
    if (playLayer) playLayer->setTouchEnabled(false);
    const float w = designShort, h = designLong, k = hdFactor;
    // A tap beside the popup runs the same handler as the OK button.
    popupDimmer = addPopupDimmer(&MenuController::removeDidYouKnow, engine::Vec2(w / 2.f, h / 2.f), 40, 153);

    const bool hd = hdFactor == 2.f;
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("GewonnenPopUpNew.png");
    if (!panel) panel = engine::Sprite::create();
    panel->setScale(hd ? 0.85f : 0.5f);
    panel->setOpacity(0);
    panel->setPosition(w / 2.f, h / 2.f);
    panel->runAction(engine::EaseOut::create(engine::FadeIn::create(0.15f), 1.5f));
    // Headline, text and OK button are added to the main layer beside the panel, not to the panel.
    // Its scale therefore does not touch them, and removeDidYouKnow has to remove them separately.
    // The symbol and the tip's icon are children of the panel and go with it.
    addChild(panel, 6);
    popupPanel = panel;
    const float ph = panel->getContentSize().height;
    if (engine::Sprite* symbol = engine::Sprite::createWithSpriteFrameName("DidYouSymbol.png")) {
        symbol->setPosition(38.f * k, ph - 30.f * k);
        symbol->setVisible(false);
        panel->addChild(symbol, 1);
    }

    firstStartHeadLabel = popup::whiteLabel(text("DidYouKnow"), 21.f * k);
    // From here on placePanelPopup uses the tip's positions when the screen is laid out again.
    tipPopupOpen = 1;
    if (firstStartHeadLabel) {
        if (hd) {
            firstStartHeadLabel->setPosition(w / 2.f + 32.f, h / 2.f + 210.f);
        } else {
            firstStartHeadLabel->setScale(firstStartHeadLabel->getScale() * 0.8f);
            firstStartHeadLabel->setPosition(w / 2.f + 16.f, h / 2.f + 60.f);
        }
        addChild(firstStartHeadLabel, 6);
    }

    // The remainder has to match the length of kTips, and the index relies on a random number that
    // is not negative: 13 gives tip 3. As tips 1 and 3 are alike, that content comes up in two of
    // five cases.
    const Tip& tip = kTips[static_cast<std::size_t>(platform::lrand48Compat() % 5)];
    popupBodyLabel = popup::whiteLabel(text(tip.textKey), tip.size * k, engine::TextAlignment::Center);
    if (popupBodyLabel) {
        popupBodyLabel->setWidth(hd ? 480.f : 140.f);
        if (!hd) popupBodyLabel->setScale(popupBodyLabel->getScale() * 0.7f);
        popupBodyLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        popupBodyLabel->setPosition(w / 2.f, h / 2.f + 15.f * k);
        addChild(popupBodyLabel, 7);
    }
    addTipOkButton();
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(tip.icon)) {
        icon->setScale(tip.iconScale);
        // The offset lifts the icon from its usual place below the panel's top, by 5 * 2 = 10 for
        // tip 2 in HD.
        icon->setPosition(42.f * k, ph - 33.f * k + tip.iconOffset * k);
        icon->setNamed("TipIcon");
        panel->addChild(icon, 1);
        // The pulse is relative to the tip's own scale: an icon at 0.53 grows to about 0.567 and
        // back within one second, without end.
        icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.07f * tip.iconScale), engine::ScaleTo::create(0.5f, tip.iconScale))));
    }
}

void MenuController::addTipOkButton() {
    const float w = designShort, h = designLong, k = hdFactor;
    const bool hd = hdFactor == 2.f;
    popupOkButton = popup::frameButton("ButtonBackgroundBlueSmall.png");
    // Caption and checkbox hang on the button, so without it they are left out too, and the dimmer
    // remains as the way to close the popup.
    if (!popupOkButton) return;
    popupOkButton->setTarget(this, &MenuController::removeDidYouKnow);
    popupOkButton->setPosition(w / 2.f, h / 2.f - 70.f * k);
    popupOkButton->setScaleY(0.9f);
    addChild(widgets::ScrollMenu::createAtOrigin(popupOkButton), 6);
    const engine::Size size = popupOkButton->getContentSize();
    popupOkLabel = popup::whiteLabel("OK", 22.f * k);
    if (popupOkLabel) {
        popupOkLabel->setPosition(size.width / 2.f, size.height / 2.f + 2.f * k);
        // Undoes the button's vertical squeeze of 0.9 for the text, since 0.9 / 0.9 = 1.
        popupOkLabel->setScaleY(popupOkLabel->getScaleY() / 0.9f);
        popupOkButton->addChild(popupOkLabel, 1);
    }
    if (!hd) {
        // Sets both axes and so replaces the 0.9 given to scaleY above.
        popupOkButton->setScale(0.7f);
        popupOkButton->setPosition(w / 2.f, h / 2.f - 40.f);
    }

    engine::LabelTTF* caption =
        engine::LabelTTF::create(text("donotShowAgain"), popup::kTrueTypeFont, 11.5f * k, engine::Size(190.f * k, 30.f * k),
                                 engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    caption->setColor(popup::kWhite);
    // The position counts from the button's lower left corner, so the negative y puts the caption
    // below the button.
    caption->setPosition(65.f * k, -10.f * k);
    popupOkButton->addChild(caption, 6);

    tipCheckbox = popup::frameButton(checkboxFrame(false));
    if (tipCheckbox) {
        tipCheckbox->setTarget(this, &MenuController::donotAgain);
        tipCheckbox->setPosition(-42.f * k, -10.f * k);
        tipCheckbox->setScale(0.85f);
        popupOkButton->addChild(widgets::ScrollMenu::createAtOrigin(tipCheckbox), 6);
    }
    // Replaces the positions set above and shrinks further from the present scale: the checkbox
    // ends at 0.85 * 0.9 = 0.765 of the button's own scale.
    if (!hd) {
        if (tipCheckbox) {
            tipCheckbox->setPosition(-20.f, -5.f);
            tipCheckbox->setScale(tipCheckbox->getScale() * 0.9f);
        }
        caption->setPosition(65.f, -5.f);
        caption->setScale(caption->getScale() * 0.8f);
    }
}

// Reached from the OK button and from the dimmer. The shared fields have to be emptied here, as
// the first-start popup uses them too and other methods test popupPanel to see whether a panel is
// up.
void MenuController::removeDidYouKnow(engine::Ref*) {
    sound("Button");
    popup::removeItemAndMenu(popupDimmer);
    popup::removeNode(popupPanel);
    popupDimmer = nullptr;
    popupPanel = nullptr;
    removePanelPopupNodes();
    tipPopupOpen = 0;
    // With the rating popup still up the table stays locked, and removeRatePopup frees it later.
    if (playLayer && !ratePanel) playLayer->setTouchEnabled(true);
}

void MenuController::donotAgain(engine::Ref*) {
    sound("Button");
    // The choice is saved at each tap and not on closing, so a second tap takes it back and
    // leaving through the dimmer keeps it.
    const bool on = !store().getBool("doNotAgain");
    store().setBool("doNotAgain", on);
    // The setting has been written by now, so it counts even when there is no checkbox to redraw.
    if (!tipCheckbox) return;
    tipCheckbox->setNormalImage(engine::Sprite::createWithSpriteFrameName(checkboxFrame(on)));
    // The pressed picture has to change as well, or the next touch would show the old state.
    tipCheckbox->setSelectedImage(engine::Sprite::createWithSpriteFrameName(checkboxFrame(on)));
}

}  // namespace scene
