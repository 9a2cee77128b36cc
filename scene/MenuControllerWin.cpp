// The main scene's side of a won game: the short win effect, 2.9 s later the win popup with
// the streak, the result lines and the buttons for what comes next, and the share prompt at
// the milestone win counts.

#include <array>
#include <string>

#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "platform/libc/Rand48.h"
#include "scene/MenuController.h"
#include "scene/SiblingApps.h"
#include "scene/Sparkles.h"
#include "scene/WinRecords.h"
#include "settings/Settings.h"
#include "widgets/ScrollMenu.h"

namespace scene {
namespace {

constexpr const char* kTrueTypeFont = "arial.ttf";
// The popup opens as the last step of the effect's action sequence, so changing any of these three
// times moves the popup as well. The 0.2 s in which the effect grows runs alongside and adds
// nothing.
constexpr float kEffectHold = 2.5f, kEffectFade = 0.15f, kEffectTail = 0.25f;  // 2.9 s in all
constexpr std::array<int, 7> kSharePromptWins{8, 22, 52, 92, 132, 182, 252};

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
std::string text(const char* key) { return app::LocalizedString::create(key); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }
long drawRandom() { return platform::lrand48Compat(); }

engine::LabelTTF* whiteLabel(const std::string& s, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(s, kTrueTypeFont, size);
    label->setColor(engine::Color3B{255, 255, 255});
    return label;
}

std::string labelText(const engine::LabelBMFont* label) { return label ? label->getString() : std::string(); }

// One win-effect card: rises by `rise` over 0.3 s after its delay.
struct EffectCard {
    const char* frame;
    float dx;
    // Cards start 0.1 s apart; the last one comes to rest at 0.5 + 0.3 = 0.8 s, well inside the
    // 2.5 s hold.
    float delay;
    float rise;
};
constexpr std::array<EffectCard, 4> kEffectCards{{
    {"WonEffectCardA.png", -45.f, 0.2f, 55.f},
    {"WonEffectCardB.png", -15.f, 0.3f, 60.f},
    {"WonEffectCardC.png", 15.f, 0.4f, 60.f},
    {"WonEffectCardD.png", 45.f, 0.5f, 55.f},
}};

// One sibling-app icon of the win popup.
struct SiblingIcon {
    // A pointer to member keeps the table constant while the icon itself belongs to the
    // controller, which reaches it with this->*field.
    engine::MenuItemSprite* MenuController::*field;
    const char* frame;
    void (MenuController::*handler)(engine::Ref*);
    float rotation;
    app::EditionFamily family;
    std::uint8_t greyOpacity;
    float pulseDelay;
};
// Klondike, FreeCell, Spider, Spiderette: the order of the row or column.
const std::array<SiblingIcon, 4> kSiblingIcons{{
    {&MenuController::iconKlondike, "SettingsButtonKlondikeSmall.png", &MenuController::pushIconKlondike, -12.f,
     app::EditionFamily::Klondike, 1, 0.f},
    {&MenuController::iconFreeCell, "SettingsButtonFreeCellSmall.png", &MenuController::pushIconFreeCell, 12.f,
     app::EditionFamily::FreeCell, 255, 0.1f},
    {&MenuController::iconSpider, "SettingsButtonSpiderSmall.png", &MenuController::pushIconSpider, -10.f,
     app::EditionFamily::Spider, 1, 0.2f},
    {&MenuController::iconSpiderette, "SettingsButtonSpideretteSmall.png", &MenuController::pushIconSpiderette, 2.f,
     app::EditionFamily::Pyramid, 204, 0.3f},
}};

// Forever: a pause of 3 s, then a short swell of the icon.
void promoIconPulse(engine::Node* icon, float delay) {
    // The start delay runs once, outside the loop. Each icon then repeats the same 3 + 0.2 + 0.2 =
    // 3.4 s, so the icons stay 0.1 s apart; a delay inside the loop would give them different
    // periods and let them drift. The loop gets its own runAction because an endless action cannot
    // be a step of a sequence.
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFuncN::create([](engine::Node* n) {
        n->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.2f, 0.88f), engine::ScaleTo::create(0.2f, 0.8f))));
    })));
}

}  // namespace

// --- the win effect ----------------------------------------------------------------------------

