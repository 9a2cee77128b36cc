// The page's GAMES section (the sibling-game tiles, the achievements and statistics buttons)
// at its top, and its SOCIAL and INFO sections at its end.

#include <algorithm>
#include <string>

#include "app/CardGameApp.h"
#include "app/Edition.h"
#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/StateManager.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/scene/Director.h"
#include "scene/MenuController.h"
#include "scene/ShareText.h"
#include "scene/SiblingApps.h"
#include "settings/SettingsScrollView.h"
#include "widgets/BatchMenuItem.h"
#include "widgets/CallbackAction.h"
#include "widgets/SizedLabel.h"

namespace settings {
namespace {

// Builds the GAMES, SOCIAL and INFO parts of the settings page and answers their taps. Each create
// method takes the y of its top, hangs its rows at fixed offsets below it in units of h(), sets a
// marker at the lower end and returns that y. createGames also copies the running package name
// from the store into runningPackage, which setGamesReference, the tile handlers and the share
// handler read, so they depend on that copy being current. setGamesReference turns the name, the
// play count and the screen's shape into the section's reference top and the scroll bar's numbers.
// While modeLocked() holds, the push handlers return without doing anything.
constexpr const char* kBitmapFont = "arial.fnt";
constexpr const char* kGreenButton = "ButtonBackgroundGreenSmall.png";
constexpr const char* kRedButton = "ButtonBackgroundRedSmall.png";
// One pulse cycle lasts 3.4 s: a wait of 3 s, then 0.2 s growing and 0.2 s shrinking.
constexpr float kPulseWait = 3.f;
constexpr float kPulseHalf = 0.2f;
// The tiles start their cycles 0, 0.1, 0.2 and 0.3 s after creation, so the pulse runs from left
// to right.
constexpr float kPulseStagger = 0.1f;
constexpr const char* kFreeCellFree = "at.qvl.Tessaroon";

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound() { app::SoundEffectFast::createSoundEffect("Button", 1); }
std::string text(const char* key) { return app::LocalizedString::create(key); }

// One row of the tile table. The row's index is shared by gameTiles, gameTileMarks and the number
// its handler passes to pushGameTile, so reordering the rows means changing the handlers and
// editionCodeOf as well.
struct GameTile {
    app::EditionFamily family;
    const char* image;
    const char* nameKey;
    SettingsScrollView::Handler handler;
};

// Left to right; the tile of editionCode k is the k-th.
const GameTile kGameTiles[] = {
    {app::EditionFamily::Klondike, "SettingsButtonKlondikeSmall.png", "KlondikeName", &SettingsScrollView::pushKlondike},
    {app::EditionFamily::FreeCell, "SettingsButtonFreeCellSmall.png", "FreeCellName", &SettingsScrollView::pushFreeCell},
    {app::EditionFamily::Spider, "SettingsButtonSpiderSmall.png", "SpiderName", &SettingsScrollView::pushSpider},
    {app::EditionFamily::Pyramid, "SettingsButtonSpideretteSmall.png", "SpideretteName",
     &SettingsScrollView::pushSpiderette},
};

// Gives the 1-based place of the running edition's tile. A package that matches none of the names,
// an empty one included, gets 3, so the third tile is then the highlighted one.
int editionCodeOf(const std::string& package) {
    if (package == "at.qvl.Vondrabel") return 1;
    if (package == kFreeCellFree) return 2;
    if (package == "at.qvl.Ostrivane") return 4;
    return 3;
}

// The edition-dependent part of the content height that the GAMES reference starts from.
float extraHeightOf(const std::string& package, int hd) {
    const float h = static_cast<float>(hd);
    // Before the play count is looked at, the steps add up to 267 for kFreeCellFree (340 - 100 +
    // 65 - 38), 237 for at.qvl.Vondrabel, 77 for at.qvl.Ostrivane and 207 for other packages.
    float extra = package == "at.qvl.Vondrabel" || package == kFreeCellFree ? 340.f : 280.f;
    extra -= 100.f;
    if (package == "at.qvl.Ostrivane") extra -= 130.f;
    if (package == "at.qvl.Vondrabel") extra -= 30.f;
    extra += 65.f;
    // The bonus starts with a count of 7; at exactly 6 nothing is added.
    if (store().getInt("PlayedGames") > 6) extra += 45.f;
    extra -= 38.f;
    // The 40 is added after scaling and only for factor 1. With kFreeCellFree and ten played games
    // the sum is 312, which gives 624 for factor 2 and 352 for factor 1.
    return extra * h + (hd == 1 ? 40.f : 0.f);
}

}  // namespace

// --- GAMES ------------------------------------------------------------------------------

SettingsScrollView::GamesBand SettingsScrollView::gamesBand(int hdFactor, float designHeight, float designWidth,
                                                            float aspectRatio) {
    // The tests run from special to general, and the first match wins: factor 1 ignores the
    // screen's shape, and an exact 16:9 design ignores aspectRatio.
    if (hdFactor == 1) return {85.f, 125.f};
    // The comparison is exact: 1920 x 1080 matches because 1920 * 9 / 16 is 1080, while 1136 x 640
    // gives 639 and goes on to the ratio bands.
    if (designHeight * 9.f / 16.f == designWidth) return {85.f, 95.f};
    if (aspectRatio <= 1.3f) return {130.f, 140.f};
    if (aspectRatio <= 1.5f) return {115.f, 135.f};
    // This bound is strict, unlike the two before it: a ratio of 1.5 still belongs to the band
    // above, but 1.9 falls through to the last one.
    if (aspectRatio < 1.9f) return {60.f, 70.f};
    return {40.f, 50.f};
}

// The reference top of GAMES by the edition, the pending mode change and the screen's band,
// with the scroll bar's base and slope that belong to it.
void SettingsScrollView::setGamesReference() {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    // Sorting the two sides makes the result the same in portrait and landscape; gamesBand expects
    // the long side as its height.
    const float longSide = std::max(design.width, design.height), shortSide = std::min(design.width, design.height);
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    // Without an application object the ratio counts as 1, which selects the band up to 1.3 unless
    // factor 1 or the exact 16:9 test matches first.
    const GamesBand band = gamesBand(hdFactor, longSide, shortSide, application ? application->aspectRatio : 1.f);
    extraHeight = extraHeightOf(runningPackage, hdFactor);
    // A pending mode change raises the base from 1163 to 1253 before the band's offset is added.
    // These are unscaled units; h() is applied once, below, while extraHeight already contains its
    // factor.
    float top = 1163.f + (newGameMode ? 90.f : 0.f) + band.offset;
    if (runningPackage == kFreeCellFree) top -= 5.f;
    gamesTop = extraHeight + top * h();
    scrollBarBase = band.barBase * h();
    // Factor 1 uses a fixed slope and leaves before the content layer is measured.
    if (hdFactor == 1) {
        scrollBarSlope = -1.64f;
        return;
    }
    // The container's height over its y with its top shown; no slope for content that fits.
    const float content = contentLayer->getContentSize().height;
    // Content 3000 high on a long side of 2000 shows its top at y = -1000, which gives a slope of
    // -3. The content layer must have its final height by now, since the slope is not updated here
    // when that height changes later.
    const float topShownY = -(content - longSide);
    // Equal heights would divide by zero, so in that case the slope keeps the value it had.
    if (topShownY != 0.f) scrollBarSlope = content / topShownY;
}

float SettingsScrollView::createGames(float top) {
    const float x = cx(), u = h();
    runningPackage = store().getString("GamePKGName");
    // Set before the tile loop, which compares it with i + 1 to pick the name's colour.
    editionCode = editionCodeOf(runningPackage);
    addHeader("GAMES", x - 25.f * u, top);
    for (int i = 0; i < 4; ++i) {
        const GameTile& t = kGameTiles[i];
        // The tile centres lie at -75, -25, 25 and 75 units from the middle.
        widgets::BatchMenuItem* tile =
            addItem(appSheetBatch, t.image, t.handler, {x + (-75.f + 50.f * i) * u, top - 48.f * u}, kGameTileScale);
        gameTiles[i] = tile;
        // A tile that could not be made leaves a null entry in gameTiles, and the others keep
        // their index.
        if (!tile) continue;
        // Lets the name and the check mark, added as children below, fade together with the tile.
        tile->setCascadeOpacityEnabled(true);
        const engine::Size size = tile->getContentSize();
        if (engine::LabelBMFont* name = widgets::SizedLabel::create(text(t.nameKey), kBitmapFont, 10.f * u)) {
            name->setAnchorPoint({0.5f, 0.5f});
            // Multiplies the scale the label already has instead of replacing it, so the fitting
            // done by SizedLabel is kept.
            name->setScale(name->getScale() * 1.3f);
            // Name and mark are placed in the tile's own coordinates, measured from its centre, so
            // they move and pulse with it.
            name->setPosition(size.width * 0.5f, size.height * 0.5f - 48.f * u);
            name->setColor(editionCode == i + 1 ? engine::Color3B{29, 213, 55} : engine::Color3B{175, 175, 175});
            tile->addChild(name, 1);
        }
        const bool installed = scene::siblingInstalled(scene::siblingFamily(t.family));
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(installed ? "checkGreen.png"
                                                                                       : "checkGrey.png")) {
            mark->setScale(1.56f);
            mark->setPosition(size.width * 0.5f + 27.f * u, size.height * 0.5f - 25.5f * u);
            tile->addChild(mark, 1);
            // Stored only when both tile and sprite exist, so code using the marks has to expect
            // gaps.
            gameTileMarks[i] = mark;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!gameTiles[i]) continue;
        // The item and its normal sprite each get their own action, because an action instance
        // drives a single node. Both wait equally long and so stay in step.
        for (engine::Node* node : {static_cast<engine::Node*>(gameTiles[i]),
                                   static_cast<engine::Node*>(normalSprite(gameTiles[i]))}) {
            if (!node) continue;
            node->runAction(engine::Sequence::create(
                engine::DelayTime::create(kPulseStagger * static_cast<float>(i)),
                widgets::NodeCallbackAction::create(this, &SettingsScrollView::gameTilePulse)));
        }
    }

