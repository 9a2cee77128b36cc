// The settings frame: opening and closing with the main scene's input, the new-game rules
// of the close, the closes on a closed frame, the sub-page close and the mode change from
// the win popup.

#include <functional>
#include <string>
#include <vector>

#include "app/LocalizedString.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using settings::SettingsScrollView;

// The three flags asserted or read before the open give the later checks their meaning: the play
// layer's touch and hideButton are known to be on first, so finding them off shows that the open
// switched them off.
TEST_F(SettingsTest, TheBarButtonOpensTheFrameAndItsCloseButtonPutsTheInputBack) {
    launchWith();
    // Kept as found rather than assumed on, since the close has to bring back this value whichever
    // it is.
    const bool menuTouch = menu()->isTouchEnabled();
    ASSERT_TRUE(play()->isTouchEnabled());
    ASSERT_TRUE(menu()->hideButton->isEnabled());
    openFromBar();
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_TRUE(page()->isVisible());
    EXPECT_FALSE(menu()->isTouchEnabled());
    EXPECT_FALSE(menu()->hideButton->isEnabled());
    EXPECT_FALSE(play()->isTouchEnabled());
    EXPECT_FALSE(play()->inputEnabled);

    // A real tap through the dispatcher; the 0.3 s lets the fade end before visibility is checked.
    tapOn(frame()->closeButton);
    stepSeconds(0.3f);
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(menu()->isTouchEnabled(), menuTouch);
    EXPECT_TRUE(menu()->hideButton->isEnabled());
    EXPECT_TRUE(play()->isTouchEnabled());
    EXPECT_TRUE(play()->inputEnabled);
    EXPECT_TRUE(questions().empty()) << "nothing changed: no question";
}

// The state is set directly, without a picker page, and isOpen is read with no step in between:
// the refusal and the close both take effect within the call itself.
TEST_F(SettingsTest, TheBackdropClosesOnlyOnTheMainPage) {
    launchWith();
    openFromBar();
    frame()->setState(2);
    frame()->pushCloseSettingsBig(nullptr);
    EXPECT_TRUE(frame()->isOpen());
    frame()->setState(0);
    frame()->pushCloseSettingsBig(nullptr);
    EXPECT_FALSE(frame()->isOpen());
}

// What the close asks the activity after the changes made while the frame was open.
struct CloseCase {
    const char* name;
    // Run on the page between the open and the tap on the close button.
    std::function<void(SettingsScrollView*)> change;
    bool asks;
    // Found by GoogleTest through the argument's type; without it a failing case would be printed
    // as raw bytes.
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

// Adds only the parameter interface, because SettingsTest already brings the test base class and
// TestWithParam would bring a second one.
class SettingsCloseTest : public SettingsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingsCloseTest, AsksForANewGameOnlyAfterAFreeCellOrVariantChange) {
    const CloseCase& c = GetParam();
    // A fixed start for every case: pushcardsFour returns to it, while pushcardsTwo and
    // pushGameModeTwo leave it.
    launchWith({{"SettingSuits", 4}, {"GameMode", 1}});
    openFromBar();
    c.change(page());
    tapOn(frame()->closeButton);
    stepSeconds(0.3f);
    EXPECT_FALSE(frame()->isOpen());
    if (c.asks) {
        // The fixture records arguments as text, so the int 1 reads "1". The whole list is
        // compared, so a reversed order or an extra call fails too; orientation calls are already
        // filtered out by questions().
        const std::vector<ActivityCall> expected = {
            {"setNewGame", {"1"}},
            {"showDialog",
             {app::LocalizedString::create("AlertHeadSettings"), app::LocalizedString::create("AlertBodySettings"),
              app::LocalizedString::create("AlertYes"), app::LocalizedString::create("AlertNo")}}};
        EXPECT_EQ(questions(), expected);
    } else {
        EXPECT_TRUE(questions().empty());
    }
}