void MenuController::gewonnen() {
    if (store().getString("newAdPlayer") == "allowed") app::JNIMethods::loadNewInterstitial();
    static constexpr std::array<const char*, 5> kWinSounds{"Won1", "Won2", "Won3", "Won4", "Won5"};
    // lrand48 yields no negative numbers, so the remainder is a valid index from 0 to 4: a draw of
    // 13 gives 3, which is "Won4". The 5 must follow the size of the array.
    sound(kWinSounds[static_cast<std::size_t>(drawRandom() % 5)]);

    removeWinEffect();  // one effect at a time: an older one goes with its pending popup
    engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName("WonEffectBG.png");
    // The popup is opened by an action of this sprite, so an empty sprite is used when the frame
    // is missing; with no sprite at all the popup would not come.
    if (!effect) effect = engine::Sprite::create();
    effect->setPosition(designShort * 0.5f, designLong * 0.5f);
    // Lets the fade-out below reach the title and the cards as well as the background.
    effect->setCascadeOpacityEnabled(true);
    effect->setNamed("WinEffect");
    addChild(effect, 20);
    winEffect = effect;
    addWinEffectCards(effect);

    effect->runAction(engine::Sequence::create(engine::DelayTime::create(kEffectHold), engine::FadeOut::create(kEffectFade),
                                               engine::DelayTime::create(kEffectTail),
                                               engine::CallFunc::create(this, &MenuController::showWinPopupCallFunc)));
    effect->setScale(0.f);
    effect->runAction(engine::ScaleTo::create(0.2f, hdFactor == 2.f ? 1.0f : 0.6f));

    const engine::Size size = effect->getContentSize();
    engine::LabelTTF* title = whiteLabel(text("Gewonnen"), 35.f * hdFactor);
    title->setPosition(size.width / 2.f, size.height / 2.f - 3.f * hdFactor);
    effect->addChild(title, 1);
}

void MenuController::addWinEffectCards(engine::Sprite* effect) {
    const engine::Size size = effect->getContentSize();
    for (const EffectCard& c : kEffectCards) {
        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(c.frame);
        if (!card) continue;
        card->setPosition(size.width / 2.f + c.dx * hdFactor, size.height / 2.f);
        // A negative z draws the card behind the effect's own picture, from which it then rises.
        effect->addChild(card, -1);
        card->runAction(engine::Sequence::create(engine::DelayTime::create(c.delay),
                                                 engine::MoveBy::create(0.3f, engine::Vec2(0.f, c.rise * hdFactor))));
    }
}

// Runs as the last step of the effect's own sequence. The effect is removed and its pointer
// cleared before the popup is built, so the member does not go on pointing to a removed node.
void MenuController::showWinPopupCallFunc() {
    if (winEffect) {
        winEffect->removeFromParentAndCleanup(true);
        winEffect = nullptr;
    }
    gewonnenNew();
}

// --- the win popup -----------------------------------------------------------------------------

void MenuController::gewonnenNew() {
    // Arms the variant button again: pushChangeGameMode returns at once while this is set. The
    // flag on the next line is the other thing that method leaves behind.
    modeChangePending = 0;
    store().setBool("startAnewGameAfterSetting", false);
    // Clearing these does not empty the popup, whose lines are read from the labels and not from
    // the store.
    for (const char* key : {"lastTime", "lastMoves", "lastPoints"}) store().setInt(key, 0);
    if (barShown) pushHide(this);
    gameOver = 1;
    sendScores();

    removeWinPopupNow();  // a popup left over from an earlier win is replaced, not orphaned
    const float popupScale = hdFactor == 2.f ? 0.9f : 0.5f;
    engine::Sprite* popup = engine::Sprite::createWithSpriteFrameName("GewonnenPopUpNew.png");
    if (!popup) popup = engine::Sprite::create();
    popup->setScale(popupScale);
    // Starts with its centre half a screen below the lower edge and slides up to the middle in
    // 0.15 s.
    popup->setPosition(designShort * 0.5f, -designLong * 0.5f);
    addChild(popup, 10);
    popup->runAction(engine::EaseOut::create(
        engine::MoveTo::create(0.15f, engine::Vec2(designShort * 0.5f, designLong * 0.5f)), 1.5f));
    // Exactly 255 is what pushChangeGameMode looks for before it starts the closing fade.
    popup->setOpacity(255);
    popup->setCascadeOpacityEnabled(true);
    // Must be set before addSiblingIcons runs, since placeWinPopupIcons returns when there is no
    // popup and would leave the icons unplaced.
    winPopup = popup;

    const engine::Size size = popup->getContentSize();
    const engine::Vec2 c(size.width / 2.f, size.height / 2.f);
    addWinPopupDimmer(popup, c);
    addWinPopupTexts(popup, c);
    addVariantButton(popup, c);
    addSiblingIcons(popup);
    addWinPopupButtons(popup, c, popupScale);
    // Timed on the controller and not on the popup, so removing the popup within the 0.75 s does
    // not cancel the prompt.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.75f),
                                       engine::CallFunc::create(this, &MenuController::sharePromptAtMilestone)));
    addSparkles(popup, kPopupSparkles);
}

