// Text lookup: the stored language picks the table, unsupported codes fall back to
// English, a missing table or key gives "-", and the device language maps to a code.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalizedString.h"
#include "tests/app/AppFixture.h"

namespace {

using app::LocalizedString;
using apptest::AppTest;
using engine::LanguageType;

// Tables for en, fr and de only, with "localTxtFre" just in English, so both a missing table and a
// missing key can be tested; a test that needs another table writes it itself.
class LocalizedStringTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        writeLanguageTable("en", {{"Play", "Play"}, {"localTxtFre", "Your cards are waiting"}});
        writeLanguageTable("fr", {{"Play", "Jouer"}});
        writeLanguageTable("de", {{"Play", "Spielen"}});
        searchFixtureTables();
    }
    // Stores the language before looking up, so every call also passes through the stored value.
    // Tests that must leave the store alone call create directly.
    std::string lookup(const std::string& lanfile, const char* key) {
        store().setString("lanfile", lanfile);
        return LocalizedString::create(key);
    }
};

TEST_F(LocalizedStringTest, StoredLanguagePicksTheTable) {
    struct Case { const char* lanfile; const char* text; };
    for (const Case& c : {Case{"fr", "Jouer"}, {"de", "Spielen"}, {"en", "Play"},
                          // anything outside the list, also in another case, reads English
                          {"", "Play"}, {"zh", "Play"}, {"EN", "Play"}, {"FR", "Play"}, {"fr ", "Play"}})
        EXPECT_EQ(lookup(c.lanfile, "Play"), c.text) << '"' << c.lanfile << '"';
}

// A key missing in a supported language is not taken from the English table; English stands in
// only for codes outside the list. An empty and a null key are accepted and give the dash too.
TEST_F(LocalizedStringTest, MissingTableOrKeyGivesDash) {
    EXPECT_EQ(lookup("fr", "localTxtFre"), "-");  // the French table lacks it
    EXPECT_EQ(lookup("it", "Play"), "-");         // no Italian table
    EXPECT_EQ(lookup("en", ""), "-");
    EXPECT_EQ(LocalizedString::create(nullptr), "-");
}

// Two kinds of readable but unusable file: the first has an array at its root, the second holds
// the key with the number 3, which is not turned into text.
TEST_F(LocalizedStringTest, TableThatIsNotADictionaryOrHoldsNoTextGivesDash) {
    ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(engine::Value::Array{engine::Value("x")}),
                                                languageTablePath("es")));
    EXPECT_EQ(lookup("es", "Play"), "-");
    engine::Value::Dictionary table{{"Play", engine::Value(3)}};
    ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(table), languageTablePath("nl")));
    EXPECT_EQ(lookup("nl", "Play"), "-");
}

TEST_F(LocalizedStringTest, KeptTablesStillFollowTheStoredLanguage) {
    EXPECT_EQ(lookup("fr", "Play"), "Jouer");
    EXPECT_EQ(lookup("de", "Play"), "Spielen");
    EXPECT_EQ(lookup("fr", "Play"), "Jouer");
}

// A failed lookup must not be remembered as final, or the second lookup would still give the dash.
TEST_F(LocalizedStringTest, TableMissingAtFirstIsReadOnceItCanBeFound) {
    engine::FileUtils::shared().setSearchPaths({});
    EXPECT_EQ(lookup("fr", "Play"), "-");
    searchFixtureTables();
    EXPECT_EQ(lookup("fr", "Play"), "Jouer");
}

