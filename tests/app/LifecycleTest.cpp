// Background and foreground: the frame loop and the audio kit stop and restart, the local
// notification is scheduled by the activity's package and cancelled at its start, and the
// main scene's clock is saved.

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/CardGameApp.h"
#include "app/LocalNotification.h"
#include "app/NativeHookWiring.h"
#include "platform/jni/HostHandlers.h"
#include "scene/MenuController.h"
#include "tests/app/AppFixture.h"

namespace {

using app::CardGameApp;
using apptest::AppTest;
using platform::jni::HostArg;

// Stands in for the activity: answers isPKGID for one package and records the calls.
class FakeActivity {
public:
    // Each handler captures this object, so the fake has to stay in place while they are
    // registered.
    explicit FakeActivity(std::string packageId) : packageId_(std::move(packageId)) {
        platform::jni::setHostHandler("isPKGID", [this](std::span<const HostArg> args) {
            asked.push_back(std::get<std::string>(args[0]));
            // Only the one package id gets true. The question is recorded first, so asked holds
            // refused ids as well, in the order they came.
            return asked.back() == packageId_;
        });
        for (const char* method : {"showLocalNotification", "cancelLocalNotification"}) {
            platform::jni::setHostHandler(method, [this, method](std::span<const HostArg> args) {
                calls.push_back({method, std::vector<HostArg>(args.begin(), args.end())});
                return false;
            });
        }
    }
    // Clears the three handlers before the members go; a handler left behind would write into the
    // vectors of a destroyed object.
    ~FakeActivity() {
        for (const char* method : {"isPKGID", "showLocalNotification", "cancelLocalNotification"})
            platform::jni::setHostHandler(method, nullptr);
    }

    struct Call {
        std::string method;
        std::vector<HostArg> args;
    };
    std::vector<std::string> asked;
    std::vector<Call> calls;

private:
    std::string packageId_;
};

// A launched application with an English table holding one text per edition, so a test can tell
// from the text which package was matched.
class LifecycleTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        launch();
        writeLanguageTable("en", {{"localTxt", "spider text"}, {"localTxtSpi", "pyramid text"},
                                  {"localTxtKlo", "klondike text"}, {"localTxtFre", "freecell text"}});
        searchFixtureTables();
        // Has to follow launch(), which writes the device language into "lanfile" and would
        // replace a value stored earlier.
        store().setString("lanfile", "en");
    }
    CardGameApp& application() { return *CardGameApp::sharedInstance(); }
};

struct PackageCase {
    const char* packageId;
    const char* text;  // null: nothing scheduled
};

class NotificationByPackageTest : public LifecycleTest, public ::testing::WithParamInterface<PackageCase> {};

// The parameter's package is the only one the fake confirms; going to the background must then
// make exactly one scheduling call with that edition's text, or none for a package outside the
// table.
TEST_P(NotificationByPackageTest, BackgroundSchedulesTheTextOfTheActivitysPackage) {
    FakeActivity activity(GetParam().packageId);
    application().onEnterBackground();
    if (!GetParam().text) {
        EXPECT_TRUE(activity.calls.empty());
        return;
    }
    ASSERT_EQ(activity.calls.size(), 1u);
    EXPECT_EQ(activity.calls[0].method, "showLocalNotification");
    // HostArg is a variant, and two variants are equal only when they hold the same type, so the
    // text is wrapped in std::string to match.
    EXPECT_EQ(activity.calls[0].args, (std::vector<HostArg>{std::string(GetParam().text), 85200, 1}));
}

INSTANTIATE_TEST_SUITE_P(Packages, NotificationByPackageTest,
                         ::testing::Values(PackageCase{"at.qvl.Kelmarrow", "spider text"},
                                           PackageCase{"at.qvl.Ostrivane", "pyramid text"},
                                           PackageCase{"at.qvl.Vondrabel", "klondike text"},
                                           PackageCase{"at.qvl.Tessaroon", "freecell text"},
                                           PackageCase{"at.qvl.Tessaquill", nullptr}));

// The third id is confirmed, so the search ends there and at.qvl.Tessaroon is not asked.
TEST_F(LifecycleTest, PackagesAreAskedInTableOrderUntilOneAnswers) {
    FakeActivity activity("at.qvl.Vondrabel");
    application().onEnterBackground();
    EXPECT_EQ(activity.asked, (std::vector<std::string>{"at.qvl.Kelmarrow", "at.qvl.Ostrivane", "at.qvl.Vondrabel"}));
}