// The four icons are descendants of the popup and go with it, so their pointers are cleared in the
// same step and none outlives its node.
void MenuController::removeWinPopupNow() {
    if (!winPopup) return;
    winPopup->removeFromParentAndCleanup(true);
    winPopup = nullptr;
    iconKlondike = iconFreeCell = iconSpider = iconSpiderette = nullptr;
}

void MenuController::addWinPopupDimmer(engine::Sprite* popup, engine::Vec2 c) {
    engine::MenuItemSprite* dimmer = engine::MenuItemImage::createWithFrameNames("BackBlackButton.png", "BackBlackButton.png");
    if (!dimmer) return;
    const int round = store().getInt("dailyChallengeRunde");
    if (round == 1 || round == 2) dimmer->setTarget(this, &MenuController::pushNext);
    dimmer->setCascadeOpacityEnabled(true);
    // The picture is blown up about the popup's centre and, at z -1, lies behind the popup. As a
    // child it also takes the popup's own scale: with 0.5 it is drawn at about 12.6 times its
    // size.
    dimmer->setScale(25.21f);
    dimmer->setPosition(c);
    dimmer->setOpacity(127);
    dimmer->setEnabled(false);
    popup->addChild(widgets::ScrollMenu::createAtOrigin(dimmer), -1);
}

void MenuController::addWinPopupTexts(engine::Sprite* popup, engine::Vec2 c) {
    const float s = hdFactor;
    // A non-empty scoreSuffix marks money scoring, which shows the literal "Vegas" and not a text
    // of the language table.
    engine::LabelTTF* title = whiteLabel(scoreSuffix.empty() ? text("Gewonnen") : std::string("Vegas"), 35.f * s);
    title->setPosition(c.x, c.y + 125.f * s);
    title->setNamed("WinPopupTitle");
    popup->addChild(title, 1);

    // The mode of the game won, as the play layer recorded it at the deal ("GameMode" is the
    // one chosen for the next game).
    const bool easy = store().getInt("TmpGameMode") == 2;
    struct Line {
        float dy;
        const char* caption;
        std::string value;
    };
    // The values are copied as text when the popup is built, so a later change of the labels does
    // not alter it. A missing label gives an empty value beside its caption.
    const std::array<Line, 4> lines{{
        {65.f, "Moves", labelText(movesLabel)},
        {30.f, "Score", labelText(scoreLabel)},
        {-5.f, "TimeWon", labelText(timeLabel)},
        {-40.f, "ModeWon", WinRecords::variantName(bundleId, easy)},
    }};
    for (const Line& line : lines) {
        // Compared as a string: comparing the pointers would test addresses, not characters.
        const bool modeLine = std::string(line.caption) == "ModeWon";
        engine::LabelTTF* caption = whiteLabel(text(line.caption) + " -", 20.f * s);
        caption->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        caption->setPosition(c.x + 3.f * s, c.y + line.dy * s);
        popup->addChild(caption, 1);
        engine::LabelTTF* value = whiteLabel(line.value, 20.f * s);
        value->setNamed(std::string(line.caption) + "Value");
        if (modeLine) {
            value->setPosition(c.x + 48.5f * s, c.y + line.dy * s);
        } else {
            value->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            value->setPosition(c.x + 7.5f * s, c.y + line.dy * s);
        }
        popup->addChild(value, 1);
    }

    // "Siegesserie" is both a language key and a settings key. The number is the one
    // WinRecords::countWinStreak stores, so this win is included only if it was counted before the
    // popup is built.
    engine::LabelTTF* streak =
        whiteLabel(text("Siegesserie") + ": " + std::to_string(store().getInt("Siegesserie")), 11.5f * s);
    streak->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    streak->setPosition(c.x + 142.f * s, c.y - 127.f * s);
    streak->setNamed("WinPopupStreak");
    popup->addChild(streak, 1);
}

