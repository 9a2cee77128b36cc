// The rating popup at the milestone wins, the share and like buttons and the sibling-app
// icons of the win popup, as the activity sees them.

#include <tuple>
#include <utility>

#include "PopupFixture.h"
#include "app/LocalizedString.h"
#include "engine/nodes/LabelTTF.h"
#include "platform/libc/Rand48.h"
#include "scene/ShareText.h"

namespace scenetest {
namespace {

// Brings the main scene to a won game without playing one, taps the controls drawn there, and
// compares the recorded activity calls and the scene's own state with what each case expects.
// SetUp launches the scene in the window that windowSize() names, and the helpers then build on
// one another: the rating popup is reached by tapping new game on the win popup. Tests that
// compare `activity` clear it just before their tap, so that calls made while the popups were
// being set up don't count. The two parameterised suites reuse this path, one varying the
// installed apps, the other the way of closing and the window.
class WinPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Asked in SetUp and not in a constructor, where a virtual call would not yet reach the
        // override in RatingCloseTest.
        const auto [width, height] = windowSize();
        m = launchLoaded(width, height);
        ASSERT_NE(m, nullptr);
        played = store().getInt("PlayedGames");
    }
    // The win popup as a won game leaves it, its buttons popped in.
    void showWinPopup(int allWins = 10) {
        // The win count has to be stored before gewonnenNew() runs. A failed ASSERT below only
        // leaves this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        setWins(allWins);
        m->gewonnenNew();
        stepSeconds(0.8f);
        ASSERT_NE(m->winPopup, nullptr);
    }
    // Gives null when the node found under that name is not a MenuItemSprite.
    engine::MenuItemSprite* winButton(const char* name) const {
        return dynamic_cast<engine::MenuItemSprite*>(findNamed(m->winPopup, name));
    }
    // The rating popup over the fresh deal that the win popup's new-game button starts.
    void openRatingFromWinPopup() {
        // Three is one of the win counts at which the rating popup opens; with the default of 10
        // this helper would rest on a count that no milestone test covers.
        ASSERT_NO_FATAL_FAILURE(showWinPopup(3));
        tapOn(winButton("WinPopupNewGame"));
        stepSeconds(0.6f);
        ASSERT_NE(m->ratePanel, nullptr);
    }

    virtual std::pair<int, int> windowSize() const { return {540, 960}; }

    MenuController* m = nullptr;
    int played = 0;
};

// --- sibling-app icons ---------------------------------------------------------------------------

struct IconCase {
    const char* name;
    // A pointer to member, because the case table is built before any controller exists; the test
    // resolves it with m->*c.icon once the popup is up.
    engine::MenuItemSprite* MenuController::*icon;
    std::set<std::string> installed;
    std::vector<std::string> calls;
};

class SiblingIconTest : public WinPopupTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(SiblingIconTest, StartsTheFirstInstalledAppOrOpensTheStorePage) {
    const IconCase& c = GetParam();
    // Set before the popup is built, so the answer is the same whether the scene asks at that time
    // or at the tap.
    installed = c.installed;
    ASSERT_NO_FATAL_FAILURE(showWinPopup());
    stepSeconds(3.f);  // past the icons' pulse
    activity.clear();
    tapOn(m->*c.icon);
    EXPECT_EQ(activity, c.calls);
    EXPECT_NE(m->winPopup, nullptr);
}

// The order of preference shows in the rows with several apps installed: Kelmarquin is started
// before Kelmarrow, and Vondramere before Vondralis. With none of its family installed an icon
// opens one store page, and KlondikeNoneInstalled has a Spider app present to show that another
// family's app does not count. The own-family icon makes no call either way.
const IconCase kIconCases[] = {
    {"OwnFamilySilent", &MenuController::iconFreeCell, {}, {}},
    {"OwnFamilySilentWhenInstalled", &MenuController::iconFreeCell, {"at.qvl.Tessaquill", "at.qvl.Tessaroon"}, {}},
    {"SpiderNoneInstalled", &MenuController::iconSpider, {}, {"openMarketURL at.qvl.Kelmarrow"}},
    {"SpiderBothInstalled", &MenuController::iconSpider, {"at.qvl.Kelmarrow", "at.qvl.Kelmarquin"},
     {"startApp at.qvl.Kelmarquin"}},
    {"SpiderSecondInstalled", &MenuController::iconSpider, {"at.qvl.Kelmarrow"}, {"startApp at.qvl.Kelmarrow"}},
    {"KlondikeNoneInstalled", &MenuController::iconKlondike, {"at.qvl.Kelmarrow"}, {"openMarketURL at.qvl.Vondrabel"}},
    {"KlondikeAllInstalled", &MenuController::iconKlondike, {"at.qvl.Vondrabel", "at.qvl.Vondralis", "at.qvl.Vondramere"},
     {"startApp at.qvl.Vondramere"}},
    {"KlondikeTwoInstalled", &MenuController::iconKlondike, {"at.qvl.Vondrabel", "at.qvl.Vondralis"},
     {"startApp at.qvl.Vondralis"}},
    {"PyramidNoneInstalled", &MenuController::iconSpiderette, {}, {"openMarketURL at.qvl.Ostrivane"}},
    {"PyramidFirstInstalled", &MenuController::iconSpiderette, {"at.qvl.Ostriquel"}, {"startApp at.qvl.Ostriquel"}},
};