// The stored language is kept between lookups; each way the store can change it shows at the
// very next lookup.
TEST_F(LocalizedStringTest, EveryChangeOfTheStoredLanguageShowsAtTheNextLookup) {
    const std::string storeFile = writablePath("settings.plist");
    // A second store writes a settings file with "de". It is flushed here because the shared store
    // opens that file later, in the middle of the cases.
    engine::SettingsStore german;
    german.open(storeFile);
    german.setString("lanfile", "de");
    ASSERT_TRUE(german.flush());

    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* text;
    };
    // Order matters, since each case starts from the language the one before left. Writing
    // "PlayedGames" therefore still expects German, and the number 2 under "lanfile" counts as no
    // supported language and reads English.
    const Case cases[] = {
        {"written", [] { store().setString("lanfile", "de"); }, "Spielen"},
        {"another key written", [] { store().setInt("PlayedGames", 4); }, "Spielen"},
        {"written back", [] { store().setString("lanfile", "fr"); }, "Jouer"},
        {"store file opened", [&] { store().open(storeFile); }, "Spielen"},
        {"written as another type", [] { store().setInt("lanfile", 2); }, "Play"},
        {"written again", [] { store().setString("lanfile", "fr"); }, "Jouer"},
        {"store emptied", [] { store().resetForTests(); }, "Play"},
    };
    store().setString("lanfile", "fr");
    ASSERT_EQ(LocalizedString::create("Play"), "Jouer");
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(LocalizedString::create("Play"), c.text) << c.change;
        // Nothing has changed since the lookup above, so this one checks the value that was kept
        // by it.
        EXPECT_EQ(LocalizedString::create("Play"), c.text) << c.change << ", looked up again";
    }
}

// A kept table belongs to the search paths it was found through.
TEST_F(LocalizedStringTest, NewSearchPathsFindTheirOwnTable) {
    EXPECT_EQ(lookup("fr", "Play"), "Jouer");
    const std::filesystem::path other = root_ / "other";
    std::filesystem::create_directories(other);
    engine::Value::Dictionary table{{"Play", engine::Value("Jouer encore")}};
    ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(table), (other / "fr.plist").string()));
    engine::FileUtils::shared().setSearchPaths({other.string()});
    EXPECT_EQ(LocalizedString::create("Play"), "Jouer encore");
    searchFixtureTables();
    EXPECT_EQ(LocalizedString::create("Play"), "Jouer");
}

// Neither the language nor the search paths change between the misses and the hit, so the misses
// must not be kept.
TEST_F(LocalizedStringTest, TableThatAppearsLaterIsFoundWithoutNewSearchPaths) {
    EXPECT_EQ(lookup("it", "Play"), "-");
    EXPECT_EQ(LocalizedString::create("Play"), "-");
    writeLanguageTable("it", {{"Play", "Gioca"}});
    EXPECT_EQ(LocalizedString::create("Play"), "Gioca");
}

// Thread 0 drops the tables at i = 0, 20 and so on up to 180, ten times in 200 rounds, while four
// threads make 800 lookups. Mismatches are counted in an atomic and checked after the joins.
TEST_F(LocalizedStringTest, LookupsFromManyThreadsAgreeWhileTablesAreDropped) {
    store().setString("lanfile", "fr");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is by reference,
        // which the joins below keep valid.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (t == 0 && i % 20 == 0) LocalizedString::forgetTables();
                if (LocalizedString::create("Play") != "Jouer") ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

struct LanguageCase {
    LanguageType language;
    const char* code;
};

TEST_F(AppTest, DeviceLanguageMapsToASupportedCode) {
    for (const LanguageCase& c :
         {LanguageCase{LanguageType::French, "fr"}, {LanguageType::Italian, "it"}, {LanguageType::German, "de"},
          {LanguageType::Spanish, "es"}, {LanguageType::Dutch, "nl"}, {LanguageType::Russian, "ru"},
          {LanguageType::Portuguese, "pt"}, {LanguageType::Arabic, "ar"}, {LanguageType::English, "en"},
          {LanguageType::Chinese, "en"}, {LanguageType::Korean, "en"}, {LanguageType::Japanese, "en"},
          {LanguageType::Hungarian, "en"}, {LanguageType::Other, "en"}}) {
        engine::Application::setCurrentLanguage(c.language);
        EXPECT_STREQ(LocalizedString::getSystemLang(), c.code) << static_cast<int>(c.language);
    }
}

// "de" is stored first to show that launch replaces an earlier choice; Japanese is not supported,
// so "en" is written.
TEST_F(AppTest, LaunchStoresTheDeviceLanguage) {
    engine::Application::setCurrentLanguage(LanguageType::Japanese);
    store().setString("lanfile", "de");
    launch();
    EXPECT_EQ(store().getString("lanfile"), "en");
}

}  // namespace