void MenuController::addVariantButton(engine::Sprite* popup, engine::Vec2 c) {
    engine::MenuItemSprite* button = engine::MenuItemImage::createWithFrameNames("moreBacks.png", "moreBacks.png");
    if (!button) return;
    button->setTarget(this, &MenuController::pushChangeGameMode);
    button->setPosition(c.x + 60.f * hdFactor, c.y - 40.f * hdFactor);
    button->setScale(0.65f);
    button->setNamed("WinPopupVariantButton");
    popup->addChild(widgets::ScrollMenu::createAtOrigin(button), 1);
}

void MenuController::addSiblingIcons(engine::Sprite* popup) {
    engine::Menu* menu = widgets::ScrollMenu::createAtOrigin();
    popup->addChild(menu, 6);
    // The menu holds FreeCell, Klondike, Spider, Spiderette, in this order.
    for (std::size_t i : {1u, 0u, 2u, 3u}) {
        const SiblingIcon& sibling = kSiblingIcons[i];
        engine::MenuItemSprite* icon = engine::MenuItemImage::createWithFrameNames(sibling.frame, sibling.frame);
        // Stored even when null, which replaces an older pointer and lets the later loops skip a
        // missing icon.
        this->*sibling.field = icon;
        if (!icon) continue;
        icon->setTarget(this, sibling.handler);
        icon->setRotation(sibling.rotation);
        menu->addChild(icon);
        const bool installed = siblingInstalled(siblingFamily(sibling.family));
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(installed ? "checkGreen.png" : "checkGrey.png");
        if (mark) {
            const engine::Size size = icon->getContentSize();
            mark->setScale(1.2f);
            mark->setPosition(size.width / 2.f + 30.f * hdFactor, size.height / 2.f - 30.f * hdFactor);
            if (!installed) mark->setOpacity(sibling.greyOpacity);
            mark->setNamed("Mark");
            icon->addChild(mark, 1);
        }
    }
    placeWinPopupIcons(designShort, designLong);
    for (const SiblingIcon& sibling : kSiblingIcons) {
        engine::MenuItemSprite* icon = this->*sibling.field;
        if (!icon) continue;
        // The pulse returns to 0.8, so the two values must agree, or the icon would change its
        // resting size at its first pulse.
        icon->setScale(0.8f);
        promoIconPulse(icon, sibling.pulseDelay);
    }
}

// A column on the left in landscape (w > h), a row across the top in portrait.
void MenuController::placeWinPopupIcons(float w, float h) {
    // Here w and h only choose the layout; the coordinates are relative to the popup's centre.
    // Before hdFactor, the column stands at heights 130, 70, 10 and -50, and the row at -120, -40,
    // 40 and 120.
    if (!winPopup) return;
    const engine::Size size = winPopup->getContentSize();
    const float cx = size.width / 2.f, cy = size.height / 2.f, s = hdFactor;
    for (std::size_t i = 0; i < kSiblingIcons.size(); ++i) {
        engine::MenuItemSprite* icon = this->*kSiblingIcons[i].field;
        if (!icon) continue;
        const float k = static_cast<float>(i);
        if (w > h) {
            icon->setPosition(cx - 200.f * s, cy + (130.f - 60.f * k) * s);
        } else {
            icon->setPosition(cx + (-120.f + 80.f * k) * s, cy + 190.f * s);
        }
    }
}