// What counts is the value at the close against the one at the open, not the presses in between: 4
// to 2 to 4 asks nothing, 4 to 2 asks.
INSTANTIATE_TEST_SUITE_P(
    Changes, SettingsCloseTest,
    ::testing::Values(
        CloseCase{"OnlyToggles", [](SettingsScrollView* p) { p->pushSound(nullptr); p->pushAutoHint(nullptr); }, false},
        CloseCase{"FourToTwoAndBack",
                  [](SettingsScrollView* p) { p->pushcardsTwo(nullptr); p->pushcardsFour(nullptr); }, false},
        CloseCase{"FourToTwo", [](SettingsScrollView* p) { p->pushcardsTwo(nullptr); }, true},
        CloseCase{"EasyVariant", [](SettingsScrollView* p) { p->pushGameModeTwo(nullptr); }, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Every close entry on a closed frame leaves the bar and the input as they are.
struct ClosedCase {
    const char* name;
    // Takes no frame and looks it up when run, because the cases are built at registration, before
    // any launch has made a scene.
    std::function<void()> close;
    friend void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsClosedTest : public SettingsTest, public ::testing::WithParamInterface<ClosedCase> {};

// hideButton is flipped to the opposite of its launch state, so a close that wrongly put the input
// back would show as a change. The wait also catches effects that come only after the call.
TEST_P(SettingsClosedTest, ChangesNothing) {
    launchWith();
    ASSERT_TRUE(menu()->barShown) << "the end of loading left the bar shown";
    const bool hide = menu()->hideButton->isEnabled();
    menu()->hideButton->setEnabled(!hide);  // as under another screen
    GetParam().close();
    stepSeconds(0.5f);
    EXPECT_TRUE(menu()->barShown);
    EXPECT_EQ(menu()->hideButton->isEnabled(), !hide);
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_TRUE(questions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SettingsClosedTest,
    ::testing::Values(ClosedCase{"pushCloseSettings", [] { SettingsTest::frame()->pushCloseSettings(nullptr); }},
                      ClosedCase{"pushCloseSettingsFast", [] { SettingsTest::frame()->pushCloseSettingsFast(nullptr); }},
                      ClosedCase{"pushCloseFast", [] { SettingsTest::frame()->pushCloseFast(); }},
                      ClosedCase{"showSettingsFalse", [] { SettingsTest::frame()->showSettings(false); }}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

// The bar is read after the open: one toggle leaves it different from barBefore, while a second
// would bring it back to the same value and fail the check.
TEST_F(SettingsTest, ASecondCloseDuringTheFadeIsIgnored) {
    launchWith();
    openFromBar();
    const bool barBefore = menu()->barShown;
    frame()->pushCloseSettings(nullptr);
    // Brings the second call into the running fade rather than into the same frame as the first.
    step();
    frame()->pushCloseSettings(nullptr);
    stepSeconds(0.5f);
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_NE(menu()->barShown, barBefore) << "the bar toggled exactly once";
    EXPECT_TRUE(menu()->hideButton->isEnabled());
}

// The same button has two meanings: in state 3 it leads back to state 0 with the frame still open,
// so the play layer must stay without touches.
TEST_F(SettingsTest, ACloseOnASubPageReturnsToTheMainPage) {
    launchWith();
    openFromBar();
    frame()->setState(3);
    stepSeconds(0.6f);  // the close button's fade and effect
    tapOn(frame()->closeButton);
    stepSeconds(0.3f);
    EXPECT_TRUE(frame()->isOpen());
    EXPECT_EQ(frame()->frameState, 0);
    EXPECT_FALSE(play()->isTouchEnabled());
}

// Counterpart of the bar button test, where touch was on before: a close that simply switched
// everything on would pass there and fail here.
TEST_F(SettingsTest, ClosingPutsBackTheInputStateFoundAtTheOpen) {
    launchWith();
    play()->setTouchEnabled(false);  // as while a card animation holds the table
    openFromBar();
    frame()->showSettings(false);
    EXPECT_FALSE(play()->isTouchEnabled());
    EXPECT_TRUE(menu()->hideButton->isEnabled());
}

// The win popup's variant button through the real main scene: GAMEMODE shows between the
// masks, rows outside it refuse, and the close deals at once without a question.
TEST_F(SettingsTest, AModeChangeFromTheWinPopupShowsOnlyGameModeAndDealsAtTheClose) {
    // Starting from 4, the tap on two free cells is a real change, one that would bring the
    // question after an ordinary open.
    launchWith({{"SettingSuits", 4}, {"GameMode", 1}});
    menu()->gewonnen();
    stepSeconds(3.5f);
    ASSERT_NE(menu()->winPopup, nullptr);
    menu()->pushChangeGameMode(nullptr);
    stepSeconds(0.3f);
    ASSERT_TRUE(frame()->isOpen());
    EXPECT_TRUE(page()->upperMask->isVisible());
    EXPECT_TRUE(page()->lowerMask->isVisible());
    // With scrolling off the player cannot bring a row into view, so the free-cell row has to lie
    // there from the start.
    EXPECT_FALSE(page()->scrollView->isTouchEnabled());

    // The free-cell row lies inside the view.
    const engine::Rect view = page()->clipRect();
    EXPECT_TRUE(view.containsPoint(drawnCentre(page()->cardsTwoItem)));
    const bool sound = store().getBool("SettingSound");
    // Called directly, past touches and masks, so it is the handler itself that has to refuse.
    page()->pushSound(nullptr);
    EXPECT_EQ(store().getBool("SettingSound"), sound) << "rows outside GAMEMODE refuse";
    tapOn(page()->cardsTwoItem);
    EXPECT_EQ(store().getInt("SettingSuits"), 2);

    // Read after the win and just before the close, so the one game added below comes from the
    // deal at the close.
    const int played = store().getInt("PlayedGames");
    tapOn(frame()->closeButton);
    stepSeconds(0.5f);
    EXPECT_FALSE(frame()->isOpen());
    EXPECT_FALSE(store().getBool("startAnewGameAfterSetting"));
    EXPECT_EQ(store().getInt("PlayedGames"), played + 1);
    EXPECT_TRUE(questions().empty());
    EXPECT_FALSE(page()->upperMask->isVisible());
}

}  // namespace
}  // namespace settingstest
