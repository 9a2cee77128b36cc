// CardGameApp: the settings defaults with their versioned first-run blocks, and the
// statistics reset.

#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/CardGameApp.h"
#include "app/Edition.h"
#include "app/bridge/JNIMethods.h"
#include "app/records/DailyRecords.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Writer.h"
#include "game/LookSettings.h"
#include "platform/log/AndroidLog.h"
#include "scene/MenuController.h"

namespace app {
namespace {

// Each block writes this under its own marker key, which keeps it from running at the next launch.
constexpr const char* kMarkerValue = "test";
constexpr const char* kLogTag = "CardGameApp";

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

void setInts(std::initializer_list<const char*> keys, int value) {
    for (const char* key : keys) store().setInt(key, value);
}

// Blocks Version6 and Version1 run while their marker is not "test", the others while it
// is empty.
bool markerIsNotTest(const char* marker) { return store().getString(marker) != kMarkerValue; }
// With "x" stored under a marker this check says the block has run, while markerIsNotTest would
// let it run again.
bool markerIsEmpty(const char* marker) { return store().getString(marker).empty(); }
void setMarker(const char* marker) { store().setString(marker, kMarkerValue); }

// Statistics shared by the first run and the reset.
constexpr std::initializer_list<const char*> kTotals = {"playedGames", "AllWins", "AllScore", "AllWinsCheck"};
// "totalTime" also lives in the main scene, so zeroing the stored value alone is not enough while
// that scene exists; eraseAll clears both.
constexpr std::initializer_list<const char*> kVariantStatistics = {
    "totalTime",      "totalMoves",    "allWinsAchievements", "tenWinsHints",    "fiveWinsUndo",
    "playedGamesOne", "playedGamesTwo", "playedGamesFour",    "OneCardWins",     "TwoCardWins",
    "FourCardWins",   "OneCardScore",   "TwoCardScore",       "FourCardScore",   "OneCardTime",
    "TwoCardTime",    "FourCardTime"};
// Zeroed by runVersion4 and not with the other statistics in runVersion1, so a store that passed
// Version1 at an earlier launch still receives these keys.
constexpr std::initializer_list<const char*> kModeTwoStatistics = {
    "Siegesserie",          "longestSiegesserie",    "yukonPunkte",           "yukonWins",
    "yukonPlayedGames",     "yukonTime",             "playedGamesOneModeTwo", "playedGamesTwoModeTwo",
    "playedGamesFourModeTwo", "OneCardWinsModeTwo",  "TwoCardWinsModeTwo",    "FourCardWinsModeTwo",
    "OneCardScoreModeTwo",  "TwoCardScoreModeTwo",   "FourCardScoreModeTwo",  "OneCardTimeModeTwo",
    "TwoCardTimeModeTwo",   "FourCardTimeModeTwo"};
// setPatienceDefaults zeroes the same three keys one by one; a key added here needs a line there
// too if it is to have a first-run value.
constexpr std::initializer_list<const char*> kVegasStatistics = {"OneVegas", "ThreeVegas", "gesamtVegas"};
// Used for the Spider and Pyramid families only, at the first run and at the reset.
constexpr std::initializer_list<const char*> kFirstWins = {"firstWinOneSuit", "firstWinTwoSuit", "firstWinFourSuit"};

// The two addresses of one family; setLinks stores review under "Link" and redirect under
// "LinkTarsk".
struct StoreLinks {
    const char* review;
    const char* redirect;
};

constexpr StoreLinks kFreeCellLinks = {"https://play.google.com/store/apps/details?id=at.qvl.Tessaroon",
                                       "https://qvl.at/go/freecell"};
constexpr StoreLinks kKlondikeLinks = {"https://play.google.com/store/apps/details?id=at.qvl.Vondrabel",
                                       "https://qvl.at/go/solitaire"};
constexpr StoreLinks kSpiderLinks = {"https://play.google.com/store/apps/details?id=at.qvl.Kelmarrow",
                                     "https://qvl.at/go/spider"};
constexpr StoreLinks kPyramidLinks = {"https://play.google.com/store/apps/details?id=at.qvl.Ostrivane",
                                      "https://qvl.at/go/pyramid"};

// Reached only through runVersion1, so an address changed in the constants above does not replace
// the one in a store where that block has already run.
void setLinks(const StoreLinks& links) {
    store().setString("Link", links.review);
    store().setString("LinkTarsk", links.redirect);
}

// FreeCell and Klondike: scoring keys, store links and the first-start event.
void setPatienceDefaults(int suits, const StoreLinks& links, const char* label) {
    store().setInt("HintColumn", 0);
    store().setInt("UndoCounter", 0);
    store().setInt("VegasCounter", 1);
    store().setInt("OneVegas", 0);
    store().setInt("ThreeVegas", 0);
    // The caller passes 4 for FreeCell and 2 for Klondike; setSpiderDefaults stores 1 for its two
    // families.
    store().setInt("SettingSuits", suits);
    store().setBool("SettingGesamtVegas", false);
    store().setInt("gesamtVegas", 0);
    setLinks(links);
    // Sent from inside a block guarded by a marker, so later launches do not repeat the event.
    JNIMethods::sendEventJNI("AppStart", "firstStart", label, "1");
}

// Spider and Pyramid.
void setSpiderDefaults(const StoreLinks& links, const char* label) {
    store().setInt("lastUndoState", -1);
    setInts({"lastTime", "lastMoves", "lastPoints"}, 0);
    store().setInt("SettingSuits", 1);
    setLinks(links);
    setInts(kFirstWins, 0);
    JNIMethods::sendEventJNI("AppStart", "firstStart", label, "1");
}

// Writes the keys that depend on the family, called from runVersion1. An unknown package, family
// None, gets no store links and sends no first-start event.
void setEditionDefaults(EditionFamily family) {
    switch (family) {
        case EditionFamily::Spider: setSpiderDefaults(kSpiderLinks, "Spider"); break;
        case EditionFamily::Pyramid: setSpiderDefaults(kPyramidLinks, "Pyramid"); break;
        case EditionFamily::Klondike: setPatienceDefaults(2, kKlondikeLinks, "Solitaire"); break;
        case EditionFamily::FreeCell:
            store().setBool("SettingShowMoves", true);
            setPatienceDefaults(4, kFreeCellLinks, "Free Cell");
            break;
        case EditionFamily::None: break;
    }
}

void runVersion1(EditionFamily family) {
    store().setString("newAdPlayer", "allowed");
    setMarker("Version1");
    store().setString("iPhoneXNewGame", "TRUE");
    // A stored 5 leaves the bar off and a stored 6 turns it on.
    store().setBool("SettingBar", store().getInt("Inches") > 5);
    store().setBool("SettingSound", true);
    store().setBool("SettingLeft", false);
    setInts(kTotals, 0);
    setInts(kVariantStatistics, 0);
    setEditionDefaults(family);
}

// The local day of the year counted from zero: 1 January gives 0 and 31 December gives 364, or 365
// in a leap year. localtime_r fills the caller's own struct, so no buffer is shared with other
// threads.
int dayOfYearNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday;
}

struct HintFlags {
    bool darkenRow;
    bool expandetHint;
};

// Chooses the first values of "SettingDarkenRow" and "SettingExpandetHint" for a family. Without a
// default label the compiler can warn when a new family is not handled here.
HintFlags hintFlagsOf(EditionFamily family) {
    switch (family) {
        case EditionFamily::FreeCell: return {true, true};
        case EditionFamily::Klondike: return {false, true};
        case EditionFamily::Spider:
        case EditionFamily::Pyramid: return {true, false};
        case EditionFamily::None: break;
    }
    // Only None gets here, and runVersion2 returns before asking for its flags.
    return {false, false};
}

void runVersion2(EditionFamily family) {
    setMarker("Version2");
    store().setInt("currentDay", dayOfYearNow());
    store().setBool("SettingAutoHint", true);
    store().setBool("SettingTapToMove", true);
    store().setInt("SettingOrientation", 0);
    store().setBool("SettingPointsEnabled", true);
    store().setBool("SettingParallax", false);
    store().setBool("SettingLocalNoti", true);
    // Each look carries its own key and first value, so a change of either is made in LookSettings
    // and not here.
    for (const game::LookSetting& look : {game::kBackgroundLook, game::kCardBackLook, game::kCardFaceLook})
        store().setInt(look.key, look.fallback);
    // An unknown package keeps the general settings written above but gets none of the three keys
    // below.
    if (family == EditionFamily::None) return;
    const HintFlags flags = hintFlagsOf(family);
    store().setBool("isSpiderette", false);
    store().setBool("SettingDarkenRow", flags.darkenRow);
    store().setBool("SettingExpandetHint", flags.expandetHint);
}

void runVersion3() {
    setMarker("Version3");
    store().setInt("openAppCounts", 1);
    store().setInt("undoState", 0);
}

// The launch does not wait for the record: the writer says when it could not be written (the
// check runs behind the write, so it never waits).
void warnIfNotWritten(engine::PendingWrite write, const char* name) {
    // The pending write is moved into the task and lives until the check has run. The name is
    // captured as a bare pointer, so it must outlive the task; the callers pass the constants of
    // the records module.
    engine::Writer::shared().submit([write = std::move(write), name] {
        if (!write.succeeded())
            platform::logPrint(platform::LogPriority::Warn, kLogTag, "the record %s could not be written", name);
        // True in both cases: a failed write leads to the warning and is not tried again here.
        return true;
    });
}

void writeStartDayRecord() {
    warnIfNotWritten(records::writeStartDay(records::startDayOfCurrentMonth()), records::kStartDay);
}

void writeEmptyChallengesRecord() { warnIfNotWritten(records::writeChallengesComplete({}), records::kChallengesComplete); }

// A record that is already there (a store lost or damaged while the records were kept) is
// the player's: the first-run content never replaces it.
bool recordKept(const char* name) {
    // Nothing is logged when the record is absent, which is the normal case on a first run.
    if (!records::recordExists(name)) return false;
    platform::logPrint(platform::LogPriority::Warn, kLogTag, "the record %s exists already and is kept", name);
    return true;
}

// The two records are checked separately, so when one is lost and the other kept, only the lost
// one is written. The three counters are zeroed in either case.
void runVersion4Challenge() {
    setMarker("Version4Challenge");
    if (!recordKept(records::kStartDay)) writeStartDayRecord();
    setInts({"totalPokale", "totalTrophies", "dailyChallengeRunde"}, 0);
    if (!recordKept(records::kChallengesComplete)) writeEmptyChallengesRecord();
}

void runVersion4(EditionFamily family) {
    setMarker("Version4");
    store().setBool("SettingAutoComplete", true);
    store().setInt("GameMode", 1);
    // Reads "isSpiderette", which runVersion2 sets to false for a known family, so that block has
    // to run first.
    store().setBool("LastGameMode", store().getBool("isSpiderette"));
    // setSpiderDefaults stored the same value in Version1. This line also resets it in a store
    // that passed Version1 at an earlier launch, for Spider but not for Pyramid.
    if (family == EditionFamily::Spider) store().setInt("lastUndoState", -1);
    setInts(kModeTwoStatistics, 0);
    store().setBool("SettingAnimation", true);
}

void runVersion5() {
    setMarker("Version5");
    store().setBool("SettingRecord", false);
    store().setInt("showedAds", 1);
}

}  // namespace