    gamesServicesButton = addItem(toggleBatch, "newGCButton.png", &SettingsScrollView::pushGameCenter,
                                  {x - 63.f * u, top - 109.f * u}, 0.93f);
    if (gamesServicesButton && hdFactor == 1) {
        gamesServicesButton->setRotation(90.f);
        // The two state sprites are turned as well as the item, so the picture does not change
        // direction when the button is pressed.
        for (engine::Sprite* sprite : {normalSprite(gamesServicesButton), selectedSprite(gamesServicesButton)})
            if (sprite) sprite->setRotation(90.f);
    }
    statisticButton = addItem(toggleBatch, kGreenButton, &SettingsScrollView::pushStatistik,
                              {x + 34.f * u, top - 112.f * u}, 0.9f);
    addCaption(statisticButton, text("statistic"), 21.f, 2.f);
    const float markerY = top - kGamesHeight * u;
    gamesMarker = addMarker(markerY);
    return markerY;
}

void SettingsScrollView::gameTilePulse(engine::Node* node) {
    if (!node) return;
    // The stagger delay has run once before this callback and is not part of the repeated
    // sequence, so the offset between tiles stays the same in later rounds. ScaleTo aims at
    // absolute scales, so repeated pulses end at kGameTileScale and do not drift.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kPulseWait), engine::ScaleTo::create(kPulseHalf, kGameTileScale * 1.1f),
        engine::ScaleTo::create(kPulseHalf, kGameTileScale))));
}

