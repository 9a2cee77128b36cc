// Settings defaults: the keys of every launch, the first-run blocks by marker state, the
// daily-challenge records of the first run, and the statistics reset.

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CardGameApp.h"
#include "app/records/DailyRecords.h"
#include "platform/log/AndroidLog.h"
#include "scene/MenuController.h"
#include "tests/app/AppFixture.h"

namespace {

using apptest::AppTest;
namespace records = app::records;

// Each key marks a block of defaults as done by holding "test". The order of the list has no
// meaning for these tests, which only loop over it.
constexpr const char* kMarkers[] = {"Version6", "Version1", "Version2", "Version3", "Version4Challenge", "Version4",
                                    "Version5"};

// localtime_r fills the caller's own struct instead of a shared buffer. The month counts from 0
// and the year from 1900, the same form that the start-day record uses.
std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

class UserDefaultsTest : public AppTest {
protected:
    // setUserDefaults as the launch routine runs it, on an application object of its own.
    void runDefaults(const std::string& packageId = "at.qvl.Tessaroon") {
        // Must be stored before setUserDefaults runs, because the defaults branch on the package
        // id.
        store().setString("GamePKGName", packageId);
        // Set by hand, as no launch has computed it here; it is stored under scaleFactor.
        application_.aspectRatio = 1.7778f;
        application_.setUserDefaults();
        engine::Writer::shared().flush();  // a launch's records are written before anything looks at them
    }
    // With "test" the first-run blocks count as done; other text lets a test tell apart how the
    // blocks check their markers.
    void setAllMarkers(const char* value = "test") {
        for (const char* marker : kMarkers) store().setString(marker, value);
    }

