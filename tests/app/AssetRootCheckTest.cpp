// The launch routine checks the asset root first: without the chosen set's sheets it logs one
// message, writes no setting, runs no scene, and the application counts as not started.

#include <filesystem>
#include <fstream>
#include <string>

#include "app/CardGameApp.h"
#include "engine/glue/RendererGlue.h"
#include "platform/log/AndroidLog.h"
#include "tests/app/AppFixture.h"

namespace {

using apptest::AppTest;
namespace fs = std::filesystem;

// Launches the application against an asset folder that each test fills itself, to check when the
// launch is refused and what it leaves behind. SetUp points FREECELL_ASSET_DIR at an empty folder
// under the fixture's root and opens a settings file with three played games; the tests then copy
// in the sheets they want and call launch(). TearDown puts the variable back, so later tests find
// the generated assets again.
class AssetRootCheckTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        const char* generated = std::getenv("FREECELL_ASSET_DIR");
        ASSERT_NE(generated, nullptr);
        // Copied into a string before setenv changes the variable, since the pointer from getenv
        // may not survive that.
        generated_ = generated;
        assets_ = root_ / "assets";
        fs::create_directories(assets_);
        ::setenv("FREECELL_ASSET_DIR", assets_.c_str(), 1);
        // A returning player's store, which a refused launch must leave as it is.
        settingsFile_ = writablePath("settings.plist");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the store opens it.
        std::ofstream(settingsFile_) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<plist version=\"1.0\"><dict><key>PlayedGames</key><integer>3</integer>"
                                        "</dict></plist>\n";
        store().open(settingsFile_);
    }
    void TearDown() override {
        ::setenv("FREECELL_ASSET_DIR", generated_.c_str(), 1);
        AppTest::TearDown();
    }

    // Copies one set's file from the generated assets into the fixture's asset root.
    void copyAsset(const std::string& relative) const {
        fs::create_directories((assets_ / relative).parent_path());
        // copy_file fails with an exception if the target exists, so a set can be copied only once
        // into the same folder.
        fs::copy_file(fs::path(generated_) / relative, assets_ / relative);
    }
    void copySheets(const std::string& set) const {
        for (const char* sheet : {"SolitaireSheet", "AppSpecPlist", "BackBlacks"})
            for (const char* extension : {".plist", ".png"}) copyAsset(set + "/" + sheet + extension);
    }
    std::string settingsText() const {
        std::ifstream in(settingsFile_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string generated_;
    fs::path assets_;
    std::string settingsFile_;
};

TEST_F(AssetRootCheckTest, WithoutTheSheetsTheLaunchStopsAndStoresNothing) {
    const struct {
        const char* name;
        // A lambda without captures converts to this plain pointer. It reaches the fixture through
        // a const reference, so the helpers it calls are public and const.
        void (*prepare)(const AssetRootCheckTest&);
        int width, height;
    } cases[] = {
        {"empty asset root", [](const AssetRootCheckTest&) {}, 540, 960},
        {"only the other set's sheets", [](const AssetRootCheckTest& t) { t.copySheets("sd"); }, 1080, 1920},
        {"one sheet texture missing",
         [](const AssetRootCheckTest& t) {
             t.copySheets("sd");
             fs::remove(t.assets_ / "sd" / "BackBlacks.png");
         },
         480, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that sheets copied for one case cannot satisfy the next.
        fs::remove_all(assets_);
        fs::create_directories(assets_);
        c.prepare(*this);
        const std::string before = settingsText();
        platform::LogCapture log;
        launch(c.width, c.height);
        // Half a second of frames, enough to show a message that is repeated per frame.
        step(30);
        ASSERT_NE(app::applicationObject(), nullptr);
        EXPECT_TRUE(app::applicationObject()->launchFailed());
        EXPECT_TRUE(engine::glue::launchFailed());
        EXPECT_EQ(director().getRunningScene(), nullptr);
        EXPECT_EQ(app::CardGameApp::sharedInstance(), nullptr);
        int messages = 0;
        // Each comparison adds 0 or 1, so this counts matching lines.
        for (const auto& line : log.lines()) messages += line.message.find("assets are missing") != std::string::npos;
        EXPECT_EQ(messages, 1);
        EXPECT_EQ(log.lines().size(), 1u) << "one clear message, nothing per frame";
        EXPECT_EQ(store().getString("GamePKGName"), "");
        EXPECT_EQ(store().getInt("PlayedGames"), 3);
        EXPECT_EQ(settingsText(), before);
        app::destroyApplicationObject();
        // With the application object gone and the view marked as not created, the next case
        // launches as on a first surface.
        view_.created = false;
    }
}

TEST_F(AssetRootCheckTest, WithTheSetsSheetsTheGameStarts) {
    copySheets("sd");
    // The same size as the missing-texture case above, so the complete set makes the difference.
    launch(480, 800);
    ASSERT_NE(app::applicationObject(), nullptr);
    EXPECT_FALSE(app::applicationObject()->launchFailed());
    EXPECT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(store().getString("GamePKGName"), "at.qvl.Tessaroon");
}

}  // namespace