// The three flags here and "Rotation" are written at every launch; the other settings depend on
// the markers. onLaunch must have stored "GamePKGName" and filled aspectRatio before this call.
void CardGameApp::setUserDefaults() {
    store().setBool("SettingsLoaded", false);
    store().setBool("RealNoRotStart", true);
    store().setBool("noautorot", true);

    // Runs first despite its number, because it stores the "BundleIDSolitaire" from which the
    // later blocks learn their family.
    if (markerIsNotTest("Version6")) {
        setMarker("Version6");
        store().setInt("PlayedGames", 0);
        store().setBool("GCLogin", true);
        store().setBool("WinableGameActive", false);
        store().setBool("doNotAgain", false);
        store().setFloat("scaleFactor", aspectRatio);
        store().setString("BundleIDSolitaire", store().getString("GamePKGName"));
    }

    // Once Version6 is marked, this is the identifier stored back then, even though onLaunch
    // writes "GamePKGName" again each time.
    bundleId = store().getString("BundleIDSolitaire");
    store().setBool("Rotation", true);
    runFirstRunBlocks();
}

// Brings a store of any age up to date. A fresh one passes through the blocks in a single launch;
// one that already has the markers up to Version3 gets only what follows. The order matters, since
// Version4 reads a key that Version2 writes.
void CardGameApp::runFirstRunBlocks() {
    const EditionFamily family = editionFamilyOf(bundleId);
    if (markerIsNotTest("Version1")) runVersion1(family);
    if (markerIsEmpty("Version2")) runVersion2(family);
    if (markerIsEmpty("Version3")) runVersion3();

    // Taken before the marker is written below, after which an earlier run could no longer be told
    // from this one.
    const bool challengeBlockRanBefore = !markerIsEmpty("Version4Challenge");
    // Text under "challangesComplete" also holds the block back. The marker is set all the same,
    // so from the next launch on restoreMissingDailyRecords writes whichever record is absent.
    if (!challengeBlockRanBefore && markerIsEmpty("challangesComplete")) runVersion4Challenge();
    setMarker("Version4Challenge");
    store().setBool("startAnewGameAfterSetting", false);
    restoreMissingDailyRecords(challengeBlockRanBefore);

    if (markerIsEmpty("Version4")) runVersion4(family);
    if (markerIsEmpty("Version5")) runVersion5();
}