    app::CardGameApp application_;
};

TEST_F(UserDefaultsTest, FreshInstallOfThisEdition) {
    runDefaults();

    struct BoolKey { const char* key; bool value; };
    // The default passed to getBool is the opposite of the expected value, so a key that was not
    // written fails instead of passing by chance.
    for (const BoolKey& k : {BoolKey{"isSpiderette", false}, {"LastGameMode", false}, {"SettingDarkenRow", true},
                             {"SettingExpandetHint", true}, {"SettingShowMoves", true}, {"SettingAutoHint", true},
                             {"SettingTapToMove", true}, {"SettingAutoComplete", true}, {"SettingAnimation", true},
                             {"SettingSound", true}, {"SettingLocalNoti", true}, {"SettingPointsEnabled", true},
                             {"SettingLeft", false}, {"SettingGesamtVegas", false}, {"SettingRecord", false},
                             {"GCLogin", true}, {"RealNoRotStart", true}, {"noautorot", true}, {"Rotation", true}})
        EXPECT_EQ(store().getBool(k.key, !k.value), k.value) << k.key;

    struct IntKey { const char* key; int value; };
    // The default of -99 is not among the expected values, so an unwritten key cannot pass, even
    // where 0 is expected. currentDay is the day of the year, with 1 January as 0.
    for (const IntKey& k : {IntKey{"SettingSuits", 4}, {"GameMode", 1}, {"SettingCardFace", 5}, {"SettingCardBack", 1},
                            {"SettingBackground", 1}, {"SettingOrientation", 0}, {"VegasCounter", 1},
                            {"UndoCounter", 0}, {"openAppCounts", 1}, {"showedAds", 1}, {"currentDay", localNow().tm_yday},
                            {"playedGames", 0}, {"AllWins", 0}, {"FourCardTime", 0}, {"Siegesserie", 0},
                            {"FourCardTimeModeTwo", 0}, {"gesamtVegas", 0}, {"totalTrophies", 0},
                            {"dailyChallengeRunde", 0}})
        EXPECT_EQ(store().getInt(k.key, -99), k.value) << k.key;

    EXPECT_EQ(store().getString("newAdPlayer"), "allowed");
    EXPECT_EQ(store().getString("iPhoneXNewGame"), "TRUE");
    EXPECT_EQ(store().getString("BundleIDSolitaire"), "at.qvl.Tessaroon");
    EXPECT_EQ(application_.bundleId, "at.qvl.Tessaroon");
    EXPECT_FLOAT_EQ(store().getFloat("scaleFactor"), 1.7778f);
    // Only the presence of the two links is checked, not their text.
    EXPECT_FALSE(store().getString("Link").empty());
    EXPECT_FALSE(store().getString("LinkTarsk").empty());
    for (const char* marker : kMarkers) EXPECT_EQ(store().getString(marker), "test") << marker;
    // Keys of other editions stay unwritten.
    EXPECT_EQ(store().getInt("lastUndoState", -99), -99);
    EXPECT_EQ(store().getInt("firstWinOneSuit", -99), -99);

    const std::tm now = localNow();
    // The start day is the first of the current month, not today: a first run on 17 March 2026
    // stores {1, 2, 126}.
    EXPECT_EQ(records::readStartDay(), (records::StartDay{1, now.tm_mon, now.tm_year}));
    // Existence is checked apart from the content, so the empty list below is known to come from a
    // written record.
    EXPECT_TRUE(records::recordExists(records::kChallengesComplete));
    EXPECT_EQ(records::readChallengesComplete(), std::vector<records::CompletedDay>{});
}

TEST_F(UserDefaultsTest, StatusBarFollowsTheStoredInches) {
    struct Case { int inches; bool bar; };
    // Zero means that the key is left out. The other two cases sit on either side of the limit: 5
    // gives no bar, 6 gives one.
    for (const Case& c : {Case{0, false}, {5, false}, {6, true}}) {
        // Clears the markers and the SettingBar of the previous case, so each case starts as a
        // first run.
        store().resetForTests();
        if (c.inches) store().setInt("Inches", c.inches);
        runDefaults();
        EXPECT_EQ(store().getBool("SettingBar"), c.bar) << c.inches << " inches";
    }
}

TEST_F(UserDefaultsTest, LaterLaunchRewritesOnlyTheKeysOfEveryLaunch) {
    runDefaults();
    // The player changed settings and played; the app was stopped mid-flow.
    store().setInt("SettingSuits", 2);
    store().setBool("SettingSound", false);
    store().setInt("playedGames", 12);
    store().setBool("startAnewGameAfterSetting", true);
    store().setBool("SettingsLoaded", true);
    store().setBool("noautorot", false);
    // Differs from the package id that runDefaults stores, so a second write of the key would be
    // noticed.
    store().setString("BundleIDSolitaire", "at.qvl.Tessaquill");

    runDefaults();

    EXPECT_EQ(store().getInt("SettingSuits"), 2);
    EXPECT_FALSE(store().getBool("SettingSound"));
    EXPECT_EQ(store().getInt("playedGames"), 12);
    // Both flags describe a flow in progress; left set by a stopped app, they have to be cleared
    // at the next launch.
    EXPECT_FALSE(store().getBool("startAnewGameAfterSetting"));
    EXPECT_FALSE(store().getBool("SettingsLoaded"));
    EXPECT_TRUE(store().getBool("noautorot"));
    EXPECT_EQ(store().getString("BundleIDSolitaire"), "at.qvl.Tessaquill");  // written once only
    // The member follows the stored id and not the current package id, which is still
    // at.qvl.Tessaroon in this run.
    EXPECT_EQ(application_.bundleId, "at.qvl.Tessaquill");
}

TEST_F(UserDefaultsTest, OnlyTheBlockOfTheMissingMarkerRuns) {
    setAllMarkers();
    // An empty string counts as a missing marker, so exactly one block is due.
    store().setString("Version5", "");
    runDefaults();
    // The default of true makes a false result proof that the block wrote the key.
    EXPECT_FALSE(store().getBool("SettingRecord", true));
    EXPECT_EQ(store().getInt("showedAds"), 1);
    // These keys belong to blocks whose markers are set. The store was otherwise empty, so they
    // must still be missing.
    EXPECT_EQ(store().getInt("SettingSuits", -99), -99);
    EXPECT_EQ(store().getInt("GameMode", -99), -99);
    EXPECT_EQ(store().getString("newAdPlayer"), "");
}

TEST_F(UserDefaultsTest, MarkerWithOtherTextRerunsOnlyTheBlocksTestingForTest) {
    // The text "old" is neither empty nor "test", which separates the two kinds of check: "is not
    // test" runs the block, "is empty" does not.
    setAllMarkers("old");
    runDefaults();
    // Version6 and Version1 ran again ...
    EXPECT_EQ(store().getString("Version6"), "test");
    EXPECT_EQ(store().getString("Version1"), "test");
    EXPECT_EQ(store().getInt("SettingSuits"), 4);
    EXPECT_EQ(store().getString("BundleIDSolitaire"), "at.qvl.Tessaroon");
    // ... the others, which test for an empty marker, did not.
    EXPECT_EQ(store().getString("Version2"), "old");
    EXPECT_EQ(store().getString("Version5"), "old");
    EXPECT_EQ(store().getInt("SettingCardFace", -99), -99);
    EXPECT_EQ(store().getInt("GameMode", -99), -99);
    EXPECT_EQ(store().getInt("totalPokale", -99), -99);
    EXPECT_EQ(store().getString("Version4Challenge"), "test");  // set at every launch
}

TEST_F(UserDefaultsTest, ChallengeBlockSkippedWhileTheStringSettingIsSet) {
    // The text itself is arbitrary; a non-empty string under this key is enough to hold the block
    // back.
    store().setString("challangesComplete", "set");
    runDefaults();
    // The marker is written although the block was skipped, so it does not prove that the records
    // exist.
    EXPECT_EQ(store().getString("Version4Challenge"), "test");
    EXPECT_FALSE(records::recordExists(records::kStartDay));
    EXPECT_FALSE(records::recordExists(records::kChallengesComplete));
    EXPECT_EQ(store().getInt("totalPokale", -99), -99);
}

TEST_F(UserDefaultsTest, RecordMissingAtALaterLaunchIsWrittenAgain) {
    runDefaults();
    // Gives the surviving record content of its own, so that overwriting it with an empty list
    // would show.
    ASSERT_TRUE(records::writeChallengesComplete({{3, 5, 2026, 12}}).succeeded());
    // Only the file goes; the marker stays "test". The second run must therefore notice the
    // missing record itself.
    std::filesystem::remove(records::recordPath(records::kStartDay));

    runDefaults();
    const std::tm now = localNow();
    EXPECT_EQ(records::readStartDay(), (records::StartDay{1, now.tm_mon, now.tm_year}));
    // The record that was there keeps its content.
    EXPECT_EQ(records::readChallengesComplete(), (std::vector<records::CompletedDay>{{3, 5, 2026, 12}}));
    EXPECT_EQ(store().getInt("totalPokale"), 0);
}

// The store lost or damaged while the records survived: the first-run blocks run again, but
// the records that parse are the player's and keep their content.
TEST_F(UserDefaultsTest, FirstRunAfterALostStoreKeepsTheRecords) {
    runDefaults();
    // Stands for 1 March 2020, with the month from 0 and the year from 1900. A past date makes a
    // rewrite with the current month visible.
    ASSERT_TRUE(records::writeStartDay({1, 2, 120}).succeeded());
    ASSERT_TRUE(records::writeChallengesComplete({{3, 5, 2026, 12}, {4, 5, 2026, 0}}).succeeded());
    // Removes the markers but not the record files, so the first-run blocks meet records that are
    // already there.
    store().resetForTests();

    // Started after the first run, so the line found below can only come from the second.
    platform::LogCapture capture;
    runDefaults();
    EXPECT_EQ(store().getString("Version4Challenge"), "test");
    EXPECT_EQ(records::readStartDay(), (records::StartDay{1, 2, 120}));
    EXPECT_EQ(records::readChallengesComplete(),
              (std::vector<records::CompletedDay>{{3, 5, 2026, 12}, {4, 5, 2026, 0}}));
    EXPECT_TRUE(capture.contains("challangesComplete exists already and is kept"));
}

TEST_F(UserDefaultsTest, UnreadableRecordIsNotOverwritten) {
    runDefaults();
    const std::string path = records::recordPath(records::kChallengesComplete);
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the defaults run.
    std::ofstream(path) << "<plist><dict><key>Array</key>";  // truncated
    runDefaults();
    std::ifstream in(path);
    // Reading through stream buffer iterators skips no whitespace, so the comparison covers the
    // exact content. A damaged record is left as it is and not replaced by an empty one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<plist><dict><key>Array</key>");
}

TEST_F(UserDefaultsTest, FailedRecordWriteIsLoggedAndRetriedAtTheNextLaunch) {
    // A directory in the record's place makes the write fail.
    std::filesystem::create_directories(records::recordPath(records::kStartDay));
    platform::LogCapture log;
    runDefaults();
    EXPECT_TRUE(log.contains("startDay could not be written"));
    // remove_all clears the directory that blocked the path, so the next run can create a file
    // there.
    std::filesystem::remove_all(records::recordPath(records::kStartDay));
    runDefaults();
    // The write succeeds although the markers were set by the failed run, so the retry depends on
    // the record and not on them.
    EXPECT_TRUE(records::readStartDay().has_value());
}

// A package id with the settings its first run must leave behind.
struct FamilyCase {
    const char* packageId;
    int suits;            // -99: not written
    int lastUndoState;    // -99: not written
    bool darkenRow;
    bool expandetHint;
    // The test reads the value itself, so "written" here means written as true.
    bool showMovesWritten;
};

// Takes runDefaults and the clean store from the base fixture and adds the parameter.
class EditionDefaultsTest : public UserDefaultsTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(EditionDefaultsTest, FirstRunBranchesByEditionFamily) {
    const FamilyCase& c = GetParam();
    runDefaults(c.packageId);
    // An unwritten key returns the default of -99, the same number the table uses for "not
    // written", so one comparison covers both cases.
    EXPECT_EQ(store().getInt("SettingSuits", -99), c.suits);
    EXPECT_EQ(store().getInt("lastUndoState", -99), c.lastUndoState);
    EXPECT_EQ(store().getBool("SettingDarkenRow"), c.darkenRow);
    EXPECT_EQ(store().getBool("SettingExpandetHint"), c.expandetHint);
    EXPECT_EQ(store().getBool("SettingShowMoves"), c.showMovesWritten);
}

// The families differ in suits and undo state: at.qvl.Vondralis gets 2 suits, at.qvl.Kelmarrow 1
// suit and a stored -1, which is not the same as the missing key shown by -99. An id of no known
// family matches no branch and leaves these keys unwritten.
INSTANTIATE_TEST_SUITE_P(Families, EditionDefaultsTest,
                         ::testing::Values(FamilyCase{"at.qvl.Tessaquill", 4, -99, true, true, true},
                                           FamilyCase{"at.qvl.Vondralis", 2, -99, false, true, false},
                                           FamilyCase{"at.qvl.Kelmarrow", 1, -1, true, false, false},
                                           FamilyCase{"at.qvl.Ostriquel", 1, -1, true, false, false},
                                           FamilyCase{"at.qvl.Unknown", -99, -99, false, false, false}));

TEST_F(UserDefaultsTest, EraseAllZeroesTheStatisticsOnly) {
    runDefaults();
    // The value 7 marks keys that must become 0, and 9 below marks keys that must stay. Keys are
    // case-sensitive: playedGames is erased while PlayedGames is kept.
    for (const char* key : {"playedGames", "AllWins", "totalTime", "FourCardTime", "OneVegas", "gesamtVegas",
                            "Siegesserie", "yukonWins", "FourCardTimeModeTwo"})
        store().setInt(key, 7);
    for (const char* key : {"PlayedGames", "EwigKronen", "totalTrophies", "lastTime", "dailyChallengeRunde",
                            "SettingSuits", "firstWinOneSuit"})
        store().setInt(key, 9);
    // Creates the menu, whose running total is checked as well. The markers are already set, so
    // this launch does not run the first-run blocks over the seeded values.
    launch();
    scene::MenuController::sharedInstance()->totalTime = 500;

    application_.eraseAll();

    for (const char* key : {"playedGames", "AllWins", "totalTime", "FourCardTime", "OneVegas", "gesamtVegas",
                            "Siegesserie", "yukonWins", "FourCardTimeModeTwo"})
        EXPECT_EQ(store().getInt(key), 0) << key;
    for (const char* key : {"PlayedGames", "EwigKronen", "totalTrophies", "lastTime", "dailyChallengeRunde",
                            "SettingSuits", "firstWinOneSuit"})
        EXPECT_EQ(store().getInt(key), 9) << key;
    // The total held in memory has to be cleared together with the stored one, or the two would
    // disagree.
    EXPECT_EQ(scene::MenuController::sharedInstance()->totalTime, 0);
    // The marker survives, so the next launch does not take the erased statistics for a first run
    // and reset the player's settings.
    EXPECT_EQ(store().getString("Version1"), "test");
}

}  // namespace
