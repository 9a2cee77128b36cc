// The welcome popup of a fresh installation, its card-face chooser and the tutorial opened
// from it, played by taps on stepped frames in ordinary, high-resolution and long windows.

#include <algorithm>
#include <array>
#include <cmath>

#include "PopupFixture.h"
#include "app/LocalizedString.h"
#include "platform/libc/Rand48.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "scene/Sparkles.h"
#include "settings/SettingsScrollView.h"

namespace scenetest {
namespace {

// Looks the expected text up by its key, so the checks hold in whatever language the game runs.
std::string text(const char* key) { return app::LocalizedString::create(key); }

struct Window {
    const char* name;
    int width, height;
};

// Runs each test once per window size on a fresh launch that ends with the intro page up. The
// helpers find the chooser's parts by name below the OK button, so they are of use only after the
// first OK has been tapped.
class FirstStartFlowTest : public PopupTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The marker starts on face 5 whatever is stored.
        m = launchFresh(GetParam().width, GetParam().height, {{"SettingCardFace", 2}});
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->playLayer, nullptr);
        stepSeconds(0.5f);  // the OK button has popped in
    }

    // Each face has a menu of its own, a child of the OK button with the face number at the end of
    // its name. A missing child gives null, which preview() passes on.
    engine::Menu* previewMenu(int face) const {
        return dynamic_cast<engine::Menu*>(
            m->popupOkButton->getChildByName("backgroundPreviewButtonMenu" + std::to_string(face)));
    }
    engine::MenuItemSprite* preview(int face) const {
        engine::Menu* menu = previewMenu(face);
        return menu && !menu->getChildren().empty() ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[0])
                                                    : nullptr;
    }
    // True only when the OK button, the help button and all six preview menus are on; false means
    // that at least one is off, not that all are. It does not check for null, so call it only
    // while the chooser is up.
    bool chooserEnabled() const {
        bool all = m->popupOkButton->isEnabled() && m->firstStartHelpButton->isEnabled();
        for (int face = 1; face <= 6; ++face) all = all && previewMenu(face)->isEnabled();
        return all;
    }
    // Null when the settings page or its content layer does not exist, so a caller can tell a
    // missing page from a wrong picture.
    static const engine::Sprite* settingsFacePreview() {
        const settings::SettingsScrollView* page = settings::SettingsScrollView::sharedInstance();
        if (!page || !page->contentLayer) return nullptr;
        return dynamic_cast<const engine::Sprite*>(
            page->contentLayer->getChildByTag(settings::SettingsScrollView::kCardFacePreviewTag));
    }
    static bool showsFrame(const engine::Sprite* sprite, const char* name) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(name));
    }
    // Tries the table for real instead of trusting the touch flag, since the flag alone does not
    // show where a tap ends up.
    void expectTableDeaf() { EXPECT_FALSE(tablePicksCard()) << "a card under the popup was picked"; }

    MenuController* m = nullptr;
};