// A record lost after an earlier launch is written again with its first-run content, so
// the calendar never starts without one.
void CardGameApp::restoreMissingDailyRecords(bool blockRanBefore) {
    // On the launch that first sets the marker nothing is restored; runVersion4Challenge, when it
    // runs, has just dealt with both records.
    if (!blockRanBefore) return;
    if (!records::recordExists(records::kStartDay)) writeStartDayRecord();
    if (!records::recordExists(records::kChallengesComplete)) writeEmptyChallengesRecord();
}

// Zeroes the statistics in the store and leaves settings, markers, trophy counters and daily
// records as they are. Because the markers stay, no first-run block runs again after a reset.
void CardGameApp::eraseAll() {
    setInts(kTotals, 0);
    // The scene's own total must go too, or saveMainSceneClock would write the old value over the
    // zero at the next move to the background.
    if (scene::MenuController* menu = scene::MenuController::sharedInstance()) menu->totalTime = 0;
    setInts(kVariantStatistics, 0);
    // bundleId is filled by setUserDefaults; for an unknown package only the lists common to all
    // families are cleared.
    switch (editionFamilyOf(bundleId)) {
        case EditionFamily::Spider:
        case EditionFamily::Pyramid: setInts(kFirstWins, 0); break;
        case EditionFamily::Klondike:
        case EditionFamily::FreeCell: setInts(kVegasStatistics, 0); break;
        case EditionFamily::None: break;
    }
    setInts(kModeTwoStatistics, 0);
}

}  // namespace app