// Emptying the search paths and dropping the kept tables leaves the lookup nothing to read; the
// notification still goes out, with "-" as its text.
TEST_F(LifecycleTest, MissingTableSchedulesADash) {
    engine::FileUtils::shared().setSearchPaths({});
    app::LocalizedString::forgetTables();
    FakeActivity activity("at.qvl.Tessaroon");
    application().onEnterBackground();
    ASSERT_EQ(activity.calls.size(), 1u);
    EXPECT_EQ(activity.calls[0].args[0], HostArg(std::string("-")));
}

// asked stays empty too: with the setting off, neither path gets as far as asking the activity for
// its package.
TEST_F(LifecycleTest, NotificationsOffScheduleAndCancelNothing) {
    store().setBool("SettingLocalNoti", false);
    FakeActivity activity("at.qvl.Tessaroon");
    application().onEnterBackground();
    CardGameApp::realNativeEnterForeground();
    EXPECT_TRUE(activity.calls.empty());
    EXPECT_TRUE(activity.asked.empty());
}

TEST_F(LifecycleTest, ActivityStartCancelsNotificationOne) {
    FakeActivity activity("at.qvl.Tessaroon");
    app::installNativeHooks();
    app::NativeHooks::shared().enterForeground();  // what "nativeOnStart" runs
    ASSERT_EQ(activity.calls.size(), 1u);
    EXPECT_EQ(activity.calls[0].method, "cancelLocalNotification");
    // The 1 is the same number the scheduling call passes last, which ties the cancel to that
    // notification.
    EXPECT_EQ(activity.calls[0].args, (std::vector<HostArg>{std::string("aha"), 1}));
}

// Built on AppTest, not LifecycleTest, so nothing is launched and the static entry has to work
// without an instance; the setting is stored by hand.
TEST_F(AppTest, ActivityStartBeforeTheApplicationObjectExists) {
    store().setBool("SettingLocalNoti", true);
    FakeActivity activity("at.qvl.Tessaroon");
    ASSERT_EQ(CardGameApp::sharedInstance(), nullptr);
    CardGameApp::realNativeEnterForeground();
    EXPECT_EQ(activity.calls.size(), 1u);
}

TEST_F(LifecycleTest, BackgroundStopsTheLoopAndSavesTheClockForegroundRestarts) {
    scene::MenuController* menu = scene::MenuController::sharedInstance();
    menu->playedTime = 75;
    menu->totalTime = 4000;
    // Starts from false so that the true seen after the background call can only come from that
    // call.
    store().setBool("noautorot", false);

    application().onEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(store().getBool("RealNoRotStart"));
    EXPECT_TRUE(store().getBool("noautorot"));
    EXPECT_EQ(store().getInt("lastTime"), 75);
    EXPECT_EQ(store().getInt("totalTime"), 4000);

    application().onEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(store().getBool("noautorot"));
    EXPECT_TRUE(store().getBool("RealNoRotStart"));
}

// The main scene goes with the running scene, so there is no clock to save; 11 and 22 must survive
// rather than be overwritten.
TEST_F(LifecycleTest, BackgroundWithoutMainSceneLeavesTheClockKeys) {
    dropRunningScene();
    store().setInt("lastTime", 11);
    store().setInt("totalTime", 22);
    application().onEnterBackground();
    EXPECT_EQ(store().getInt("lastTime"), 11);
    EXPECT_EQ(store().getInt("totalTime"), 22);
}

TEST_F(LifecycleTest, NotificationTextAndTitleByStoredPackage) {
    // What "nativeGetNotiText" and "nativeGetNotiTitle" answer for "GamePKGName".
    app::installNativeHooks();
    struct Case { const char* packageId; const char* text; const char* title; };
    for (const Case& c : {Case{"at.qvl.Kelmarrow", "spider text", "Spider Solitaire"},
                          {"at.qvl.Ostrivane", "pyramid text", "Pyramid Solitaire"},
                          {"at.qvl.Vondrabel", "klondike text", "Solitaire"},
                          {"at.qvl.Tessaroon", "freecell text", "Freecell"}}) {
        const app::NotificationEdition* row = app::notificationEditionOf(c.packageId);
        ASSERT_NE(row, nullptr) << c.packageId;
        EXPECT_EQ(app::NativeHooks::shared().localizedText(row->textKey), c.text);
        EXPECT_STREQ(row->title, c.title);
    }
    // An empty or unknown id gives null, so a caller has to check before reading the row.
    EXPECT_EQ(app::notificationEditionOf(""), nullptr);
    EXPECT_EQ(app::notificationEditionOf("at.qvl.Tessaquill"), nullptr);
}

}  // namespace
