// The welcome popup over the first deal of an installation, which its first OK turns into
// the card-face chooser; the second OK closes it for good ("firstAd"). Its help button opens
// the tutorial over the chooser.

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/Edition.h"
#include "app/SoundEffectFast.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "game/GameEngine.h"
#include "platform/libc/Rand48.h"
#include "scene/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/Sparkles.h"
#include "screens/Tutorial.h"
#include "settings/Settings.h"
#include "settings/SettingsScrollView.h"
#include "widgets/ScrollMenu.h"

namespace scene {
namespace {

using popup::text;

// Builds the two-page welcome popup, turns its pages and takes it down again. firstStartPopup
// silences the touches, creates the nodes and lowers the bar; OK leads to removeFirstStartPopup,
// where firstStartStage picks turnIntoChooser at 0 and closeFirstStartPopup afterwards. Both pages
// share the same panel, headline and OK button, and the previews hang on that button, so they move
// and vanish with it. Member pointers are cleared on removal, because later calls test them to
// learn what is still up. Closing calls pushHide again to undo the first toggle.
engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

// Faces are numbered from 1 to this count, and the number is the preview's tag, part of its frame
// name and the stored setting.
constexpr int kFaceCount = 6;
// Only places the marker; the setting is written when a preview is pressed.
constexpr int kDefaultFace = 5;
// Must equal the tag of the preview sprite within the settings page, which pushSelectCardFace
// searches for.
constexpr int kSettingsFacePreviewTag = 1989;
constexpr float kTextRoom = 0.92f;  // of the room a text may fill

// The headline and body keys of an edition family; none outside the four.
struct WelcomeTexts {
    app::EditionFamily family;
    const char* head;
    const char* body;
};
constexpr WelcomeTexts kWelcomeTexts[] = {
    {app::EditionFamily::Spider, "FirstStartHead", "FirstStartText"},
    {app::EditionFamily::Pyramid, "FirstStartHeadSpiderette", "FirstStartTextSpiderette"},
    {app::EditionFamily::Klondike, "FirstStartHeadKlondik", "FirstStartTextKlondik"},
    {app::EditionFamily::FreeCell, "FirstStartHeadFreecell", "FirstStartTextFreecell"},
};

// Picks the headline or the body by the edition's family. A family without a row in the table
// gives an empty string.
std::string welcomeText(const std::string& packageId, bool head) {
    const app::EditionFamily family = app::editionFamilyOf(packageId);
    for (const WelcomeTexts& texts : kWelcomeTexts)
        if (texts.family == family) return text(head ? texts.head : texts.body);
    return {};
}

// One card rising out of the panel's top edge.
struct RisingCard {
    const char* frame;
    // An offset from the panel's centre, multiplied by hdFactor like rise; the delay is in
    // seconds.
    float dx;
    float delay;
    float rise;
};
// The cards start 0.1 s apart and move for 0.3 s, so the last one comes to rest 1.1 s after the
// popup is built.
constexpr std::array<RisingCard, 4> kRisingCards{{
    {"WonEffectCardA.png", -100.f, 0.5f, 55.f},
    {"WonEffectCardB.png", -40.f, 0.6f, 60.f},
    {"WonEffectCardC.png", 20.f, 0.7f, 60.f},
    {"WonEffectCardD.png", 80.f, 0.8f, 55.f},
}};

// The chooser keeps no pointers to the preview menus: addChooserPreviews names them with this and
// setChooserEnabled finds them by it, so both must go through this function.
std::string previewMenuName(int face) { return "backgroundPreviewButtonMenu" + std::to_string(face); }

std::string facePreviewFrame(int face) {
    char name[40];
    // The longest 32-bit number needs 32 bytes with the text and the terminator, so the buffer has
    // room to spare.
    std::snprintf(name, sizeof name, "cardFacePreview_%d.png", face);
    return name;
}

// After the delay the node grows by a fifth and back: the chooser's staggered pop.
void pop(engine::Node* node, float delay) {
    // Both steps are relative, so a node of any scale returns to where it began: 0.5 grows to 0.6
    // and goes back to 0.5.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleBy::create(0.2f, 1.2f),
                                             engine::ScaleBy::create(0.2f, 1.f / 1.2f)));
}