INSTANTIATE_TEST_SUITE_P(Installed, SiblingIconTest, ::testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- sharing ---------------------------------------------------------------------------------------

TEST(ShareBodyTest, TheLinkTakesThePlaceOfTheFirstPlaceholderOnly) {
    struct Case {
        const char* body;
        const char* link;
        const char* sent;
    };
    // The second row turns "%n%s%s" with link "L" into "%nL%s": the unknown %n stays and the
    // second %s is not filled. In the third, the %s inside the link "a%sb" is not replaced in
    // turn, and "%%" is not shortened to "%".
    const Case cases[] = {
        {"Join me: %s", "https://x.example/more", "Join me: https://x.example/more"},
        {"%n%s%s", "L", "%nL%s"},
        {"%s %d %x %%", "a%sb", "a%sb %d %x %%"},
        {"no placeholder %", "L", "no placeholder %"},
        {"", "L", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(scene::shareBody(c.body, c.link), c.sent) << c.body;
}

// A hostile translation reaches the activity as plain text: no format is applied to it.
TEST_F(WinPopupTest, ShareSendsTheEditionsHeadAndBodyWithTheStoredLink) {
    writeLanguageTable("en", {{"shareHeadFre", "Head %s %n"}, {"shareBodyFre", "%n%s%s"}});
    std::vector<std::string> paths = engine::FileUtils::shared().getSearchPaths();
    // The test's folder goes to the front of the search paths, so its table is found ahead of the
    // generated one.
    paths.insert(paths.begin(), (root_ / "lan").string());
    engine::FileUtils::shared().setSearchPaths(paths);
    // The launch in SetUp may already have loaded the language table, so it is dropped after the
    // paths change and before the popup asks for its texts.
    app::LocalizedString::forgetTables();
    store().setString("LinkTarsk", "https://x.example/%s?%d");
    ASSERT_NO_FATAL_FAILURE(showWinPopup());
    activity.clear();
    tapOn(winButton("WinPopupShare"));
    // The head arrives untouched. In the body "%n%s%s" the first %s becomes the link, whose own %s
    // and %d survive, and the second %s remains at the end.
    EXPECT_EQ(activity, std::vector<std::string>{"sharePopUp Head %s %n %nhttps://x.example/%s?%d%s"});
}

TEST_F(WinPopupTest, LikeButtonOpensTheFacebookPage) {
    ASSERT_NO_FATAL_FAILURE(showWinPopup());
    activity.clear();
    tapOn(winButton("WinPopupLike"));
    EXPECT_EQ(activity, std::vector<std::string>{"gotoFacebookPage"});
}

// --- the rating popup --------------------------------------------------------------------------------

TEST_F(WinPopupTest, RatingOpensOverTheNewDealOnlyAtTheMilestones) {
    // Counts on, beside and far from the milestones: 2 and 4 surround 3, 31 comes just before 32,
    // and 200 lies between 142 and 262.
    for (int wins : {2, 3, 4, 31, 32, 82, 142, 200, 262}) {
        SCOPED_TRACE(wins);
        ASSERT_NO_FATAL_FAILURE(showWinPopup(wins));
        // Read anew in each round, since every new game raises the stored count by one.
        const int before = store().getInt("PlayedGames");
        m->pushNewGameWithoutChallenge();
        const bool milestone = wins == 3 || wins == 32 || wins == 82 || wins == 142 || wins == 262;
        EXPECT_EQ(m->ratePanel != nullptr, milestone);
        EXPECT_EQ(store().getInt("PlayedGames"), before + 1) << "no fresh deal under the popup";
        EXPECT_EQ(m->playLayer->isTouchEnabled(), !milestone);
        // Closed before the next round, which would otherwise start with the old popup still up
        // and the table's touch off.
        if (m->ratePanel) m->removeRatePopup(m);
        stepSeconds(0.3f);
    }
}

TEST_F(WinPopupTest, RatingPopupShowsTheEditionsTextsAndDeafensTheTable) {
    ASSERT_NO_FATAL_FAILURE(openRatingFromWinPopup());
    EXPECT_EQ(m->winPopup, nullptr);
    EXPECT_FALSE(m->barShown);
    EXPECT_FALSE(m->playLayer->isTouchEnabled());
    auto* head = dynamic_cast<engine::LabelTTF*>(m->ratePanel->getChildByName("RateHead"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getString(), app::LocalizedString::create("RateHeadFreecell"));
    ASSERT_NE(m->rateButton, nullptr);
    EXPECT_EQ(namedChildren(m->rateButton, "Sparkle").size(), 20u);
    EXPECT_FALSE(tablePicksCard());
    // The clock and the table's idle timer stand still while it is up.
    const int time = m->playedTime;
    // Both counters are whole numbers, so the wait is three seconds and not a few frames: a
    // counter still running would have time to change.
    const int idle = m->playLayer->idleSeconds;
    stepSeconds(3.f);
    EXPECT_EQ(m->playedTime, time);
    EXPECT_EQ(m->playLayer->idleSeconds, idle);
}

struct CloseCase {
    const char* name;
    // A function and not a fixed point, because the nodes it measures exist only once the popup is
    // open and their places depend on the window.
    std::function<engine::Vec2(MenuController*)> where;  // design point of the tap
    std::vector<std::string> calls;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

// On an ordinary window (the case's own name) and on a long upright one.
struct RatingWindow {
    // Appended to the close case's name: the empty one leaves "CloseButton" as it is, the other
    // gives "CloseButtonLong540x1140".
    const char* name;
    int width, height;
    friend void PrintTo(const RatingWindow& w, std::ostream* os) { *os << w.width << "x" << w.height; }
};

class RatingCloseTest : public WinPopupTest,
                        public ::testing::WithParamInterface<std::tuple<CloseCase, RatingWindow>> {
protected:
    std::pair<int, int> windowSize() const override {
        const RatingWindow& w = std::get<1>(GetParam());
        return {w.width, w.height};
    }
};

// Every way out leaves no node of the popup behind and gives the table its touch back.
TEST_P(RatingCloseTest, ClosesAndForgetsEveryNode) {
    const CloseCase& c = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(openRatingFromWinPopup());
    stepSeconds(1.5f);  // the deal under the popup has ended: the cards rest where they are drawn
    ASSERT_NE(m->ratePanel, nullptr);
    // The references keep the panel and the dimmer's menu alive past their removal, so that
    // getParent() can still be asked afterwards. Both must be taken before the tap, which sets
    // ratePanel and rateDimmer to null.
    const engine::RefPtr<engine::Node> panel(m->ratePanel);
    const engine::RefPtr<engine::Node> dimmerMenu(m->rateDimmer->getParent());
    activity.clear();
    // An unchanged move count and an empty selection together show that the closing tap did not
    // fall through to the cards.
    const int moves = m->moves;
    tap(c.where(m));
    EXPECT_EQ(activity, c.calls);
    EXPECT_EQ(m->ratePanel, nullptr);
    EXPECT_EQ(m->rateDimmer, nullptr);
    EXPECT_EQ(m->rateButton, nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(dimmerMenu->getParent(), nullptr);
    EXPECT_TRUE(m->playLayer->isTouchEnabled());
    EXPECT_TRUE(m->playLayer->selectionIndices().empty());
    EXPECT_EQ(m->moves, moves);
}

// Only the rate button is expected to call the activity; the other three ways close in silence.
// Design points have y upwards, so designLong - 4 lies just under the top edge.
const CloseCase kCloseCases[] = {
    {"RateButton", [](MenuController* m) { return PopupTest::centreOf(m->rateButton); },
     {"openMarketURL at.qvl.Tessaroon"}},
    {"CloseButton", [](MenuController* m) { return PopupTest::centreOf(PopupTest::findNamed(m->ratePanel, "RateClose")); },
     {}},
    {"DimmerOverTheCards",
     [](MenuController* m) {
         // The top card of column 1 is chosen because a tap leaking through the dimmer would hit
         // something there that can be picked up.
         const game::CardSprite* card = m->playLayer->cardSprite(m->playLayer->table().topIndex(1));
         return card->getParent()->convertToWorldSpace(card->getPosition());
     },
     {}},
    {"DimmerAtTheTop", [](MenuController* m) { return engine::Vec2(m->designShort * 0.5f, m->designLong - 4.f); }, {}},
};

// Four ways out times two windows make eight tests.
INSTANTIATE_TEST_SUITE_P(Ways, RatingCloseTest,
                         ::testing::Combine(::testing::ValuesIn(kCloseCases),
                                            ::testing::Values(RatingWindow{"", 540, 960},
                                                              RatingWindow{"Long540x1140", 540, 1140})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(WinPopupTest, RateButtonSparklesStayInTheMiddleOfTheButtonForEverySeed) {
    for (long seed = 0; seed < 100; ++seed) {
        // Seeding right before openRating() ties the sparkles' places to the seed, so a failure
        // can be repeated from the number in its message.
        platform::srand48Compat(seed);
        m->openRating();
        const engine::Size size = m->rateButton->getContentSize();
        for (const engine::Node* sparkle : namedChildren(m->rateButton, "Sparkle")) {
            const engine::Vec2 p = sparkle->getPosition();
            // Positions are in the button's own coordinates, and the upper bound is exclusive: for
            // a width of 200, x may run from 20 up to but not including 180.
            ASSERT_TRUE(p.x >= 0.1f * size.width && p.x < 0.9f * size.width && p.y >= 0.1f * size.height &&
                        p.y < 0.9f * size.height)
                << "seed " << seed << " at " << p.x << "," << p.y;
        }
        // Removed in each round, so the next openRating() starts without a popup and its sparkles
        // are the only ones checked.
        m->removeRatePopup(m);
    }
}

}  // namespace
}  // namespace scenetest
