// The rating popup at the milestone win counts, the win popup's share and like buttons and
// its sibling-app icons. All of them end in calls into the activity.

#include <string>

#include "app/Edition.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "game/GameEngine.h"
#include "scene/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/ShareText.h"
#include "scene/SiblingApps.h"
#include "scene/Sparkles.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "settings/Settings.h"
#include "widgets/ScrollMenu.h"

namespace scene {
namespace {

using popup::text;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

// The rating headline of each edition family.
struct RateHead {
    app::EditionFamily family;
    const char* key;
};
// The Pyramid family takes the Spiderette wording, the same pairing that pushIconSpiderette uses.
constexpr RateHead kRateHeads[] = {
    {app::EditionFamily::Spider, "RateHeadSpider"},
    {app::EditionFamily::Pyramid, "RateHeadSpiderette"},
    {app::EditionFamily::Klondike, "RateHeadKlondik"},
    {app::EditionFamily::FreeCell, "RateHeadFreecell"},
};

// The rating headline's key of the package's family, or null for a package outside the four.
const char* rateHeadOf(const std::string& packageId) {
    const app::EditionFamily family = app::editionFamilyOf(packageId);
    // Null makes addRateTexts leave the headline out, and the rest of the popup is still built.
    for (const RateHead& head : kRateHeads)
        if (head.family == family) return head.key;
    return nullptr;
}

engine::LabelTTF* whiteTrueType(const std::string& s, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(s, popup::kTrueTypeFont, size);
    label->setColor(popup::kWhite);
    return label;
}

}  // namespace

// --- the rating popup ---------------------------------------------------------------------------

void MenuController::openRating() {
    // Everything else that may be open is closed first, then the popup is built from the dimmer
    // upwards. Its nodes are kept in ratePanel, rateDimmer and rateButton, which removeRatePopup
    // clears again.
    if (playLayer) playLayer->setTouchEnabled(false);
    closeRatingOpeners();
    if (settingsOpen()) settingsLayer->pushCloseSettingsFast(this);
    if (statistikOpen()) statistikLayer->pushCloseStatistics(this);
    if (challengeOpen()) closeChallenge(this);
    if (popupPanel) closePanelPopup();
    closeRatingOpeners();  // closing a screen can bring the bar back

    // The old popup has to go before the fields are overwritten, as they are what removeRatePopup
    // finds its nodes by.
    if (ratePanel) removeRatePopup(this);  // one rating popup at a time
    // Repeated because removeRatePopup turns the table's touches back on when no other panel is
    // up.
    if (playLayer) playLayer->setTouchEnabled(false);
    // A tap on the dimmer closes the popup in the same way as the close button.
    rateDimmer = addPopupDimmer(&MenuController::removeRatePopup, rateDimmerPosition(), 0, 191);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("GewonnenPopUpNew.png");
    // An empty sprite stands in when the frame is absent, so the texts and buttons still have a
    // parent. Its content size then serves as the base for their positions.
    if (!panel) panel = engine::Sprite::create();
    panel->setPosition(designShort * 0.5f, designLong * 0.5f);
    panel->setOpacity(1);
    panel->runAction(engine::EaseOut::create(engine::FadeIn::create(0.15f), 1.5f));
    addChild(panel, 6);
    ratePanel = panel;
    addRateTexts(panel);
    addRateButtons(panel);
    // The children are laid out in the panel's unscaled units and shrink with it: in HD the rate
    // button's offset of 80 * 2 = 160 shows as 144.
    panel->setScale(hdFactor == 1.f ? 0.6f : 0.9f);
}

// The screen's centre in the bar's coordinates, so that the dimmer covers the whole screen
// on every window (lifting it from the bar's centre by the difference of the design sides
// left a band of long upright screens undimmed and open to taps).
engine::Vec2 MenuController::rateDimmerPosition() {
    if (!bottomBar) return {};
    // Going through world coordinates takes account of the main layer's turn as well as the bar's
    // position and scale. With an unturned layer at the origin and a bar at scale 0.5 whose corner
    // is at (0, 0), the centre (320, 480) becomes (640, 960).
    return bottomBar->convertToNodeSpace(convertToWorldSpace(engine::Vec2(designShort * 0.5f, designLong * 0.5f)));
}

// The play popup closes and the bar slides out.
void MenuController::closeRatingOpeners() {
    // The flags guard both calls, so running this again with the popup closed and the bar hidden
    // does nothing. openRating and didYouKnowPopup rely on that and call it without checks of
    // their own.
    if (playPopupOpen) pushPlay(this);
    if (barShown) pushHide(this);
}

// Positions are in the panel's coordinates, with offsets multiplied by the HD factor.
void MenuController::addRateTexts(engine::Sprite* panel) {
    const engine::Size size = panel->getContentSize();
    const float pw = size.width, ph = size.height, s = hdFactor;
    if (const char* rateHead = rateHeadOf(bundleId)) {
        engine::LabelTTF* head = whiteTrueType(text(rateHead), 23.f * s);
        // The label's centre sits one label height below the panel's top, which leaves half that
        // height free above it: a label 46 high has its upper edge 23 below the top.
        head->setPosition(pw / 2.f, ph - head->getContentSize().height);
        head->setNamed("RateHead");
        panel->addChild(head, 6);
    }
    // The fixed box makes a long translation wrap and keeps it centred in both directions.
    engine::LabelTTF* body = engine::LabelTTF::create(text("RateText"), popup::kTrueTypeFont, 14.f * s,
                                                      engine::Size(250.f * s, 150.f * s), engine::TextAlignment::Center,
                                                      engine::VerticalTextAlignment::Center);
    body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    body->setColor(popup::kWhite);
    body->setPosition(pw / 2.f, ph / 2.f - 18.f * s);
    panel->addChild(body, 6);
    if (engine::Sprite* stars = engine::Sprite::createWithSpriteFrameName("5StarRating.png")) {
        stars->setPosition(pw / 2.f, ph / 2.f + 55.f * s);
        panel->addChild(stars, 6);
    }
    engine::LabelTTF* thanks = whiteTrueType(text("RateTHX"), 10.f * s);
    thanks->setPosition(pw / 2.f + 40.f * s, ph / 2.f - 108.f * s);
    panel->addChild(thanks, 6);
}

void MenuController::addRateButtons(engine::Sprite* panel) {
    const engine::Size size = panel->getContentSize();
    const float pw = size.width, ph = size.height, s = hdFactor;
    engine::MenuItemSprite* close = popup::frameButton("ButtonCloseX.png");
    if (close) {
        close->setTarget(this, &MenuController::removeRatePopup);
        close->setPosition(pw / 2.f + 118.f * s, ph - 30.f * s);
        close->setScale(0.81f);
        close->setNamed("RateClose");
        // A menu item receives taps through its menu, so each button gets one. With the menu at
        // the origin, the item's position can be given in the panel's coordinates.
        panel->addChild(widgets::ScrollMenu::createAtOrigin(close), 6);
    }
    rateButton = popup::frameButton("ButtonBackgroundGreenRate.png");
    if (rateButton) {
        rateButton->setTarget(this, &MenuController::openRatePopup);
        rateButton->setPosition(pw / 2.f, ph / 2.f - 80.f * s);
        rateButton->setEnabled(true);
        const engine::Size button = rateButton->getContentSize();
        engine::LabelTTF* label = whiteTrueType(text("RateStar"), 23.f * s);
        label->setPosition(button.width / 2.f, button.height / 2.f + 2.f * s);
        // As a child of the button, the label moves and scales with it, so its position counts
        // from the button's own corner.
        rateButton->addChild(label);
        panel->addChild(widgets::ScrollMenu::createAtOrigin(rateButton), 6);
        addSparkles(rateButton, kButtonSparkles);
    }
    startButtonEffect(close, 0.35f);
    startButtonEffect(rateButton, 0.35f);
}

// The handler of both the close button and the dimmer, also called directly by openRating and
// openRatePopup. The sender is not used.
void MenuController::removeRatePopup(engine::Ref*) {
    popup::removeNode(ratePanel);
    popup::removeItemAndMenu(rateDimmer);
    ratePanel = nullptr;
    rateDimmer = nullptr;
    // The button is a descendant of the panel and goes with it, so the field must not keep
    // pointing at it.
    rateButton = nullptr;
    // Touches stay off while a first-start or tip panel is up. removeDidYouKnow makes the matching
    // test on ratePanel, so whichever popup closes last frees the table.
    if (playLayer && !popupPanel) playLayer->setTouchEnabled(true);
}

void MenuController::openRatePopup(engine::Ref* sender) {
    // The popup goes first, so the player comes back to the table and not to the popup. The sender
    // may be the button just removed; passing it on is harmless only because pushRateIt does not
    // touch it.
    removeRatePopup(sender);
    pushRateIt(sender);
}

void MenuController::pushRateIt(engine::Ref*) {
    sound("Button");
    // The string from the store is a temporary that lives until the call returns, so its pointer
    // must not be kept beyond that.
    app::JNIMethods::openExtMarketURLJNI(store().getString("GamePKGName").c_str());
}

// --- sharing and the like button ----------------------------------------------------------------

void MenuController::pushShare(engine::Ref*) {
    sound("Button");
    app::JNIMethods::sendEventJNI("Menu", "email", "share Won", "1");
    const std::string link = store().getString("LinkTarsk");
    std::string head, body;
    // The family comes from the stored package name. Without keys for it, head and body stay
    // empty, and the share popup is opened all the same.
    if (const ShareKeys* keys = shareKeysOf(app::editionFamilyOf(store().getString("GamePKGName")))) {
        head = text(keys->head);
        body = shareBody(text(keys->body), link);
    }
    app::JNIMethods::sharePopUp(head.c_str(), body.c_str());
}

void MenuController::pushFBShare(engine::Ref*) { app::JNIMethods::gotoFacebookPage(); }

// --- the sibling-app icons: the running family promotes only the others --------------------------

void MenuController::pushIconKlondike(engine::Ref*) {
    // The running package's id is passed along with the family to promote, and the other three
    // handlers do the same.
    promoteSibling(siblingFamily(app::EditionFamily::Klondike), bundleId);
}
void MenuController::pushIconFreeCell(engine::Ref*) {
    promoteSibling(siblingFamily(app::EditionFamily::FreeCell), bundleId);
}
void MenuController::pushIconSpider(engine::Ref*) { promoteSibling(siblingFamily(app::EditionFamily::Spider), bundleId); }
void MenuController::pushIconSpiderette(engine::Ref*) {
    promoteSibling(siblingFamily(app::EditionFamily::Pyramid), bundleId);
}

}  // namespace scene