void MenuController::addWinPopupButtons(engine::Sprite* popup, engine::Vec2 c, float popupScale) {
    const float s = hdFactor;
    // At hdFactor 2 this cancels the popup's scale: 1 / 0.9 is about 1.11, and 1.11 x 0.9 draws
    // the button at its own size. Otherwise the button shrinks with the popup to 0.5.
    const float buttonScale = hdFactor == 2.f ? 1.f / popupScale : 1.f;
    // Builds one item in a menu of its own and adds it to the popup. A null key means a picture
    // without text. A missing frame gives null, so the result is tested before it is set up
    // further.
    auto button = [&](const char* frame, const char* key, engine::Vec2 at) {
        engine::MenuItemSprite* item = engine::MenuItemImage::createWithFrameNames(frame, frame);
        // Returns item and not nullptr because both returns of the lambda must deduce the same
        // type.
        if (!item) return item;
        item->setScale(buttonScale);
        item->setPosition(at);
        if (key) {
            const engine::Size size = item->getContentSize();
            engine::LabelTTF* label = whiteLabel(text(key), 18.f * s);
            label->setPosition(size.width / 2.f, size.height / 2.f + 2.f * s);
            label->setNamed("Label");
            item->addChild(label);
        }
        popup->addChild(widgets::ScrollMenu::createAtOrigin(item), 6);
        return item;
    };

    // Daily-challenge and winnable-deal rounds are over before the popup is built (the play
    // layer clears the round with the effect), so only the ordinary new game shows here.
    const int round = store().getInt("dailyChallengeRunde");
    const bool daily = round == 1 || round == 2;
    engine::MenuItemSprite* newGame =
        button("ButtonBackgroundGreenSmall.png", daily ? "next" : "new game", {c.x - 75.f * s, c.y - 97.5f * s});
    if (newGame) {
        newGame->setNamed("WinPopupNewGame");
        if (daily) {
            newGame->setTarget(this, &MenuController::pushNext);
        } else if (round == 3) {
            newGame->setTarget(this, &MenuController::pushWinableGame);
        } else {
            newGame->setTarget(this, &MenuController::pushNewGameWithoutChallengeItem);
        }
    }

    engine::MenuItemSprite* share = button("ButtonBackgroundRedSmall.png", "Share", {c.x + 75.f * s, c.y - 97.5f * s});
    if (share) {
        share->setNamed("WinPopupShare");
        share->setTarget(this, &MenuController::pushShare);
        // Both steps carry buttonScale, so a swell ends at the resting scale: at hdFactor 2 from
        // about 1.11 to 1.14 and back, once every 3 + 0.35 + 0.35 = 3.7 s.
        share->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(3.f), engine::EaseInOut::create(engine::ScaleTo::create(0.35f, 1.03f * buttonScale), 2.f),
            engine::EaseInOut::create(engine::ScaleTo::create(0.35f, buttonScale), 2.f))));
    }

    engine::MenuItemSprite* like = button("facebookLikeButton.png", nullptr, {c.x + 115.f * s, c.y + 77.f * s});
    if (like) {
        like->setNamed("WinPopupLike");
        like->setTarget(this, &MenuController::pushFBShare);
        // Replaces the scale the helper has set, so buttonScale does not apply to this picture.
        like->setScale(0.85f);
    }
    for (engine::MenuItemSprite* item : {newGame, share, like}) startButtonEffect(item, 0.35f);
}

void MenuController::sharePromptAtMilestone() {
    // The stored total must already include this win. The match is by equality: 22 prompts, 23
    // does not, and a total that skips a milestone skips its prompt. After WinRecords::checkScores
    // has cleared the totals, the same milestones can be reached again.
    const int wins = store().getInt("AllWins");
    for (int milestone : kSharePromptWins) {
        if (wins != milestone) continue;
        app::JNIMethods::sharePopUpFriends(text("AlertHead").c_str(), text("AlertBody").c_str(), text("AlertYes").c_str(),
                                           text("AlertNo").c_str());
        return;
    }
}

// --- the variant button -----------------------------------------------------------------------

// The popup goes only when the settings screen can take its place.
void MenuController::pushChangeGameMode(engine::Ref*) {
    // A second tap is turned away while a change is pending; gewonnenNew lifts that at the next
    // win.
    if (modeChangePending || !settingsLayer) return;
    sound("Button");
    modeChangePending = 1;
    store().setBool("startAnewGameAfterSetting", true);
    if (winPopup && winPopup->getOpacity() == 255) {
        // Marks the fade as begun: a second call fails the test for 255 and starts no second fade,
        // while 252 looks the same to the eye.
        winPopup->setOpacity(252);
        winPopup->runAction(engine::Sequence::create(
            engine::FadeTo::create(0.15f, 0), engine::CallFuncN::create(this, &MenuController::pushChangeGameModeCallFunc)));
    }
    settingsLayer->setVisible(true);
    settingsLayer->showSettings(true);
}

// Goes through removeWinPopupNow and not through the node passed in, so the popup and icon
// pointers are cleared too.
void MenuController::pushChangeGameModeCallFunc(engine::Node*) { removeWinPopupNow(); }

}  // namespace scene
