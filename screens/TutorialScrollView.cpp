/*
 * Builds the rules page as a vertical stack of labels and one picture, then measures and places
 * it. init reads the settings and the edition, makes the scroll view and lets buildElements fill
 * elements_ in top-to-bottom order. updateRotationNew walks that list again for each new design
 * size: texts are wrapped, elements stacked below a top at y = 0, and the whole stack is then
 * lifted by the content height. Edition and element order are fixed at build; wrap widths,
 * positions and picture scale are worked out anew at each layout.
 */
#include "screens/TutorialScrollView.h"

#include <algorithm>
#include <cstdio>

#include "app/CardGameApp.h"
#include "app/LocalizedString.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "scene/MenuController.h"
#include "widgets/ScrollView.h"
#include "widgets/SizedLabel.h"

namespace screens {
namespace {

constexpr const char* kBitmapFont = "arial.fnt";
constexpr const char* kPictureFrame = "TutorialImage.png";
constexpr float kPictureWidthShare = 0.85f;
constexpr float kPictureWidth = 510.f;
constexpr float kLongScreenRatio = 2.f;
constexpr float kLongScreenWideScale = 0.9f;
constexpr int kPictureZ = 1, kLabelZ = 7, kScrollViewZ = 11;

// Margins and gaps, in h.
constexpr float kLeft = 15.f;
// Left and right margin together: twice kLeft, so the text keeps the same distance on both sides.
constexpr float kTextMargins = 30.f;
// Measured to the middle of the heading, whose anchor is at half its height.
constexpr float kFirstHeadingBelowTop = 50.f;
// Counted from the heading's position, its middle, and not from its lower edge.
constexpr float kPictureBelowHeading = 25.f;
constexpr float kHeadingGap = 20.f;
// A text starts this far below the bottom of its heading or of the text before it.
constexpr float kTextGap = 10.f;
// Room below the last text, as much as above the first heading.
constexpr float kBottomMargin = 50.f;

const engine::Color3B kHeadingColour(0, 0, 0);
const engine::Color3B kTextColour(100, 100, 100);

// Ties an exact package name to the suffix its text keys carry. The suffix may be empty, so group
// membership can't be told from it.
struct EditionRule {
    const char* package;
    const char* suffix;
};
// Group A; every other package has no suffix and is not in the group.
constexpr EditionRule kGroupA[] = {
    {"at.qvl.Tessaroon", "Fre"}, {"at.qvl.Tessaquill", ""}, {"at.qvl.Vondrabel", "Klo"},
    {"at.qvl.Vondralis", ""},    {"at.qvl.Ostrivane", "Spe"}, {"at.qvl.Ostriquel", ""},
};

using Kind = TutorialScrollView::Kind;

// Headings get a colon and the black colour; the other labels are grey.
bool isHeading(Kind kind) { return kind == Kind::FirstHeading || kind == Kind::Heading || kind == Kind::LevelHeading; }

// Not a plain doubling: the first heading goes from 16 to 36, a heading from 16 to 32, and level
// headings and texts from 9 to 24.
float fontSize(Kind kind, int hdFactor) {
    const float h = static_cast<float>(hdFactor);
    switch (kind) {
        case Kind::FirstHeading: return hdFactor == 1 ? 16.f : 18.f * h;
        case Kind::Heading: return 16.f * h;
        default: return hdFactor == 1 ? 9.f : 12.f * h;
    }
}

// The bounding box includes the node's scale, so this is the height taken up in the content layer.
float drawnHeight(const engine::Node* node) { return node->getBoundingBox().size.height; }

}  // namespace

// --- edition ----------------------------------------------------------------------------

TutorialEdition TutorialEdition::of(const std::string& packageName) {
    for (const EditionRule& rule : kGroupA)
        if (packageName == rule.package) return {rule.suffix, true};
    return {"", false};
}

// The format must hold exactly one %s. Suffix Klo turns "textThree%sA" into "textThreeKloA"; a
// result over 63 characters would be cut.
std::string TutorialEdition::key(const char* format) const {
    char text[64];
    std::snprintf(text, sizeof text, format, suffix.c_str());
    return text;
}

// --- creation ---------------------------------------------------------------------------

TutorialScrollView* TutorialScrollView::createLayer() { return engine::initAutoreleased(new TutorialScrollView()); }

bool TutorialScrollView::init() {
    if (!Layer::init()) return false;
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    const int code = menu ? menu->orientationCode : 1;
    // Codes 2 and 4 swap width and height for the build; updateRotationNew reads them unswapped.
    readScreenSize(code == 2 || code == 4);
    hdFactor = engine::SettingsStore::shared().getBool("isHD") ? 2 : 1;
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    longScreen = application && application->aspectRatio >= kLongScreenRatio;
    // Size, HD factor, longScreen and edition must all be known before buildElements, because
    // addLabel uses each of them.
    edition_ = TutorialEdition::of(engine::SettingsStore::shared().getString("GamePKGName"));
    contentHeight = screenHeight;  // until the layout measures the page
    if (!buildScrollView()) return false;
    // Set before the labels are created, so that it is the default while they are made; the
    // tutorial layer restores the earlier one.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    buildElements();
    // Places the elements only if the main scene's layout is ready; otherwise they wait for a
    // later call.
    if (menu) updateRotationNew(menu->orientationCode, menu->previousOrientationCode);
    return true;
}

void TutorialScrollView::readScreenSize(bool exchangedForSideways) {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    screenWidth = exchangedForSideways ? design.height : design.width;
    screenHeight = exchangedForSideways ? design.width : design.height;
}

bool TutorialScrollView::buildScrollView() {
    // The container stays without cascading opacity: its own opacity of 0 would hide the page.
    scrollView = widgets::ScrollView::createVerticalPage(engine::Size(screenWidth, contentHeight));
    if (!scrollView) return false;
    contentLayer = static_cast<engine::LayerColor*>(scrollView->getContainer());
    addChild(scrollView, kScrollViewZ);
    // The page lies over every screen and popup: it sees a touch before their menus (which
    // swallow theirs, a popup's dimmer everything) and passes it on to the close button.
    scrollView->setTouchPriority(engine::Menu::kHandlerPriority - 1);
    scrollView->setTouchEnabled(true);
    return true;
}

// The page top to bottom; group A shows section three in two parts instead of the level
// sections and section four, whose labels it makes hidden.
void TutorialScrollView::buildElements() {
    // The order of the calls below is the order on the page, as each shown element is placed under
    // the shown one before it.
    const bool a = edition_.groupA;
    addLabel("TutHeadlineOne%s", Kind::FirstHeading, true);
    addPicture();
    addLabel("headLineTwo%s", Kind::Heading, true);
    addLabel("textTwo%s", Kind::Text, true);
    addLabel("headLineThree%s", Kind::Heading, true);
    addLabel(a ? "textThree%sA" : "textThree%s", Kind::Text, true);
    if (a) addLabel("textThree%sB", Kind::Text, true);
    addLabel("headLineThreeEasy%s", Kind::LevelHeading, !a);
    addLabel("textThreeEasy%s", Kind::Text, !a);
    addLabel("headLineThreeMedium%s", Kind::LevelHeading, !a);
    addLabel("textThreeMedium%s", Kind::Text, !a);
    addLabel("headLineThreeHard%s", Kind::LevelHeading, !a);
    addLabel("textThreeHard%s", Kind::Text, !a);
    addLabel("headLineFour%s", Kind::Heading, !a);
    addLabel("textFour%s", Kind::Text, !a);
    addLabel("headLineFive%s", Kind::Heading, true);
    addLabel("textFive%s", Kind::Text, true);
    addLabel("headLineSix%s", Kind::Heading, true);
    addLabel("textSix%s", Kind::Text, true);
}

void TutorialScrollView::addLabel(const char* format, Kind kind, bool shown) {
    const std::string key = edition_.key(format);
    std::string text = app::LocalizedString::create(key.c_str());
    if (isHeading(kind)) text += ":";
    engine::LabelBMFont* label = widgets::SizedLabel::create(text, kBitmapFont, fontSize(kind, hdFactor));
    // A label that can't be made is left out of elements_, and the next one moves up into its
    // place.
    if (!label) return;
    label->setColor(isHeading(kind) ? kHeadingColour : kTextColour);
    label->setAnchorPoint(kind == Kind::FirstHeading ? engine::Vec2(0.f, 0.5f) : engine::Vec2(0.f, 1.f));
    // Multiplies the scale the label came with instead of replacing it, so the chosen font size
    // still counts.
    if (longScreen && screenWidth > screenHeight) label->setScale(label->getScale() * kLongScreenWideScale);
    label->setVisible(shown);
    contentLayer->addChild(label, kLabelZ);
    // Hidden labels are recorded too, with shown false, which makes the layout pass over them. The
    // list holds plain pointers to children of contentLayer.
    elements_.push_back({key, kind, label, shown});
}

void TutorialScrollView::addPicture() {
    tutorialImage = engine::Sprite::createWithSpriteFrameName(kPictureFrame);
    if (!tutorialImage) return;
    // Anchored at top centre, so the layout can give it the middle of the screen as x.
    tutorialImage->setAnchorPoint({0.5f, 1.f});
    contentLayer->addChild(tutorialImage, kPictureZ);
    elements_.push_back({"", Kind::Picture, tutorialImage, true});
}

// --- layout -----------------------------------------------------------------------------

float TutorialScrollView::wrapWidth() const { return screenWidth - kTextMargins * static_cast<float>(hdFactor); }

void TutorialScrollView::updateRotationNew(int, int) {
    const scene::MenuController* menu = scene::MenuController::sharedInstance();
    if (!menu || !menu->layoutReady || !scrollView) return;
    readScreenSize(false);
    // Positions are negative at first, because the content height is known only once everything is
    // stacked.
    const float depth = placeElementsBelowTop();
    // With h = 1, a depth of 900 gives 950, and the first heading moves from -50 to 900. A short
    // page still fills the screen height.
    contentHeight = std::max(screenHeight, depth + kBottomMargin * static_cast<float>(hdFactor));
    for (const Element& element : elements_)
        if (element.shown) element.node->setPositionY(element.node->getPositionY() + contentHeight);
    scrollView->setContentSize(engine::Size(screenWidth, contentHeight));
    scrollView->setPosition(0.f, 0.f);
    scrollView->setViewSize(engine::Size(screenWidth, screenHeight));
    scrollView->setContentOffset(engine::Vec2(0.f, -contentHeight), false);
}

// Places the shown elements with the content's top at y = 0 and answers how far below the
// top the lowest one ends.
float TutorialScrollView::placeElementsBelowTop() {
    const float h = static_cast<float>(hdFactor);
    // A picture 510 h wide comes out at 85% of the screen width: with h = 1 and a width of 600 the
    // scale is 510 / 510 = 1.
    const float pictureScale = screenWidth * kPictureWidthShare / (h * kPictureWidth);
    if (tutorialImage) tutorialImage->setScale(pictureScale);
    const Element* previous = nullptr;
    float depth = 0.f;
    for (const Element& element : elements_) {
        engine::Node* node = element.node;
        // The wrap width is set in unscaled units: 290 at scale 0.5 needs 580. It must come before
        // the heights are read, since wrapping changes them; the check avoids dividing by zero.
        if (element.kind == Kind::Text && node->getScaleX() > 0.f)
            static_cast<engine::LabelBMFont*>(node)->setWidth(wrapWidth() / node->getScaleX());
        // previous stays as it was, so hidden elements leave no gap.
        if (!element.shown) continue;
        float y;
        if (!previous) {
            y = -kFirstHeadingBelowTop * h;
        } else if (element.kind == Kind::Picture) {
            y = previous->node->getPositionY() - kPictureBelowHeading * h;
        } else {
            const float gap = element.kind == Kind::Text ? kTextGap : kHeadingGap;
            // From a top-anchored element at -100 and 40 high, a heading with h = 1 goes to -100 -
            // 40 - 20 = -160.
            y = previous->node->getPositionY() - drawnHeight(previous->node) - gap * h;
        }
        node->setPosition(element.kind == Kind::Picture ? screenWidth * 0.5f : kLeft * h, y);
        // Below the top y is negative, so the negated lower edge is the depth.
        depth = std::max(depth, -node->getBoundingBox().minY());
        previous = &element;
    }
    return depth;
}

}  // namespace screens
