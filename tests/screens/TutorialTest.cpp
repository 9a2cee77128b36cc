// The tutorial in the main scene as the launch routine makes it: opened from the first-start
// chooser's help button and from the settings page's tutorial row, laid out for the window
// sizes the app supports, scrolled with a finger and closed back to its opener.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CardGameApp.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "scene/PopupFixture.h"
#include "screens/Tutorial.h"
#include "screens/TutorialScrollView.h"
#include "settings/SettingsScrollView.h"
#include "widgets/ScrollView.h"
#include "widgets/SizedLabel.h"

namespace screenstest {
namespace {

using scene::MenuController;
using screens::Tutorial;
using screens::TutorialScrollView;
using Kind = TutorialScrollView::Kind;

// A settings page with a scroll view and two rows, one of them hidden by a setting.
class SettingsPageStandIn : public settings::SettingsScrollView {
public:
    static SettingsPageStandIn* create() {
        auto* page = engine::initAutoreleased(new SettingsPageStandIn());
        page->scrollView = widgets::ScrollView::create();
        page->engine::Node::addChild(page->scrollView, 1, -1);
        page->scrollView->setTouchEnabled(true);
        page->shownRow = engine::Node::create();
        page->hiddenRow = engine::Node::create();
        page->hiddenRow->setVisible(false);
        page->engine::Node::addChild(page->shownRow, 2, -1);
        page->engine::Node::addChild(page->hiddenRow, 3, -1);
        return page;
    }
    engine::Node* shownRow = nullptr;
    engine::Node* hiddenRow = nullptr;
};

class TutorialTest : public scenetest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        Tutorial::Factory::install(nullptr);  // the real tutorial
        // The settings stand-in, whose open state the tests set, beside the page stand-in
        // the tutorial row is tapped on.
        settings::Settings::Factory::install([] { return settingsScreen = scenetest::FakeSettings::create(); });
    }

    // A fresh installation on the chooser page, where the help button is.
    MenuController* launchOnChooser(int width = 540, int height = 960) {
        MenuController* m = launchFresh(width, height);
        m->removeFirstStartPopup(m);
        stepSeconds(1.f);
        return m;
    }

    // The player's way in: a tap on the chooser's help button.
    Tutorial* openFromChooser(MenuController* m) {
        tapOn(m->firstStartHelpButton);
        stepSeconds(0.5f);
        return Tutorial::sharedInstance();
    }

    static std::vector<std::string> keys(const TutorialScrollView* page, bool shown) {
        std::vector<std::string> found;
        for (const auto& element : page->elements())
            if (element.shown == shown && !element.key.empty()) found.push_back(element.key);
        return found;
    }
};

// --- editions ------------------------------------------------------------------------------