// Follows one popup through its whole life, because each stage depends on the one before: intro at
// stage 0, chooser at stage 1, the tutorial over the chooser and back, a choice of face, then the
// close. The order of the taps matters, as the later checks rely on the face stored earlier.
TEST_P(FirstStartFlowTest, IntroThenChooserWithTutorialThenClosedForGood) {
    // Intro page over the first deal: bar away, table and scene deaf.
    ASSERT_NE(m->popupPanel, nullptr);
    EXPECT_EQ(m->firstStartStage, 0);
    EXPECT_EQ(labelText(m->firstStartHeadLabel), text("FirstStartHeadFreecell"));
    EXPECT_EQ(labelText(m->popupBodyLabel), text("FirstStartTextFreecell"));
    EXPECT_EQ(labelText(m->popupOkLabel), "OK");
    EXPECT_FALSE(m->barShown);
    EXPECT_FALSE(m->playLayer->isTouchEnabled());
    EXPECT_FALSE(m->hideButton->isEnabled());
    EXPECT_EQ(namedChildren(m->popupOkButton, "Sparkle").size(), 20u);
    expectTableDeaf();
    ASSERT_NE(m->popupPanel, nullptr) << "a tap beside the buttons closed the popup";

    // First OK: the chooser.
    tapOn(m->popupOkButton);
    stepSeconds(1.5f);
    ASSERT_NE(m->popupPanel, nullptr);
    EXPECT_EQ(m->firstStartStage, 1);
    EXPECT_EQ(m->popupBodyLabel, nullptr);
    EXPECT_EQ(labelText(m->firstStartHeadLabel), text("cardchoose"));
    EXPECT_EQ(labelText(m->popupOkLabel), text("play"));
    ASSERT_NE(m->firstStartHelpButton, nullptr);
    for (int face = 1; face <= 6; ++face) {
        ASSERT_NE(preview(face), nullptr) << "face " << face;
        EXPECT_EQ(preview(face)->getTag(), face);
    }
    ASSERT_NE(m->cardFaceMarker, nullptr);
    // The store holds face 2 at this point, so a marker on 5 cannot have been read from it.
    EXPECT_EQ(m->cardFaceMarker->getPosition(), preview(5)->getPosition());
    EXPECT_TRUE(chooserEnabled());

    // Help: the tutorial over the chooser, which is switched off beneath it.
    tapOn(m->firstStartHelpButton);
    ASSERT_NE(screens::Tutorial::sharedInstance(), nullptr);
    EXPECT_EQ(screens::Tutorial::sharedInstance()->getParent(), m);
    EXPECT_EQ(screens::Tutorial::sharedInstance()->getLocalZOrder(), 1000);
    EXPECT_FALSE(chooserEnabled());
    tapOn(preview(3));
    // The launch stored 2; a tap that got through to this preview would have written 3.
    EXPECT_EQ(store().getInt("SettingCardFace"), 2) << "a disabled preview took a tap";

    // Back: the tutorial goes, the chooser is back on and stays up.
    back();
    EXPECT_EQ(screens::Tutorial::sharedInstance(), nullptr);
    ASSERT_NE(m->popupPanel, nullptr);
    EXPECT_EQ(m->firstStartStage, 1);
    EXPECT_TRUE(chooserEnabled());
    // One press of the back key closes one layer. It is used up by the tutorial, so neither the
    // chooser below nor the activity may see it.
    EXPECT_EQ(activity, std::vector<std::string>{}) << "the back key reached the activity";

    // A face: written at once, the running game re-dressed and the settings page's preview
    // of the card face (found by its tag) showing it.
    const engine::Sprite* settingsPreview = settingsFacePreview();
    ASSERT_NE(settingsPreview, nullptr) << "the real settings page";
    EXPECT_TRUE(showsFrame(settingsPreview, "cardFacePreview_2.png"));
    tapOn(preview(4));
    EXPECT_EQ(store().getInt("SettingCardFace"), 4);
    EXPECT_EQ(m->playLayer->cardFaceNumber, 4);
    EXPECT_TRUE(showsFrame(settingsPreview, "cardFacePreview_4.png"));
    EXPECT_EQ(m->cardFaceMarker->getPosition(), preview(4)->getPosition());
    expectTableDeaf();

    // Second OK: closed for good, touches and bar back.
    const engine::RefPtr<engine::Node> panel(m->popupPanel);
    const engine::RefPtr<engine::Node> okButton(m->popupOkButton);
    tapOn(m->popupOkButton);
    stepSeconds(0.5f);
    // This entry is what keeps the popup away at later launches; its presence counts and not its
    // text, as the test of a stored firstAd shows with another value.
    EXPECT_EQ(store().getString("firstAd"), "test");
    EXPECT_EQ(m->popupPanel, nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(okButton->getParent(), nullptr);
    EXPECT_EQ(m->firstStartHeadLabel, nullptr);
    EXPECT_EQ(m->popupOkButton, nullptr);
    EXPECT_EQ(m->popupOkLabel, nullptr);
    EXPECT_EQ(m->firstStartHelpButton, nullptr);
    EXPECT_EQ(m->cardFaceMarker, nullptr);
    EXPECT_EQ(m->popupDimmer, nullptr);
    for (engine::Sprite* card : m->firstStartCards) EXPECT_EQ(card, nullptr);
    EXPECT_TRUE(m->barShown);
    EXPECT_TRUE(m->playLayer->isTouchEnabled());
    EXPECT_TRUE(m->hideButton->isEnabled());
    // The closing tap must not write a face of its own over the one chosen before.
    EXPECT_EQ(store().getInt("SettingCardFace"), 4);

    // Also gives the earlier checks their worth: the same probe that found the table deaf under
    // the popup can pick a card once it is gone.
    EXPECT_TRUE(tablePicksCard()) << "the table does not answer after the popup closed";
}

// The rectangle a node covers in the scene.
engine::Rect worldBox(const engine::Node* node) {
    // The bounding box is given in the parent's coordinates, so the parent does the conversion and
    // the node must have one.
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 a = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
    const engine::Vec2 b = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    // The corners may change sides on the way to the scene, so the smaller value becomes the
    // origin and the size is taken without its sign.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_P(FirstStartFlowTest, ChooserCaptionSpansThePanelBelowThePreviews) {
    tapOn(m->popupOkButton);
    stepSeconds(1.5f);
    // The caption hangs below the OK button while the panel is a different node, so the boxes can
    // be compared only in scene coordinates.
    const engine::Node* caption = m->popupOkButton->getChildByName("FirstStartCardFace");
    ASSERT_NE(caption, nullptr);
    const engine::Rect text = worldBox(caption);
    const engine::Rect panel = worldBox(m->popupPanel);
    EXPECT_GE(text.minX(), panel.minX());
    EXPECT_LE(text.maxX(), panel.maxX());
    // Staying inside the panel is not enough, as a very narrow caption would pass that too; it
    // must also take up more than half of the panel's width.
    EXPECT_GT(text.size.width, panel.size.width / 2) << "the caption is wrapped into a narrow column";
    for (int face = 1; face <= 6; ++face)
        EXPECT_FALSE(text.intersectsRect(worldBox(preview(face)))) << "the caption covers face " << face;
}

TEST_P(FirstStartFlowTest, ClockStandsStillUnderThePopup) {
    const int time = m->playedTime;
    stepSeconds(3.f);
    EXPECT_EQ(m->playedTime, time);
    EXPECT_TRUE(m->getSpielGestoppt());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, FirstStartFlowTest,
                         ::testing::Values(Window{"Sd480x800", 480, 800}, Window{"Hd540x960", 540, 960},
                                           Window{"Long540x1100", 540, 1100}, Window{"LongSd400x820", 400, 820}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- launches ------------------------------------------------------------------------------------

TEST_F(PopupTest, AStoredFirstAdOfAnyValueSuppressesThePopup) {
    freshInstall = true;
    // The value differs from the one written when the popup closes, so the test fails if the
    // launch compares the text instead of asking whether an entry exists.
    MenuController* m = launchLoaded(540, 960, {}, {{"firstAd", "x"}});
    EXPECT_EQ(m->popupPanel, nullptr);
    EXPECT_EQ(m->firstStartHeadLabel, nullptr);
    EXPECT_TRUE(m->playLayer->isTouchEnabled());
    EXPECT_TRUE(m->barShown);
}

// The long screen's once-per-installation restart of the deal (due when a store of an older
// version never marked it) switches the table's touch on; under the popup it must stay off.
TEST_F(PopupTest, OnALongScreenTheRestartedDealStaysDeafUnderThePopup) {
    freshInstall = true;
    MenuController* m = launchLoaded(540, 1080, {}, {{"iPhoneXNewGame", ""}});
    ASSERT_TRUE(m->tallScreen);
    // Shows that the restart of the deal really took place. Without it the table would stay deaf
    // for the plain reason that nothing had switched its touch on.
    ASSERT_EQ(store().getString("iPhoneXNewGame"), "TRUE");
    ASSERT_NE(m->popupPanel, nullptr);
    EXPECT_FALSE(m->playLayer->isTouchEnabled());
    EXPECT_FALSE(tablePicksCard());
}

// --- the help button without a tutorial ------------------------------------------------------------

TEST_F(PopupTest, HelpWithoutATutorialLeavesTheChooserAsItIs) {
    // Has to be in place before the help button is pushed, since that is when the tutorial is
    // asked for.
    screens::Tutorial::Factory::install([]() -> screens::Tutorial* { return nullptr; });  // its build failed
    MenuController* m = launchFresh();
    // Despite its name, the first call only moves from the intro to the chooser, which is where
    // the help button appears.
    m->removeFirstStartPopup(m);
    ASSERT_NE(m->firstStartHelpButton, nullptr);
    // Counted before the push, so anything added to the scene for a tutorial that does not exist
    // would show up as a difference.
    const std::size_t children = m->getChildrenCount();
    m->pushHelp(m->firstStartHelpButton);
    EXPECT_EQ(m->getChildrenCount(), children);
    EXPECT_TRUE(m->firstStartHelpButton->isEnabled());
    EXPECT_TRUE(m->popupOkButton->isEnabled());
    // With no tutorial in the way, the back key must act on the chooser itself and not on a
    // tutorial wrongly noted as open.
    back();
    EXPECT_EQ(m->popupPanel, nullptr) << "the back key should close the chooser";
}

// --- sparkles ------------------------------------------------------------------------------------

// Over many seeds every sparkle lies in the middle 80 % of a button; an empty field gives 0.
TEST_F(PopupTest, ButtonSparklesStayInTheMiddleOfTheButtonForEverySeed) {
    launchLoaded();
    const engine::RefPtr<engine::Node> button(engine::Node::create());
    // The middle 80 % leaves a tenth free on each side: 110 wide gives 11 to 99, and 34 high gives
    // 3.4 to 30.6.
    button->setContentSize(engine::Size(110.f, 34.f));
    for (long seed = 0; seed < 300; ++seed) {
        platform::srand48Compat(seed);
        // Without clearing, the sparkles of earlier seeds would add up and the count of 20 would
        // hold for the first seed only.
        button->removeAllChildren();
        scene::addSparkles(button.get(), scene::kButtonSparkles);
        ASSERT_EQ(button->getChildrenCount(), 20u);
        for (const engine::Node* sparkle : button->getChildren()) {
            const engine::Vec2 p = sparkle->getPosition();
            ASSERT_GE(p.x, 11.f) << "seed " << seed;
            ASSERT_LT(p.x, 99.f) << "seed " << seed;
            ASSERT_GE(p.y, 3.4f) << "seed " << seed;
            ASSERT_LT(p.y, 30.6f) << "seed " << seed;
        }
    }
    // No content size is set here, so the field is empty and every position has to collapse to the
    // origin.
    const engine::RefPtr<engine::Node> flat(engine::Node::create());
    scene::addSparkles(flat.get(), scene::kButtonSparkles);
    for (const engine::Node* sparkle : flat->getChildren()) EXPECT_EQ(sparkle->getPosition(), engine::Vec2(0.f, 0.f));
}


// --- long translations ---------------------------------------------------------------------------

struct LanguageCase {
    const char* code;
    int width, height;
};

class FirstStartTextsTest : public PopupTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The node's drawn rectangle in the main layer: left, bottom, right, top.
    static std::array<float, 4> drawnBox(const engine::Node* node) {
        // Starts from the node's own corners and converts them with the node itself, so its own
        // scale and anchor are already part of the result. Taking the smaller and larger values
        // keeps the order left, bottom, right, top.
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

// In every language the headline stays inside the panel's width and the body between the
// headline and the OK button; the chooser's headline too.
TEST_P(FirstStartTextsTest, TextsStayInsideThePanel) {
    const LanguageCase& c = GetParam();
    freshInstall = true;
    MenuController* m = launchLoaded(c.width, c.height, {}, {{"lanfile", c.code}});
    ASSERT_NE(m->popupPanel, nullptr);
    // The conversion includes running animations, so the boxes are measured only once the popup
    // has come to rest.
    stepSeconds(0.6f);
    const auto panel = drawnBox(m->popupPanel);
    const auto head = drawnBox(m->firstStartHeadLabel);
    const auto body = drawnBox(m->popupBodyLabel);
    const auto ok = drawnBox(m->popupOkButton);
    EXPECT_GE(head[0], panel[0]);
    EXPECT_LE(head[2], panel[2]);
    // Index 3 is a top edge and index 1 a bottom edge: the body's top may touch the headline's
    // bottom but not pass it.
    EXPECT_LE(body[3], head[1]) << "the body runs into the headline";
    EXPECT_GE(body[1], ok[3]) << "the body runs into the OK button";
    EXPECT_GE(body[0], panel[0]);
    EXPECT_LE(body[2], panel[2]);
    // Switches to the chooser, whose headline is a different text and is measured against the
    // panel box taken before.
    m->removeFirstStartPopup(m);
    const auto chooserHead = drawnBox(m->firstStartHeadLabel);
    EXPECT_GE(chooserHead[0], panel[0]);
    EXPECT_LE(chooserHead[2], panel[2]);
}

// Nine languages in two windows give 18 cases, since a text that fits at one size may wrap
// differently at the other.
std::vector<LanguageCase> languageCases() {
    std::vector<LanguageCase> cases;
    for (const char* code : {"en", "de", "fr", "it", "es", "ru", "pt", "nl", "ar"}) {
        cases.push_back({code, 540, 960});
        cases.push_back({code, 480, 800});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstStartTextsTest, ::testing::ValuesIn(languageCases()), [](const auto& info) {
    // The width tells the two cases of a language apart: en becomes enHd at 540 and enSd at 480.
    // Without the ending the test names would clash.
    return std::string(info.param.code) + (info.param.width == 540 ? "Hd" : "Sd");
});

}  // namespace
}  // namespace scenetest