// The running edition's own tile does nothing; another starts the first installed app of
// its family or opens the family's store page. No sound.
void SettingsScrollView::pushGameTile(int tile) {
    if (modeLocked()) return;
    scene::promoteSibling(scene::siblingFamily(kGameTiles[tile].family), runningPackage);
}

// Menu handlers receive only the sender, so these four wrappers supply the table index; each
// number must match the row that names the handler.
void SettingsScrollView::pushKlondike(engine::Ref*) { pushGameTile(0); }
void SettingsScrollView::pushFreeCell(engine::Ref*) { pushGameTile(1); }
void SettingsScrollView::pushSpider(engine::Ref*) { pushGameTile(2); }
void SettingsScrollView::pushSpiderette(engine::Ref*) { pushGameTile(3); }

void SettingsScrollView::pushGameCenter(engine::Ref*) {
    if (modeLocked()) return;
    app::StateManager::ShowAchievements();
    store().setBool("GCLoginShowLeaderboard", true);
    sound();
}

void SettingsScrollView::pushStatistik(engine::Ref*) {
    if (modeLocked()) return;
    if (scene::MenuController* m = scene::MenuController::sharedInstance()) m->pushStatistik(this);
}

// --- rows with a button -----------------------------------------------------------------

void SettingsScrollView::addCaption(widgets::BatchMenuItem* item, const std::string& caption, float size,
                                    float raise) const {
    // Callers pass the result of addItem unchecked, so a missing button simply gets no caption.
    if (!item) return;
    engine::LabelBMFont* label = widgets::SizedLabel::create(caption, kBitmapFont, size * h());
    if (!label) return;
    const engine::Size box = item->getContentSize();
    label->setAnchorPoint({0.5f, 0.5f});
    // Centres the caption in the button's own box and lifts it by raise units; as a child it
    // follows the button's position and scale.
    label->setPosition(box.width * 0.5f, box.height * 0.5f + raise * h());
    label->setColor(engine::Color3B{255, 255, 255});
    item->addChild(label, 1);
}