struct EditionCase {
    const char* name;
    const char* package;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

class TutorialEditionTest : public TutorialTest, public ::testing::WithParamInterface<EditionCase> {};

// The keys of the page, shown and hidden, in the order they are placed.
TEST_P(TutorialEditionTest, ThePageAsksForTheKeysOfItsEdition) {
    const EditionCase& c = GetParam();
    MenuController* m = launchOnChooser();
    store().setString("GamePKGName", c.package);
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(keys(tutorial->page, true), c.shown);
    EXPECT_EQ(keys(tutorial->page, false), c.hidden);
    for (const auto& element : tutorial->page->elements()) {
        SCOPED_TRACE(element.key);
        EXPECT_EQ(element.node->isVisible(), element.shown);
        if (element.kind == Kind::Picture) continue;
        const auto* label = static_cast<const engine::LabelBMFont*>(element.node);
        const bool heading = element.kind != Kind::Text;
        EXPECT_EQ(label->getColor(), heading ? engine::Color3B(0, 0, 0) : engine::Color3B(100, 100, 100));
        EXPECT_EQ(label->getString().back() == ':', heading);
    }
    // The picture follows the first heading.
    ASSERT_GE(tutorial->page->elements().size(), 2u);
    EXPECT_EQ(tutorial->page->elements()[1].kind, Kind::Picture);
    EXPECT_EQ(tutorial->page->elements()[1].node, tutorial->page->tutorialImage);
}

const std::vector<std::string> kLevelSections = {
    "headLineThreeEasy", "textThreeEasy", "headLineThreeMedium", "textThreeMedium",
    "headLineThreeHard", "textThreeHard", "headLineFour", "textFour"};

std::vector<std::string> suffixed(std::vector<std::string> keys, const std::string& suffix) {
    for (auto& key : keys) key += suffix;
    return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Editions, TutorialEditionTest,
    ::testing::Values(
        EditionCase{"ThisEdition", "at.qvl.Tessaroon",
                    {"TutHeadlineOneFre", "headLineTwoFre", "textTwoFre", "headLineThreeFre", "textThreeFreA",
                     "textThreeFreB", "headLineFiveFre", "textFiveFre", "headLineSixFre", "textSixFre"},
                    suffixed(kLevelSections, "Fre")},
        EditionCase{"GroupAWithoutSuffix", "at.qvl.Tessaquill",
                    {"TutHeadlineOne", "headLineTwo", "textTwo", "headLineThree", "textThreeA", "textThreeB",
                     "headLineFive", "textFive", "headLineSix", "textSix"},
                    kLevelSections},
        EditionCase{"GroupAWithItsSuffix", "at.qvl.Vondrabel",
                    {"TutHeadlineOneKlo", "headLineTwoKlo", "textTwoKlo", "headLineThreeKlo", "textThreeKloA",
                     "textThreeKloB", "headLineFiveKlo", "textFiveKlo", "headLineSixKlo", "textSixKlo"},
                    suffixed(kLevelSections, "Klo")},
        EditionCase{"OtherEdition", "at.qvl.Kelmarrow",
                    {"TutHeadlineOne", "headLineTwo", "textTwo", "headLineThree", "textThree",
                     "headLineThreeEasy", "textThreeEasy", "headLineThreeMedium", "textThreeMedium",
                     "headLineThreeHard", "textThreeHard", "headLineFour", "textFour", "headLineFive", "textFive",
                     "headLineSix", "textSix"},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- layout --------------------------------------------------------------------------------

struct WindowCase {
    const char* name;
    int width, height;
};

class TutorialLayoutTest : public TutorialTest, public ::testing::WithParamInterface<WindowCase> {};

// Top to bottom every shown element starts below the bottom of the one before, inside the
// content and the page's width; the top of the page shows, under the close button.
TEST_P(TutorialLayoutTest, EveryElementStartsBelowTheOneBeforeInsideTheContent) {
    const WindowCase& c = GetParam();
    MenuController* m = launchOnChooser(c.width, c.height);
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    const TutorialScrollView* page = tutorial->page;
    const engine::Size design = director().getWinSize();
    const float h = static_cast<float>(page->hdFactor);
    EXPECT_FLOAT_EQ(page->screenWidth, design.width);
    EXPECT_FLOAT_EQ(page->screenHeight, design.height);
    ASSERT_NE(page->tutorialImage, nullptr);
    EXPECT_FLOAT_EQ(page->tutorialImage->getBoundingBox().size.width, design.width * 0.85f * 510.f / 510.f *
                                                                           page->tutorialImage->getContentSize().width /
                                                                           (h * 510.f));
    float previousBottom = page->contentHeight;
    const std::string* previousKey = nullptr;
    for (const auto& element : page->elements()) {
        if (!element.shown) continue;
        SCOPED_TRACE(element.key.empty() ? std::string("picture") : element.key);
        const engine::Rect box = element.node->getBoundingBox();
        EXPECT_LE(box.maxY(), previousBottom) << "overlaps " << (previousKey ? *previousKey : "the top");
        EXPECT_GE(box.minX(), 0.f);
        EXPECT_LE(box.maxX(), design.width);
        previousBottom = box.minY();
        previousKey = &element.key;
    }
    // The content ends 50h below the last text, or with the view when the page is shorter.
    EXPECT_FLOAT_EQ(page->contentHeight, std::max(design.height, page->contentHeight - previousBottom + 50.f * h));
    EXPECT_GE(previousBottom, 0.f) << "the last text lies below the end of the content";
    // The top of the content shows at the top of the view.
    EXPECT_FLOAT_EQ(page->scrollView->getContentOffset().y, design.height - page->contentHeight);
    EXPECT_FLOAT_EQ(page->scrollView->getViewSize().height, design.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialLayoutTest,
                         ::testing::Values(WindowCase{"Sd480x800", 480, 800}, WindowCase{"Sd800x480", 800, 480},
                                           WindowCase{"Hd1080x1920", 1080, 1920}, WindowCase{"Hd1920x1080", 1920, 1080},
                                           WindowCase{"Hd1200x1920", 1200, 1920}, WindowCase{"Hd1536x2048", 1536, 2048},
                                           WindowCase{"Long1440x3200", 1440, 3200},
                                           WindowCase{"Long3200x1440", 3200, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long screen held wide draws every label at 0.9 of its size; upright, or wide but not
// long, at its size.
struct ScaleCase {
    const char* name;
    int width, height;
    float factor;
};

class TutorialLabelScaleTest : public TutorialTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TutorialLabelScaleTest, ALongScreenHeldWideShrinksEveryLabel) {
    const ScaleCase& c = GetParam();
    MenuController* m = launchOnChooser(c.width, c.height);
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    const float h = static_cast<float>(tutorial->hdFactor);
    for (const auto& element : tutorial->page->elements()) {
        if (element.kind == Kind::Picture) continue;
        SCOPED_TRACE(element.key);
        const float size = element.kind == Kind::FirstHeading ? 18.f * h
                           : element.kind == Kind::Heading    ? 16.f * h
                                                              : 12.f * h;
        EXPECT_FLOAT_EQ(element.node->getScale(), widgets::SizedLabel::scaleForSize(size) * c.factor);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialLabelScaleTest,
                         ::testing::Values(ScaleCase{"LongWide", 3200, 1440, 0.9f}, ScaleCase{"LongUpright", 1440, 3200, 1.f},
                                           ScaleCase{"Wide", 1920, 1080, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The backdrop and the X button: the grey covers the whole design frame at every shape; the
// button sits 18h in from the top left corner, lower or further in on a 692 frame.
TEST_F(TutorialTest, TheBackdropCoversTheFrameAndTheButtonKeepsItsCorner) {
    MenuController* m = launchOnChooser(540, 960);
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    const float h = static_cast<float>(tutorial->hdFactor);
    struct Case {
        float width, height;
        engine::Vec2 button;
    };
    for (const Case& c : {Case{640.f, 1137.78f, {18.f * h, 1137.78f - 18.f * h}},
                          Case{640.f, 1600.f, {18.f * h, 1600.f - 18.f * h}},
                          Case{1600.f, 640.f, {18.f * h, 640.f - 18.f * h}},
                          Case{692.f, 1200.f, {18.f * h, 1200.f - 78.f * h}},
                          Case{640.f, 692.f, {18.f * h, 692.f - 78.f * h}},
                          Case{1200.f, 692.f, {48.f * h, 692.f - 18.f * h}}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        director().setDesignResolutionSize(c.width, c.height);
        tutorial->updateRotationNew(1, 1);
        EXPECT_FLOAT_EQ(tutorial->closeItem->getPositionX(), c.button.x);
        EXPECT_FLOAT_EQ(tutorial->closeItem->getPositionY(), c.button.y);
        const engine::Rect grey = tutorial->backdrop->getBoundingBox();
        EXPECT_LE(grey.minX(), 0.f);
        EXPECT_LE(grey.minY(), 0.f);
        EXPECT_GE(grey.maxX(), c.width);
        EXPECT_GE(grey.maxY(), c.height);
        EXPECT_EQ(tutorial->backdrop->getColor(), engine::Color3B(201, 201, 201));
    }
}

// Before the main scene's layout is ready neither layout routine moves anything.
TEST_F(TutorialTest, NothingIsLaidOutBeforeTheLayoutIsReady) {
    MenuController* m = launchOnChooser();
    m->layoutReady = 0;
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    const TutorialScrollView* page = tutorial->page;
    for (const auto& element : page->elements()) EXPECT_EQ(element.node->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(page->scrollView->getContentOffset().y, 0.f);
    tutorial->updateRotationNew(1, 1);
    EXPECT_EQ(page->elements().front().node->getPosition(), engine::Vec2(0.f, 0.f));
    m->layoutReady = 1;
    tutorial->updateRotationNew(1, 1);
    EXPECT_GT(page->elements().front().node->getPositionY(), 0.f);
}

// --- scrolling and buttons -----------------------------------------------------------------

// A finger dragged up moves the page up; the page stops with its end in view.
TEST_F(TutorialTest, AFingerScrollsThePageToItsEndAndNoFurther) {
    MenuController* m = launchOnChooser();
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    widgets::ScrollView* view = tutorial->page->scrollView;
    const float start = view->getContentOffset().y;
    const engine::Size design = director().getWinSize();
    auto& touches = director().getTouchDispatcher();
    for (int drag = 0; drag < 20; ++drag) {
        float x = 270.f, y = 800.f;
        touches.handleTouchesBegin(&kFinger, &x, &y, 1);
        step();
        for (int i = 0; i < 10; ++i) {
            y -= 60.f;
            touches.handleTouchesMove(&kFinger, &x, &y, 1);
            step();
        }
        touches.handleTouchesEnd(&kFinger, &x, &y, 1);
        stepSeconds(1.f);
    }
    EXPECT_GT(view->getContentOffset().y, start);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f) << "the page's bottom at the view's bottom";
    // The end of the last text is in view.
    const engine::Node* last = tutorial->page->elements().back().node;
    const float bottom = last->getBoundingBox().minY() + view->getContentOffset().y;
    EXPECT_GE(bottom, 0.f);
    EXPECT_LE(bottom, design.height);
}

// The X button darkens while the finger holds it and closes the tutorial when it lifts.
TEST_F(TutorialTest, TheCloseButtonDarkensWhilePressed) {
    MenuController* m = launchOnChooser();
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    stepSeconds(1.f);  // the pop-in has ended
    press(tutorial->closeItem);
    EXPECT_EQ(imageColour(tutorial->closeItem), engine::Color3B(200, 200, 200));
    EXPECT_EQ(Tutorial::sharedInstance(), tutorial);
    slideOffAndLift();
    EXPECT_EQ(imageColour(tutorial->closeItem), engine::Color3B(255, 255, 255));
    EXPECT_EQ(Tutorial::sharedInstance(), tutorial) << "lifted off the button";
}

// --- opening and closing -------------------------------------------------------------------

struct CloseCase {
    const char* name;
    bool byBackKey;
};

class TutorialCloseTest : public TutorialTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void close(MenuController* m, Tutorial* tutorial) {
        if (GetParam().byBackKey) {
            back();
        } else {
            tapOn(tutorial->closeItem);
        }
        step();
    }
};

// Closed from the chooser it opened on, the tutorial is gone and the chooser works again;
// the texture format it set is put back.
TEST_P(TutorialCloseTest, BackToTheChooser) {
    MenuController* m = launchOnChooser();
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA4444);
    const std::size_t children = m->getChildrenCount();
    Tutorial* tutorial = openFromChooser(m);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getParent(), m);
    EXPECT_EQ(tutorial->getLocalZOrder(), 1000);
    EXPECT_EQ(m->tutorialOpen, 1);
    EXPECT_FALSE(m->popupOkButton->isEnabled());
    EXPECT_FALSE(m->firstStartHelpButton->isEnabled());
    const engine::RefPtr<Tutorial> kept(tutorial);
    stepSeconds(1.f);
    close(m, tutorial);
    EXPECT_EQ(Tutorial::sharedInstance(), nullptr);
    EXPECT_EQ(tutorial->getParent(), nullptr);
    EXPECT_EQ(tutorial->page->scrollView, nullptr);
    EXPECT_EQ(m->tutorialOpen, 0);
    EXPECT_EQ(m->getChildrenCount(), children);
    EXPECT_EQ(engine::Texture2D::defaultAlphaPixelFormat(), engine::PixelFormat::RGBA4444);
    ASSERT_NE(m->popupPanel, nullptr) << "the chooser stays up";
    EXPECT_TRUE(m->popupOkButton->isEnabled());
    EXPECT_TRUE(m->firstStartHelpButton->isEnabled());
    tutorial->pushCloseTutorial(m);  // a late second close changes nothing
    EXPECT_TRUE(m->popupOkButton->isEnabled());
    tapOn(m->popupOkButton);
    EXPECT_EQ(store().getString("firstAd"), "test") << "the chooser's play button works again";
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
}

// Opened from the settings page's tutorial row, everything behind it is hidden and the
// page's scrolling is off; closing shows again what was shown and only that.
TEST_P(TutorialCloseTest, BackToTheSettings) {
    MenuController* m = launchLoaded();
    SettingsPageStandIn* settingsPage = SettingsPageStandIn::create();
    m->addChild(settingsPage, 5);
    ASSERT_EQ(settings::SettingsScrollView::sharedInstance(), settingsPage);
    engine::Node* hiddenBySetting = engine::Node::create();
    hiddenBySetting->setVisible(false);
    m->addChild(hiddenBySetting, 3);
    // Held by nothing but the scene: the kept visibility must hold it (or skip it) once it
    // is removed while the tutorial is up.
    engine::Node* removedMeanwhile = engine::Node::create();
    m->addChild(removedMeanwhile, 3);
    std::vector<engine::Node*> shownBefore;
    for (engine::Node* child : m->getChildren())
        if (child->isVisible()) shownBefore.push_back(child);
    ASSERT_FALSE(m->playLayer->getChildren().empty());
    engine::Node* card = m->playLayer->getChildren().front();
    ASSERT_TRUE(card->isVisible());

    settingsPage->pushTutorial(m);
    stepSeconds(0.5f);
    Tutorial* tutorial = Tutorial::sharedInstance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getParent(), m);
    EXPECT_EQ(m->tutorialOpen, 1);
    EXPECT_FALSE(settingsPage->isVisible());
    EXPECT_FALSE(settingsPage->shownRow->isVisible());
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(m->bottomBar->isVisible());
    EXPECT_TRUE(tutorial->isVisible());

    removedMeanwhile->removeFromParent();
    const engine::Node* gone = removedMeanwhile;
    shownBefore.erase(std::remove(shownBefore.begin(), shownBefore.end(), gone), shownBefore.end());
    removedMeanwhile = nullptr;
    if (settingsScreen) settingsScreen->openFlag = 1;  // the back key closes the tutorial over open settings
    engine::Node* madeMeanwhile = engine::Node::create();
    madeMeanwhile->setVisible(false);
    m->addChild(madeMeanwhile, 3);
    close(m, tutorial);
    EXPECT_EQ(Tutorial::sharedInstance(), nullptr);
    EXPECT_EQ(m->tutorialOpen, 0);
    for (engine::Node* node : shownBefore)
        EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(settingsPage->shownRow->isVisible());
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(hiddenBySetting->isVisible()) << "hidden by a setting before, hidden after";
    EXPECT_FALSE(settingsPage->hiddenRow->isVisible());
    EXPECT_FALSE(madeMeanwhile->isVisible()) << "made while the tutorial was open: its own visibility";
    EXPECT_TRUE(settingsPage->scrollView->isTouchEnabled());
    settingsPage->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Paths, TutorialCloseTest,
                         ::testing::Values(CloseCase{"XButton", false}, CloseCase{"BackKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second open while one tutorial shows makes nothing; neither does an open whose build
// failed, from either opener.
TEST_F(TutorialTest, ASecondOrAFailedOpenChangesNothing) {
    MenuController* m = launchOnChooser();
    Tutorial* first = openFromChooser(m);
    ASSERT_NE(first, nullptr);
    const std::size_t children = m->getChildrenCount();
    EXPECT_EQ(Tutorial::createLayer(), nullptr);
    m->pushHelp(m->firstStartHelpButton);
    EXPECT_EQ(m->getChildrenCount(), children);
    EXPECT_EQ(Tutorial::sharedInstance(), first);
    first->pushCloseTutorial(m);

    Tutorial::Factory::install([]() -> Tutorial* { return nullptr; });  // the build failed
    SettingsPageStandIn* settingsPage = SettingsPageStandIn::create();
    m->addChild(settingsPage, 5);
    settingsPage->pushTutorial(m);
    EXPECT_EQ(Tutorial::sharedInstance(), nullptr);
    EXPECT_EQ(m->tutorialOpen, 0);
    EXPECT_TRUE(settingsPage->shownRow->isVisible());
    EXPECT_TRUE(settingsPage->scrollView->isTouchEnabled());
    EXPECT_TRUE(m->bottomBar->isVisible());
    settingsPage->removeFromParent();
}

// A build that fails half way (the close button's image is missing) leaves no running
// tutorial, no open flag and the texture format as it was, and the chooser as it is.
TEST_F(TutorialTest, ABuildThatFailsLeavesEverythingAsItWas) {
    MenuController* m = launchOnChooser();
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("ButtonCloseX.png");
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGB565);
    const std::size_t children = m->getChildrenCount();
    EXPECT_EQ(Tutorial::createLayer(), nullptr);
    EXPECT_EQ(Tutorial::sharedInstance(), nullptr);
    EXPECT_EQ(m->tutorialOpen, 0);
    EXPECT_EQ(engine::Texture2D::defaultAlphaPixelFormat(), engine::PixelFormat::RGB565);
    tapOn(m->firstStartHelpButton);
    EXPECT_EQ(m->getChildrenCount(), children);
    EXPECT_TRUE(m->popupOkButton->isEnabled());
    EXPECT_TRUE(m->firstStartHelpButton->isEnabled());
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
}

}  // namespace
}  // namespace screenstest