// Searches depth first and returns the first match. The starting node's own tag is not tested, and
// null is accepted.
engine::Node* findByTag(engine::Node* node, int tag) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == tag) return child;
        if (engine::Node* found = findByTag(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

// --- the intro page -----------------------------------------------------------------------------

void MenuController::firstStartPopup() {
    if (popupUp()) return;
    // Back to the intro page; removeFirstStartPopup raises this to 1 at the first OK.
    firstStartStage = 0;
    firstStartBuilt = 1;
    setTouchEnabled(false);
    if (playLayer) playLayer->setTouchEnabled(false);
    if (hideButton) hideButton->setEnabled(false);
    const float barWidth = bottomBar ? bottomBar->getContentSize().width : 0.f;
    popupDimmer = addPopupDimmer(&MenuController::removeFirstStartPopupBig,
                                 engine::Vec2(barWidth / 2.f, designLong / 2.f + 13.f * hdFactor), 40, 153);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("GewonnenPopUpNew.png");
    // An empty sprite stands in for a missing frame, since removeFirstStartPopup turns pages only
    // while popupPanel is set.
    if (!panel) panel = engine::Sprite::create();
    panel->setOpacity(0);
    panel->setScale(hdFactor == 2.f ? 0.8f : 0.55f);
    panel->setPosition(designShort / 2.f, hdFactor == 2.f ? designLong / 2.f : designLong / 2.f - 10.f);
    panel->runAction(engine::EaseOut::create(engine::FadeIn::create(0.15f), 1.5f));
    addChild(panel, 6);
    popupPanel = panel;
    addFirstStartCards(panel);
    addFirstStartTexts();
    addFirstStartOkButton();
    // Comes after the OK button is built, because the body's room is measured against it, and
    // before startButtonEffect, which sets the button's scaleY to 0 and would make its measured
    // height 0.
    fitFirstStartTexts();
    // Toggles the bar rather than forcing it down; closeFirstStartPopup makes the matching second
    // call.
    pushHide(this);
    startButtonEffect(popupOkButton, 0.3f);
}

void MenuController::addFirstStartCards(engine::Sprite* panel) {
    const engine::Size size = panel->getContentSize();
    const float k = hdFactor;
    for (std::size_t i = 0; i < kRisingCards.size(); ++i) {
        const RisingCard& c = kRisingCards[i];
        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(c.frame);
        // Stored even when null, so a slot left from an earlier popup does not keep an old
        // pointer.
        firstStartCards[i] = card;
        if (!card) continue;
        card->setScale(1.5f);
        // With hdFactor 2 the first card starts 200 left of the panel's centre and 180 above it,
        // then rises by 110.
        card->setPosition(size.width / 2.f + c.dx * k, size.height / 2.f + 90.f * k);
        // The negative order draws the card behind the panel, from which it seems to rise. As the
        // panel's child it is removed with the panel.
        panel->addChild(card, -1);
        card->runAction(engine::Sequence::create(engine::DelayTime::create(c.delay),
                                                 engine::MoveBy::create(0.3f, engine::Vec2(0.f, c.rise * k))));
    }
}

void MenuController::addFirstStartTexts() {
    const float w = designShort, h = designLong, k = hdFactor;
    // At hdFactor 2 sizes and offsets are multiplied by k; the other branch uses fixed design
    // units.
    const bool hd = hdFactor == 2.f;
    const bool spider = app::editionFamilyOf(bundleId) == app::EditionFamily::Spider;
    firstStartHeadLabel = popup::whiteLabel(welcomeText(bundleId, true), hd ? 30.f * k : spider ? 23.f : 25.f);
    if (firstStartHeadLabel) {
        firstStartHeadLabel->setPosition(w / 2.f, hd ? h / 2.f + 100.f * k : h / 2.f + 60.f);
        addChild(firstStartHeadLabel, 6);
    }
    popupBodyLabel =
        popup::whiteLabel(welcomeText(bundleId, false), hd ? 15.5f * k : 9.f, engine::TextAlignment::Center);
    if (popupBodyLabel) {
        popupBodyLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The body wraps at this width, so a longer text grows in height, which fitFirstStartTexts
        // then limits.
        popupBodyLabel->setWidth(hd ? 230.f * k : 150.f);
        popupBodyLabel->setPosition(w / 2.f, hd ? h / 2.f + 10.f * k : h / 2.f - 5.f);
        addChild(popupBodyLabel, 6);
    }
}

// A long translation is shrunk to stay inside the panel: the headline to its width, the body
// to the room between the headline and the OK button.
void MenuController::fitFirstStartTexts() {
    if (!popupPanel) return;
    // The content size ignores the node's own scale, so the drawn width needs the product.
    const float panelWidth = popupPanel->getContentSize().width * popupPanel->getScaleX();
    popup::shrinkToFit(firstStartHeadLabel, panelWidth * kTextRoom, 0.f);
    if (!popupBodyLabel || !firstStartHeadLabel || !popupOkButton) return;
    const auto drawnHeight = [](const engine::Node* node) { return node->getContentSize().height * node->getScaleY(); };
    const float top = firstStartHeadLabel->getPositionY() - drawnHeight(firstStartHeadLabel) / 2.f;
    const float bottom = popupOkButton->getPositionY() + drawnHeight(popupOkButton) / 2.f;
    const float centre = popupBodyLabel->getPositionY();
    // The body is centred and grows equally both ways, so the smaller half decides. With its
    // centre at 500, the headline's lower edge at 540 and the button's upper edge at 440, the room
    // is 2 * 40 * 0.92 = 73.6.
    popup::shrinkToFit(popupBodyLabel, 0.f, 2.f * std::min(top - centre, centre - bottom) * kTextRoom);
}

void MenuController::addFirstStartOkButton() {
    const float w = designShort, h = designLong, k = hdFactor;
    popupOkButton = popup::frameButton("ButtonBackgroundBlueSmall.png");
    if (!popupOkButton) return;
    popupOkButton->setTarget(this, &MenuController::removeFirstStartPopup);
    if (hdFactor == 2.f) {
        popupOkButton->setPosition(w / 2.f, h / 2.f - 85.f * k);
    } else {
        popupOkButton->setScale(0.9f);
        popupOkButton->setPosition(w / 2.f, h / 2.f - 62.f);
    }
    // The button sits in a menu of its own, so it is taken down with removeItemAndMenu and not
    // with removeNode.
    addChild(widgets::ScrollMenu::createAtOrigin(popupOkButton), 6);
    const engine::Size size = popupOkButton->getContentSize();
    popupOkLabel = popup::whiteLabel("OK", 22.f * k);
    if (popupOkLabel) {
        popupOkLabel->setPosition(size.width / 2.f, size.height / 2.f + 2.f * k);
        popupOkButton->addChild(popupOkLabel, 1);
    }
    // Seeded in whole seconds, so two popups built within the same second start from the same
    // seed.
    platform::srand48Compat(static_cast<long>(std::time(nullptr)));
    addSparkles(popupOkButton, kButtonSparkles);
}

// --- each press of OK ---------------------------------------------------------------------------

void MenuController::removeFirstStartPopup(engine::Ref*) {
    // Only a first-start popup built in this run and still up has pages to turn.
    if (firstStartBuilt && popupPanel && !tipPopupOpen) {
        // The stage is read before it is set to 1 below, so one press turns exactly one page.
        if (firstStartStage == 0) {
            turnIntoChooser();
        } else {
            sound("Button");
            closeFirstStartPopup();
        }
        firstStartStage = 1;
    }
    // Runs on each call, also when there is no first-start popup to turn.
    if (settingsLayer) settingsLayer->pushCloseSettings(this);
}

void MenuController::turnIntoChooser() {
    popup::removeNode(popupBodyLabel);
    // Cleared at once, because removePanelPopupNodes passes this pointer to removeNode again when
    // the popup closes.
    popupBodyLabel = nullptr;
    sound("Button");
    const bool hd = hdFactor == 2.f;
    if (firstStartHeadLabel) {
        firstStartHeadLabel->setString(text("cardchoose"));
        if (!hd) firstStartHeadLabel->setScale(firstStartHeadLabel->getScale() * 0.89f);
        // Measured again, since the new headline may be wider than the one fitted before.
        if (popupPanel)
            popup::shrinkToFit(firstStartHeadLabel, popupPanel->getContentSize().width * popupPanel->getScaleX() * kTextRoom, 0.f);
    }
    if (popupOkLabel) popupOkLabel->setString(text("play"));
    if (popupOkButton) {
        popupOkButton->setScale(hd ? 0.9f : 0.6f);
        // At hdFactor 2 the division cancels the button's new 0.9 scale and the text keeps its
        // drawn size. Otherwise the text ends at 0.6 / 1.2 = 0.5 of its own scale.
        if (popupOkLabel) popupOkLabel->setScale(popupOkLabel->getScale() / (hd ? 0.9f : 1.2f));
    }
    // The cards only fade; they remain the panel's children until it is removed.
    for (engine::Sprite* card : firstStartCards)
        if (card) card->runAction(engine::FadeOut::create(0.5f));
    addHelpButton();
    const float w = designShort, h = designLong, k = hdFactor;
    const float dx = hd ? 62.f * k : 42.f, y = hd ? h / 2.f - 88.f * k : h / 2.f - 72.f;
    // OK moves to the right and help to the left by the same distance. The previews are added as
    // OK's children, so their offsets count from this new place.
    if (popupOkButton) popupOkButton->setPosition(w / 2.f + dx, y);
    if (firstStartHelpButton) firstStartHelpButton->setPosition(w / 2.f - dx, y);
    addChooserPreviews();
}

void MenuController::addHelpButton() {
    const bool hd = hdFactor == 2.f;
    firstStartHelpButton = popup::frameButton("ButtonBackgroundRedSmall.png");
    if (!firstStartHelpButton) return;
    firstStartHelpButton->setScale(hd ? 0.9f : 0.6f);
    firstStartHelpButton->setTarget(this, &MenuController::pushHelp);
    addChild(widgets::ScrollMenu::createAtOrigin(firstStartHelpButton), 6);
    const engine::Size size = firstStartHelpButton->getContentSize();
    if (engine::LabelBMFont* label = popup::whiteLabel(text("help"), hd ? 22.f * hdFactor : 20.f)) {
        // Cancels the 0.9 scale the button has at hdFactor 2, as the preview scales below do.
        label->setScale(label->getScale() / 0.9f);
        label->setPosition(size.width / 2.f, size.height / 2.f + 2.f * hdFactor);
        firstStartHelpButton->addChild(label, 1);
    }
}

// Six previews in two rows of three above the OK button, in its coordinates, the marker on
// the default face and the caption above them.
void MenuController::addChooserPreviews() {
    if (!popupOkButton) return;
    // Registered before the preview frames are looked up by name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("SolitaireSheet.plist");
    const bool hd = hdFactor == 2.f;
    const float k = hdFactor;
    for (int n = 1; n <= kFaceCount; ++n) {
        const float c = static_cast<float>((n - 1) % 3);
        const bool firstRow = n <= 3;
        // Faces 1 to 3 form the lower row and 4 to 6 the upper one. At hdFactor 2, face 5 has c =
        // 1 and lands at x = (86 - 90) * 2 = -8, y = 350.
        const engine::Vec2 at = hd ? engine::Vec2((86.f * c - 90.f) * k, (firstRow ? 104.f : 175.f) * k)
                                   : engine::Vec2(86.f * c - 95.f, firstRow ? 105.f : 180.f);
        const std::string frame = facePreviewFrame(n);
        engine::MenuItemSprite* preview = popup::frameButton(frame.c_str());
        if (preview) {
            // The tag is how pushSelectCardFace learns which face was pressed.
            preview->setTag(n);
            preview->setTarget(this, &MenuController::pushSelectCardFace);
            preview->setScale(preview->getScale() / 0.9f);
            preview->setPosition(at);
            // The menu lies at the origin of the OK button, so the preview's position is also
            // valid for the button's other children. pushSelectCardFace copies it to the marker on
            // that ground.
            widgets::ScrollMenu* menu = widgets::ScrollMenu::createAtOrigin(preview);
            menu->setNamed(previewMenuName(n));
            popupOkButton->addChild(menu, 6);
            pop(preview, 0.5f + 0.1f * static_cast<float>(n));
        }
        if (engine::Sprite* outline = engine::Sprite::createWithSpriteFrameName("backgroundFrame.png")) {
            outline->setScale(outline->getScale() / 0.9f);
            outline->setPosition(at);
            popupOkButton->addChild(outline, 7);
            // Uses the same delay as the preview, 0.6 s for face 1 up to 1.1 s for face 6, so the
            // frame and picture pop together.
            pop(outline, 0.5f + 0.1f * static_cast<float>(n));
        }
        if (n == kDefaultFace) {
            cardFaceMarker = engine::Sprite::createWithSpriteFrameName("redFrame.png");
            if (cardFaceMarker) {
                cardFaceMarker->setScale(cardFaceMarker->getScale() / 0.87f);
                cardFaceMarker->setPosition(at);
                // Drawn above the previews at 6 and the outlines at 7, so the marker stays visible
                // wherever it is moved.
                popupOkButton->addChild(cardFaceMarker, 17);
                // One second equals 0.5 + 0.1 * 5, the delay of the default face; a different
                // kDefaultFace needs a different value here.
                pop(cardFaceMarker, 1.f);
            }
        }
    }
    const float panelWidth = popupPanel ? popupPanel->getContentSize().width : 0.f;
    if (engine::LabelBMFont* caption =
            popup::whiteLabel(text("FirstStartCardFace"), 12.f * k, engine::TextAlignment::Center)) {
        // The wrap width is in the popup's units, so the caption spans the panel.
        if (caption->getScaleX() > 0.f) caption->setWidth((panelWidth - 50.f * k) / caption->getScaleX());
        // Applied after the width was divided by the old scale, so the wrapped caption takes 95%
        // of the room computed above.
        caption->setScale(caption->getScale() * 0.95f);
        caption->setPosition(hd ? engine::Vec2(12.f, 122.f) : engine::Vec2(-5.f, 62.f));
        caption->setNamed("FirstStartCardFace");
        popupOkButton->addChild(caption, 6);
    }
}

// The chooser's second OK: every node of the popup goes, the bar and the touches come back.
void MenuController::closeFirstStartPopup() {
    popup::removeItemAndMenu(popupDimmer);
    popup::removeNode(popupPanel);
    popupDimmer = nullptr;
    popupPanel = nullptr;
    // The sprites went with the panel, so these pointers must not be used again.
    firstStartCards = {};
    pushHide(this);
    removePanelPopupNodes();
    setTouchEnabled(true);
    // While the rating panel is up the play layer stays deaf.
    if (playLayer && !ratePanel) playLayer->setTouchEnabled(true);
    if (hideButton) hideButton->setEnabled(true);
    store().setString("firstAd", "test");
}

// The labels and buttons the first-start and tip popups share, with everything on them.
void MenuController::removePanelPopupNodes() {
    // Parts that the current page does not have are passed as null, such as the body label once
    // the chooser is up.
    popup::removeNode(firstStartHeadLabel);
    popup::removeNode(popupBodyLabel);
    popup::removeItemAndMenu(firstStartHelpButton);
    // The marker is a child of the OK button and has to go first; after the button's removal its
    // pointer could no longer be relied on.
    popup::removeNode(cardFaceMarker);
    popup::removeItemAndMenu(popupOkButton);
    firstStartHeadLabel = nullptr;
    popupBodyLabel = nullptr;
    firstStartHelpButton = nullptr;
    cardFaceMarker = nullptr;
    popupOkButton = nullptr;
    // No removal of its own: the label is a child of the OK button and went with it.
    popupOkLabel = nullptr;
    tipCheckbox = nullptr;
}

// The dimmer's handler is empty on purpose of the page order: a tap beside the popup neither turns
// a page nor closes it.
void MenuController::removeFirstStartPopupBig(engine::Ref*) {}

// --- the chooser --------------------------------------------------------------------------------

void MenuController::pushSelectCardFace(engine::Ref* sender) {
    auto* preview = dynamic_cast<engine::Node*>(sender);
    if (!preview) return;
    const int face = preview->getTag();
    // Rejects senders whose tag is not a face number before anything is stored or drawn.
    if (face < 1 || face > kFaceCount) return;
    // Both nodes are placed in the OK button's coordinates, so the position needs no conversion.
    if (cardFaceMarker) cardFaceMarker->setPosition(preview->getPosition());
    store().setInt("SettingCardFace", face);
    if (playLayer) playLayer->pushCardFace(face);
    // The settings page has its own preview, which is brought up to date if the page and its
    // tagged sprite exist.
    if (auto* page = settings::SettingsScrollView::sharedInstance()) {
        if (auto* shown = dynamic_cast<engine::Sprite*>(findByTag(page, kSettingsFacePreviewTag)))
            shown->setSpriteFrame(facePreviewFrame(face));
    }
}

void MenuController::pushHelp(engine::Ref*) {
    sound("Button");
    screens::Tutorial* tutorial = screens::Tutorial::createLayer();
    if (!tutorial) return;  // no tutorial to show: the chooser stays as it is
    // The high order puts the tutorial above the popup, whose parts in this layer are at 6.
    addChild(tutorial, 1000);
    setTouchEnabled(false);
    if (playLayer) playLayer->setTouchEnabled(false);
    if (hideButton) hideButton->setEnabled(false);
    setChooserEnabled(false);
}

// Reactivates the chooser alone. The popup is still up, so this layer, the play layer and the hide
// button stay disabled until closeFirstStartPopup.
void MenuController::backFromTutorialPopUp() { setChooserEnabled(true); }

void MenuController::setChooserEnabled(bool enabled) {
    if (popupOkButton) {
        for (int n = 1; n <= kFaceCount; ++n) {
            // On the intro page there are no preview menus; the lookup then finds nothing and the
            // cast of null is null.
            if (auto* menu = dynamic_cast<engine::Menu*>(popupOkButton->getChildByName(previewMenuName(n))))
                menu->setEnabled(enabled);
        }
        popupOkButton->setEnabled(enabled);
    }
    if (firstStartHelpButton) firstStartHelpButton->setEnabled(enabled);
}

// --- shared by the popups -----------------------------------------------------------------------

engine::MenuItemSprite* MenuController::addPopupDimmer(void (MenuController::*handler)(engine::Ref*),
                                                       engine::Vec2 at, std::uint8_t opacity, std::uint8_t fadeTo) {
    // Returns null without a bar or a frame, so callers must allow for a missing dimmer. The node
    // belongs to a menu under the bar, and closing the popup removes both.
    if (!bottomBar) return nullptr;
    engine::MenuItemSprite* dimmer = popup::frameButton("BackBlackButton.png");
    if (!dimmer) return nullptr;
    dimmer->setTarget(this, handler);
    dimmer->setScale(10.f);
    dimmer->setCascadeOpacityEnabled(true);
    dimmer->setPosition(at);
    dimmer->setEnabled(true);
    // Starts at the given opacity and not at 0: the welcome popup goes from 40 to 153 in 0.15 s.
    dimmer->setOpacity(opacity);
    dimmer->runAction(engine::FadeTo::create(0.15f, fadeTo));
    bottomBar->addChild(widgets::ScrollMenu::createAtOrigin(dimmer), 6);
    return dimmer;
}

void MenuController::keepPlayLayerDeafUnderPopup() {
    // Only switches touches off; giving them back is left to the code that closes the popup.
    if (playLayer && popupUp()) playLayer->setTouchEnabled(false);
}

void MenuController::closePanelPopup() {
    // Checked first because the tip popup uses the same panel nodes but has its own way of
    // closing.
    if (tipPopupOpen) {
        removeDidYouKnow(this);
        return;
    }
    // One call turns the intro page into the chooser; the stage read before it decides.
    const bool introPage = firstStartStage == 0;
    removeFirstStartPopup(this);
    // From the intro page the first call leaves the stage at 1, so this second one closes the
    // popup; from the chooser the single call above is enough.
    if (introPage) removeFirstStartPopup(this);
}

}  // namespace scene