widgets::BatchMenuItem* SettingsScrollView::addButtonRow(const std::string& name, float nameSize, float wrapWidth,
                                                         float offset, float top, const char* normal,
                                                         const char* pressed, Handler handler) {
    const float y = top - offset * h();
    // Text and button share one y. The text starts at its left edge 90 units left of the middle,
    // and the button is centred 55 units right of it.
    addLabel(name + ":", nameSize, {0.f, 0.5f}, {cx() - 90.f * h(), y}, wrapWidth);
    return addItem(toggleBatch, normal, handler, {cx() + 55.f * h(), y}, 0.65f, pressed);
}

// --- SOCIAL -----------------------------------------------------------------------------

float SettingsScrollView::createSocial(float top) {
    const float x = cx(), u = h();
    addHeader(std::string("SOCIAL"), x - 32.5f * u, 11.f, top);
    const float likeY = top - 45.f * u;
    // This row is put together by hand because its button sits at 65 units with scale 0.75, while
    // addButtonRow fixes 55 and 0.65.
    addLabel(text("likeFacebook") + ":", 12.f, {0.f, 0.5f}, {x - 90.f * u, likeY}, 120.f);
    likeButton =
        addItem(toggleBatch, "facebookLikeButton.png", &SettingsScrollView::pushFBShare, {x + 65.f * u, likeY}, 0.75f);
    // The offsets 45, 75 and 105 keep the rows 30 units apart.
    shareButton = addButtonRow(text("shareapple"), 13.f, 200.f, 75.f, top, kGreenButton, kGreenButton,
                               &SettingsScrollView::pushShare);
    addCaption(shareButton, text("Share"), 21.f, 2.f);
    moreGamesButton = addButtonRow(text("moregames"), 13.f, 250.f, 105.f, top, kGreenButton, kGreenButton,
                                   &SettingsScrollView::pushMoreGames);
    addCaption(moreGamesButton, "Games", 21.f, 2.f);
    const float markerY = top - kSocialHeight * u;
    socialMarker = addMarker(markerY);
    return markerY;
}

