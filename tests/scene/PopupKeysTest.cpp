// The back key over each popup, the rating prompt over the welcome popup, the tip popup's
// own behaviour, and the press tint of every popup button.

#include <tuple>

#include "PopupFixture.h"
#include "app/LocalizedString.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "platform/libc/Rand48.h"

namespace scenetest {
namespace {

// --- the back key ---------------------------------------------------------------------------------

struct BackCase {
    const char* name;
    bool fresh;                                   // a first launch: the welcome popup is up
    // Runs after the launch and before the half second of stepping, and brings up the popup the
    // key is meant to close.
    std::function<void(MenuController*)> arrange;
    bool panelAfter;                              // the first-start or tip popup is still up
    bool tutorialAfter;
    // The string expected under "firstAd" after the press: "test" where no first-start popup is
    // left, and "" where the chooser is still up under the tutorial.
    const char* firstAdAfter;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

// The window the app runs in; the default one keeps the case's own name.
struct BackWindow {
    const char* name;
    int width, height;
    friend void PrintTo(const BackWindow& w, std::ostream* os) { *os << w.width << "x" << w.height; }
};

// Each parameter is a tuple of one popup case and one window, so the six cases over two windows
// give twelve tests.
class PopupBackKeyTest : public PopupTest, public ::testing::WithParamInterface<std::tuple<BackCase, BackWindow>> {};

TEST_P(PopupBackKeyTest, ClosesTheTopmostPopupOnlyAndNeverTheApp) {
    const auto& [c, window] = GetParam();
    MenuController* m = c.fresh ? launchFresh(window.width, window.height) : launchLoaded(window.width, window.height);
    ASSERT_NE(m, nullptr);
    // Read before the popup is arranged, so a game counted by opening the popup or by the key
    // itself shows up in the comparison below.
    const int played = store().getInt("PlayedGames");
    c.arrange(m);
    stepSeconds(0.5f);
    // Drops the calls recorded while launching and arranging. What is in the list afterwards can
    // only come from the key press.
    activity.clear();
    back();
    EXPECT_EQ(m->popupPanel != nullptr, c.panelAfter);
    EXPECT_EQ(m->ratePanel, nullptr);
    EXPECT_EQ(screens::Tutorial::sharedInstance() != nullptr, c.tutorialAfter);
    EXPECT_EQ(store().getString("firstAd"), c.firstAdAfter);
    EXPECT_EQ(activity, std::vector<std::string>{}) << "the back key reached the activity";
    EXPECT_EQ(store().getInt("PlayedGames"), played);
    ASSERT_NE(settings::Settings::sharedInstance(), nullptr);
    EXPECT_FALSE(settings::Settings::sharedInstance()->isOpen());
    // A popup keeps the table's touch off, so touch and the cleared members are checked only once
    // nothing is up. The rating panel is tested again because the EXPECT above lets the test run
    // on after a failure.
    if (!c.panelAfter && !m->ratePanel) {
        EXPECT_TRUE(m->playLayer->isTouchEnabled());
        EXPECT_EQ(m->firstStartHeadLabel, nullptr);
        EXPECT_EQ(m->popupOkButton, nullptr);
        EXPECT_EQ(m->tipPopupOpen, 0);
    }
    // With nothing left up, a second press ends the app.
    if (!c.panelAfter) {
        // Skipped where the chooser remains, as the next press would belong to it. The whole list
        // is compared, so a second closeApp or any other recorded call also fails.
        back();
        EXPECT_EQ(activity, std::vector<std::string>{"closeApp"});
    }
}

const BackCase kBackCases[] = {
    {"IntroPage", true, [](MenuController*) {}, false, false, "test"},
    {"Chooser", true, [](MenuController* m) { m->removeFirstStartPopup(m); }, false, false, "test"},
    {"TutorialOverChooser", true,
     [](MenuController* m) {
         // On the intro page this call does not end the first start but moves on to the chooser.
         // pushHelp then opens the tutorial over it, so the single back press has two layers to
         // choose from and must take the upper one.
         m->removeFirstStartPopup(m);
         m->pushHelp(m);
     },
     true, false, ""},
    {"RatingPopup", false, [](MenuController* m) { m->openRating(); }, false, false, "test"},
    // The prompt closes the open settings quietly; the back key then closes the prompt.
    {"RatingPopupOverTheSettings", false,
     [](MenuController* m) {
         // One press has to be enough here: if the prompt left the settings open, the isOpen check
         // would fail after the key had closed only the prompt.
         m->pushSettings(nullptr);
         m->openRating();
     },
     false, false, "test"},
    {"TipPopup", false, [](MenuController* m) { m->didYouKnowPopup(); }, false, false, "test"},
};

INSTANTIATE_TEST_SUITE_P(Popups, PopupBackKeyTest,
                         ::testing::Combine(::testing::ValuesIn(kBackCases),
                                            ::testing::Values(BackWindow{"", 540, 960},
                                                              BackWindow{"Long540x1140", 540, 1140})),
                         [](const auto& info) {
                             // Joins the two names: "IntroPage" with the empty window name stays
                             // "IntroPage", and with the tall window becomes
                             // "IntroPageLong540x1140". The joined names must be unique within the
                             // suite.
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(PopupTest, TheTutorialClosedByTheBackKeyHandsTheChooserBack) {
    MenuController* m = launchFresh();
    m->removeFirstStartPopup(m);
    m->pushHelp(m);
    // The chooser's buttons are off while the tutorial is up. Checking that first gives the later
    // isEnabled checks their meaning: closing the tutorial must have switched them on again
    // through backFromTutorialPopUp.
    ASSERT_FALSE(m->popupOkButton->isEnabled());
    back();
    ASSERT_NE(m->popupOkButton, nullptr) << "the back key closed the chooser under the tutorial";
    EXPECT_TRUE(m->popupOkButton->isEnabled());
    EXPECT_TRUE(m->firstStartHelpButton->isEnabled());
    EXPECT_EQ(m->firstStartStage, 1);
}

// --- the rating prompt over the welcome popup -------------------------------------------------------

TEST_F(PopupTest, TheRatingPromptClosesTheIntroPageCompletely) {
    MenuController* m = launchFresh();
    ASSERT_EQ(m->firstStartStage, 0);
    // Called while the welcome popup is still at stage 0. The popup must go away as if finished,
    // with "firstAd" stored, and not wait beneath the prompt.
    m->openRating();
    EXPECT_EQ(m->popupPanel, nullptr);
    EXPECT_EQ(m->firstStartHeadLabel, nullptr);
    EXPECT_EQ(store().getString("firstAd"), "test");
    ASSERT_NE(m->ratePanel, nullptr);
    EXPECT_FALSE(m->barShown);
    EXPECT_FALSE(m->playLayer->isTouchEnabled()) << "closing the welcome popup gave the table its touch under the rating";
}

// --- the tip popup -------------------------------------------------------------------------------------

class TipPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The base SetUp comes first so that the recording handlers and the tutorial factory are
        // in place before the scene loads. A fatal failure here keeps the test body from running.
        m = launchLoaded();
        ASSERT_NE(m, nullptr);
    }
    MenuController* m = nullptr;
};

// Remainders 0, 1, 2 and 4 of the draw show their own tip; 3 shows tip 1.
TEST_F(TipPopupTest, TheDrawPicksTheTipAndRemainderThreeRepeatsTipOne) {
    struct Shown {
        const char* text;
        float iconScale;
    };
    // Indexed by the remainder, so the order matters: entry 3 is equal to entry 1 because
    // remainder 3 falls back to tip 1. Three tips share the text "DidYou_4", which is why the
    // icon's scale is compared too.
    const Shown byRemainder[] = {
        {"DidYou_4", 1.f}, {"DidYou_4", 0.85f}, {"DidYou_2", 1.f}, {"DidYou_4", 0.85f}, {"DidYou_4", 0.53f}};
    int seen[5] = {};
    for (long seed = 0; seed < 40; ++seed) {
        // A private generator with the same seed foretells the popup's draw. This holds only while
        // the popup's choice is the first number drawn after srand48Compat; an extra draw before
        // it would shift the expected tip.
        platform::Rand48 copy(seed);
        const long remainder = copy.next() % 5;
        ++seen[remainder];
        platform::srand48Compat(seed);
        m->didYouKnowPopup();
        ASSERT_NE(m->popupPanel, nullptr);
        EXPECT_EQ(labelText(m->popupBodyLabel), app::LocalizedString::create(byRemainder[remainder].text)) << seed;
        const engine::Node* icon = m->popupPanel->getChildByName("TipIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->getScaleX(), byRemainder[remainder].iconScale) << "seed " << seed;
        // Needed before the next seed: a request made while a popup is up is ignored, so the old
        // tip would be compared with the new remainder.
        m->removeDidYouKnow(m);
    }
    // Without this, a remainder that none of the 40 seeds produced would leave its table entry
    // untested and the test would still pass.
    for (int r = 0; r < 5; ++r) EXPECT_GT(seen[r], 0) << "no seed gave remainder " << r;
}

TEST_F(TipPopupTest, CheckboxFlipsTheSettingAndItsImage) {
    store().setBool("doNotAgain", false);
    m->didYouKnowPopup();
    stepSeconds(0.5f);
    auto& frames = engine::SpriteFrameCache::shared();
    // Fetches the image anew on each call, so it works whether a tap swaps the image node or
    // changes its frame. An image that is not a Sprite counts as not showing the frame.
    auto shows = [&](const char* frame) {
        auto* image = dynamic_cast<engine::Sprite*>(m->tipCheckbox->getNormalImage());
        return image && image->isFrameDisplayed(frames.getSpriteFrameByName(frame));
    };
    ASSERT_TRUE(shows("donotAgainDisabled.png"));
    tapOn(m->tipCheckbox);
    EXPECT_TRUE(store().getBool("doNotAgain"));
    EXPECT_TRUE(shows("donotAgainEnabled.png"));
    ASSERT_NE(m->popupPanel, nullptr) << "the checkbox closed the popup";
    tapOn(m->tipCheckbox);
    EXPECT_FALSE(store().getBool("doNotAgain"));
    EXPECT_TRUE(shows("donotAgainDisabled.png"));
}

struct TipCloseCase {
    const char* name;
    // Called only after the popup is open, since the button's position does not exist before that.
    // The result goes straight to tap.
    std::function<engine::Vec2(MenuController*)> where;
};

class TipCloseTest : public TipPopupTest, public ::testing::WithParamInterface<TipCloseCase> {};

TEST_P(TipCloseTest, ClosesAndForgetsEveryNode) {
    m->didYouKnowPopup();
    stepSeconds(0.5f);
    ASSERT_FALSE(m->playLayer->isTouchEnabled());
    // The references keep the three nodes alive after the popup drops them, so asking for their
    // parent below reads a live object. A null parent then shows that each was really detached,
    // not just forgotten by the controller.
    const engine::RefPtr<engine::Node> panel(m->popupPanel);
    const engine::RefPtr<engine::Node> okButton(m->popupOkButton);
    const engine::RefPtr<engine::Node> dimmerMenu(m->popupDimmer->getParent());
    tap(GetParam().where(m));
    EXPECT_EQ(m->popupPanel, nullptr);
    EXPECT_EQ(m->tipPopupOpen, 0);
    for (const engine::Node* node : {panel.get(), okButton.get(), dimmerMenu.get()}) EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(m->firstStartHeadLabel, nullptr);
    EXPECT_EQ(m->popupBodyLabel, nullptr);
    EXPECT_EQ(m->popupOkButton, nullptr);
    EXPECT_EQ(m->tipCheckbox, nullptr);
    EXPECT_EQ(m->popupDimmer, nullptr);
    EXPECT_TRUE(m->playLayer->isTouchEnabled());
    EXPECT_FALSE(m->barShown) << "the bar stays away after a tip";
}

// The dimmer case taps midway across and 4 units inside the designLong edge. It tests the dimmer
// only as long as the panel does not reach that point.
INSTANTIATE_TEST_SUITE_P(
    Ways, TipCloseTest,
    ::testing::Values(TipCloseCase{"OkButton", [](MenuController* m) { return PopupTest::centreOf(m->popupOkButton); }},
                      TipCloseCase{"Dimmer",
                                   [](MenuController* m) { return engine::Vec2(m->designShort * 0.5f, m->designLong - 4.f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TipPopupTest, ASecondRequestWhileAPopupIsUpIsIgnored) {
    m->didYouKnowPopup();
    engine::Node* panel = m->popupPanel;
    // The child count catches nodes that a second request might add beside the panel while the
    // panel pointer itself stays the same.
    const std::size_t children = m->getChildrenCount();
    m->didYouKnowPopup();
    EXPECT_EQ(m->popupPanel, panel);
    EXPECT_EQ(m->getChildrenCount(), children);
}

// After a win the next deal shows a tip in the Klondike editions only, and not at a rating
// milestone or once the player has switched tips off.
TEST_F(TipPopupTest, ShownAfterAWinOnlyInTheKlondikeEditions) {
    struct Case {
        const char* bundle;
        bool doNotAgain;
        int allWins;
        bool tip, rating;
    };
    // Ten wins is no rating milestone, so the first three rows turn on the edition and the switch
    // alone. Three wins is one, and there the rating takes the tip's place even though tips are
    // allowed.
    const Case cases[] = {
        {"at.qvl.Tessaroon", false, 10, false, false}, {"at.qvl.Vondrabel", false, 10, true, false},
        {"at.qvl.Vondramere", true, 10, false, false}, {"at.qvl.Vondralis", false, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        m->bundleId = c.bundle;
        store().setBool("doNotAgain", c.doNotAgain);
        // Moves the check value by the same amount as the wins. With AllWins 2 and AllWinsCheck 7
        // the difference is 5, so setting 10 wins stores a check of 15.
        setWins(c.allWins);
        // The win has to come before the new deal, because the deal that follows a win is the one
        // that may bring up a popup.
        m->gewonnenNew();
        stepSeconds(0.5f);
        m->pushNewGameWithoutChallenge();
        EXPECT_EQ(m->tipPopupOpen != 0, c.tip);
        EXPECT_EQ(m->ratePanel != nullptr, c.rating);
        EXPECT_EQ(m->playLayer->isTouchEnabled(), !(c.tip || c.rating));
        // All rows share one controller, so a popup left up would block the next row's tip and
        // keep the table's touch off.
        if (m->tipPopupOpen) m->removeDidYouKnow(m);
        if (m->ratePanel) m->removeRatePopup(m);
        stepSeconds(0.3f);
    }
}

// --- press tint -----------------------------------------------------------------------------------------

struct TintCase {
    const char* name;
    bool fresh;
    std::function<engine::MenuItemSprite*(MenuController*)> open;  // shows the popup, gives the button
};

class PopupPressTintTest : public PopupTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(PopupPressTintTest, TheButtonDarkensWhilePressed) {
    const TintCase& c = GetParam();
    MenuController* m = c.fresh ? launchFresh() : launchLoaded();
    ASSERT_NE(m, nullptr);
    // The button is taken as soon as the popup opens, and the 1.5 seconds that follow let it
    // settle. The white check after them makes sure that the darker colour comes from the press.
    engine::MenuItemSprite* button = c.open(m);
    ASSERT_NE(button, nullptr);
    stepSeconds(1.5f);
    const engine::RefPtr<engine::MenuItemSprite> keep(button);
    ASSERT_EQ(imageColour(button), (engine::Color3B{255, 255, 255}));
    press(button);
    EXPECT_EQ(imageColour(button), (engine::Color3B{200, 200, 200}));
    // Lifting away from the button ends the press without activating it, so the popup stays up and
    // the tint can be seen to return to white.
    slideOffAndLift();
    EXPECT_EQ(imageColour(button), (engine::Color3B{255, 255, 255}));
}

// Needs a fresh launch with the intro page up. The member is read after the switch, so it is the
// chooser's OK button that is returned.
engine::MenuItemSprite* chooser(MenuController* m) {
    m->removeFirstStartPopup(m);
    return m->popupOkButton;
}

// The preview menus hang below the chooser's OK button and are found by name, for example
// "backgroundPreviewButtonMenu6" for face 6. A missing menu or an item of another type gives null,
// which the test reports before pressing.
engine::MenuItemSprite* previewItem(MenuController* m, int face) {
    chooser(m);
    auto* menu = m->popupOkButton->getChildByName("backgroundPreviewButtonMenu" + std::to_string(face));
    return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[0]) : nullptr;
}

// The comma in these lambdas opens the popup first and reads the member second, an order the
// language guarantees. The close button of the rating is searched for by name below the panel.
const TintCase kTintCases[] = {
    {"IntroOk", true, [](MenuController* m) { return m->popupOkButton; }},
    {"ChooserOk", true, chooser},
    {"ChooserHelp", true, [](MenuController* m) { return chooser(m), m->firstStartHelpButton; }},
    {"PreviewOne", true, [](MenuController* m) { return previewItem(m, 1); }},
    {"PreviewSix", true, [](MenuController* m) { return previewItem(m, 6); }},
    {"RateButton", false, [](MenuController* m) { return m->openRating(), m->rateButton; }},
    {"RateClose", false,
     [](MenuController* m) {
         m->openRating();
         return dynamic_cast<engine::MenuItemSprite*>(PopupTest::findNamed(m->ratePanel, "RateClose"));
     }},
    {"TipOk", false, [](MenuController* m) { return m->didYouKnowPopup(), m->popupOkButton; }},
    {"TipCheckbox", false, [](MenuController* m) { return m->didYouKnowPopup(), m->tipCheckbox; }},
};

INSTANTIATE_TEST_SUITE_P(Buttons, PopupPressTintTest, ::testing::ValuesIn(kTintCases),
                         [](const auto& info) { return std::string(info.param.name); });


// --- the dimmers ------------------------------------------------------------------------------------------

struct DimmerCase {
    const char* name;
    int width, height;
    // Not tied to the window's shape: the table has upright and wide windows with either answer,
    // so the dimmers must cover the screen whatever the activity says.
    bool orientationAnswer;  // what the activity's getCurrentOrientation answers
};

class PopupDimmerTest : public PopupTest, public ::testing::WithParamInterface<DimmerCase> {
protected:
    // The dimmer's drawn rectangle contains the whole screen.
    static void expectCoversTheScreen(const engine::Node* dimmer) {
        // A failed ASSERT leaves only this helper, so the test goes on to the other popups. The
        // SCOPED_TRACE at the call tells which dimmer was missing.
        ASSERT_NE(dimmer, nullptr);
        const engine::Size size = dimmer->getContentSize();
        const engine::Vec2 a = dimmer->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const engine::Vec2 b = dimmer->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Size screen = director().getWinSize();
        // Two opposite corners are enough, and taking their minimum and maximum makes the check
        // independent of which one lands lower or further left. On a 540 by 960 screen, corners at
        // (550, -10) and (-10, 970) pass, while a right edge at 539 fails.
        EXPECT_LE(std::min(a.x, b.x), 0.f);
        EXPECT_LE(std::min(a.y, b.y), 0.f);
        EXPECT_GE(std::max(a.x, b.x), screen.width);
        EXPECT_GE(std::max(a.y, b.y), screen.height);
    }
};

TEST_P(PopupDimmerTest, EveryPopupsDimmerCoversTheScreen) {
    const DimmerCase& c = GetParam();
    // Installed before the launch so that the scene already gets this answer while it loads.
    platform::jni::setHostHandler("getCurrentOrientation",
                                  [&c](std::span<const platform::jni::HostArg>) { return c.orientationAnswer; });
    MenuController* m = launchFresh(c.width, c.height);
    ASSERT_NE(m->popupPanel, nullptr);
    stepSeconds(1.f);
    {
        SCOPED_TRACE("first start");
        expectCoversTheScreen(m->popupDimmer);
    }
    // The order of the three popups matters. The rating closes the first-start popup, and it must
    // itself be removed before the tip is requested. Since popupDimmer serves both the first start
    // and the tip, it is measured once for each.
    m->openRating();
    stepSeconds(1.f);
    {
        SCOPED_TRACE("rating");
        expectCoversTheScreen(m->rateDimmer);
    }
    m->removeRatePopup(m);
    m->didYouKnowPopup();
    stepSeconds(1.f);
    {
        SCOPED_TRACE("tip");
        expectCoversTheScreen(m->popupDimmer);
    }
    // PopupTest::TearDown clears only the methods listed in kRecorded, and this one is not among
    // them, so it is taken out here.
    platform::jni::setHostHandler("getCurrentOrientation", nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupDimmerTest,
                         ::testing::Values(DimmerCase{"Sd480x800", 480, 800, false}, DimmerCase{"Sd800x480", 800, 480, false},
                                           DimmerCase{"Hd540x960", 540, 960, false}, DimmerCase{"Hd960x540", 960, 540, true},
                                           DimmerCase{"Hd1080x1920Upright", 1080, 1920, true},
                                           DimmerCase{"Long1440x3200", 1440, 3200, false},
                                           DimmerCase{"Long3200x1440", 3200, 1440, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace scenetest