void SettingsScrollView::pushFBShare(engine::Ref*) {
    if (modeLocked()) return;
    app::JNIMethods::gotoFacebookPage();
}

// The edition's head and the body with the stored link in place of its "%s"; outside the
// four free editions both are empty.
void SettingsScrollView::pushShare(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    app::StateManager::UnlockIncrementalAchievement((runningPackage + ".achievement.share").c_str(), 100);
    app::JNIMethods::sendEventJNI("Settings", "email", "share Setting", "1");
    std::string head, body;
    // A null result covers an edition that is not free as well as a family without keys. The
    // pop-up still opens then, with two empty strings.
    const scene::ShareKeys* keys =
        app::isFreeEdition(runningPackage) ? scene::shareKeysOf(app::editionFamilyOf(runningPackage)) : nullptr;
    if (keys) {
        head = text(keys->head);
        body = scene::shareBody(text(keys->body), store().getString("LinkTarsk"));
    }
    app::JNIMethods::sharePopUp(head.c_str(), body.c_str());
}

void SettingsScrollView::pushMoreGames(engine::Ref*) {
    if (modeLocked()) return;
    app::JNIMethods::openExtURLJNI(app::kMakerAppsAddress);
}

// --- INFO -------------------------------------------------------------------------------

float SettingsScrollView::createInfo(float top) {
    const float x = cx(), u = h();
    addHeader("INFO", x - 59.f * u, top);
    aboutButton =
        addButtonRow(text("About"), 13.f, 0.f, 45.f, top, kRedButton, kRedButton, &SettingsScrollView::pushAbout);
    addCaption(aboutButton, text("more"), 21.f, 2.f);
    rateButton = addButtonRow(text("rateit"), 13.f, 0.f, 75.f, top, "ButtonBackgroundGreenSmallRate.png",
                              "ButtonBackgroundGreenSmallRate.png", &SettingsScrollView::pushRateIt);
    addCaption(rateButton, text("Rate"), 22.f, 8.f);
    // Rows without a button are two labels at the same y: the left one grows rightwards from -90,
    // the right one ends at +90, so values of different length stay flush right.
    addLabel("copyright:", 13.f, {0.f, 0.5f}, {x - 90.f * u, top - 105.f * u});
    addLabel(app::kMakerCompany, 13.f, {1.f, 0.5f}, {x + 90.f * u, top - 105.f * u}, 250.f);
    addLabel(text("version") + ":", 13.f, {0.f, 0.5f}, {x - 90.f * u, top - 135.f * u});
    addLabel("1.0", 13.f, {1.f, 0.5f}, {x + 90.f * u, top - 135.f * u});
    tutorialButton = addButtonRow(text("tutorial"), 13.f, 0.f, 165.f, top, kGreenButton, kGreenButton,
                                  &SettingsScrollView::pushTutorial);
    addCaption(tutorialButton, text("help"), 21.f, 2.f);
    // The only row here whose pressed picture differs from its normal one: red at rest, green
    // while held.
    privacyButton = addButtonRow("Privacy Policy", 13.f, 0.f, 195.f, top, kRedButton, kGreenButton,
                                 &SettingsScrollView::pushPrivacy);
    addCaption(privacyButton, "Open", 21.f, 2.f);
    const float markerY = top - kInfoHeight * u;
    infoMarker = addMarker(markerY);
    return markerY;
}

void SettingsScrollView::pushRateIt(engine::Ref*) {
    if (modeLocked()) return;
    sound();
    // Reads the package name from the store at the time of the tap rather than using
    // runningPackage. The temporary string lives until the call returns, so its c_str() is valid
    // throughout.
    app::JNIMethods::openExtMarketURLJNI(store().getString("GamePKGName").c_str());
}

void SettingsScrollView::pushPrivacy(engine::Ref*) {
    if (modeLocked()) return;
    app::JNIMethods::openExtURLJNI(app::kMakerPrivacyAddress);
}

}  // namespace settings
