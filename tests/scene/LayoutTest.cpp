// The whole-screen layout on the launch window sizes in both orientations, both hands, with
// and without the status bar, and on long screens.

#include <jni.h>

#include <functional>
#include <vector>

#include "SceneFixture.h"
#include "app/NativeHookWiring.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"

// Runs the menu scene headlessly at many window sizes and checks where its nodes end up on screen.
// A test launches a window, writes its settings before stepping so that the loading stages find
// them, and steps past the end of loading. Node boxes are then taken to world space by worldBox
// and compared with the design size or with the band between the bar and the labels. Turning is
// done either by launching again with width and height swapped or by calling updateRotationNew
// directly. Helpers use fatal assertions, which leave only the helper itself, so a caller that
// depends on one has to check for failure.
extern "C" void Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(JNIEnv* env, jobject self, jint variant);

namespace scenetest {
namespace {

// The name becomes the test's suffix, so it must be unique and alphanumeric. The landscape round
// swaps width and height rather than having a case of its own.
struct LayoutCase {
    const char* name;
    int width, height;  // the upright window
    bool statusBar;
};

// Slack in world units for compared edges, so that float rounding in the node transforms does not
// fail a check.
constexpr float kTolerance = 0.5f;

// Transforms all four corners and takes their extremes, so a scaled, turned or flipped node still
// gives an upright box: a 100 by 50 node turned a quarter comes out 50 wide and 100 high. Only the
// node's own content size counts, not children that stick out of it.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[] = {{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    // The extremes start inverted so that the first corner replaces all four.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2& corner : corners) {
        const engine::Vec2 p = node->convertToWorldSpace(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

class LayoutTest : public SceneTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The order matters: the offsets for the two hands are compared index by index.
    std::vector<engine::Node*> barButtons() const {
        return {m->playButton, m->hintButton, m->undoButton, m->settingsButton};
    }
    // Entries may be null, for example when the named child is not found, so users of the list
    // have to skip those.
    std::vector<engine::Node*> laidOutNodes() const {
        std::vector<engine::Node*> nodes = barButtons();
        for (engine::Node* node :
             std::initializer_list<engine::Node*>{m->bottomBar, m->hideButton, m->starButton, m->playLabel, m->undoLabel,
                                                  m->settingsLabel, m->timeLabel, m->scoreCaption, m->scoreLabel,
                                                  m->movesCaption, m->movesLabel, m->playPopupHeadline, m->newGameItem,
                                                  m->cancelItem, m->playPopupBackdrop, m->backgroundSprite,
                                                  m->playLayer, m->quickUndoButton, m->getChildByName("BlackMenuBar")})
            nodes.push_back(node);
        return nodes;
    }
    // The defaulted comparison is exact, without tolerance: a repeated layout must arrive at equal
    // floats, not merely close ones.
    struct Placement {
        float x, y, scaleX, scaleY, rotation;
        bool operator==(const Placement&) const = default;
    };
    // Records local transforms, not world ones, so a moved parent shows up through its own entry.
    // Null nodes are left out, and one that appears or vanishes between two snapshots changes the
    // length and makes them unequal.
    std::vector<Placement> snapshot() const {
        std::vector<Placement> placements;
        for (const engine::Node* node : laidOutNodes()) {
            if (!node) continue;
            placements.push_back({node->getPositionX(), node->getPositionY(), node->getScaleX(), node->getScaleY(),
                                  node->getRotation()});
        }
        return placements;
    }
    // Each button's offset from the bar's middle, in the bar's coordinates.
    std::vector<float> offsetsFromBarMiddle() const {
        std::vector<float> offsets;
        // With a bar 640 wide the middle is 320: a button at 400 gives 80, and its mirror image at
        // 240 gives -80.
        const float middle = m->bottomBar->getContentSize().width * 0.5f;
        for (const engine::Node* button : barButtons()) offsets.push_back(button->getPositionX() - middle);
        return offsets;
    }

    // Expects a layout to have just run, because it compares that result with the one of a further
    // updateRotationNew call. The orientation text goes into the trace of each failure.
    void expectScreenLaidOut(const char* when) {
        SCOPED_TRACE(when);
        const engine::Size design = engine::Director::getInstance().getWinSize();
        ASSERT_TRUE(m->barShown);
        EXPECT_NEAR(worldBox(m->bottomBar).origin.y, 0.f, kTolerance) << "the bar rests on the bottom edge";
        for (const engine::Node* button : barButtons()) {
            const engine::Rect box = worldBox(button);
            EXPECT_GE(box.origin.x, -kTolerance);
            EXPECT_GE(box.origin.y, -kTolerance);
            EXPECT_LE(box.origin.x + box.size.width, design.width + kTolerance);
            EXPECT_LE(box.origin.y + box.size.height, design.height + kTolerance);
        }
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (const engine::Node* label : {static_cast<engine::Node*>(m->scoreLabel), static_cast<engine::Node*>(m->timeLabel)})
            EXPECT_LE(label->getPositionY(), design.height);
        // Taken before the repeated call, so any value that accumulates from layout to layout
        // shows as a difference.
        const std::vector<Placement> first = snapshot();
        m->updateRotationNew(1, 1);
        EXPECT_EQ(snapshot(), first) << "a second layout moved something";
    }

    // Changes the hand the way the settings row does, then lays the screen out.
    void switchHand(bool left) {
        store().setBool("SettingLeft", left);
        m->pushLeftHand(left);
        // Code 1 is the unturned orientation, which keeps the main layer at rotation 0 and
        // position (0, 0).
        m->updateRotationNew(1, 1);
    }

    // Launches upright for the case and steps until the first layout ran.
    void launchCase() {
        const LayoutCase& c = GetParam();
        launch(c.width, c.height);
        // Written after the launch but before the first step, so the value is in place when the
        // loading stages build the HUD.
        store().setBool("SettingBar", c.statusBar);
        // The loading test reaches layoutReady after about 2.27 s of stepping, so 2.4 s gets past
        // it with a few frames to spare.
        stepSeconds(2.4f);
        m = menu();
        // A failure here returns from launchCase only; the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they do not go on with a null menu.
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->layoutReady);
    }

    // Runs the check with the play popup open, upright and turned.
    void withPlayPopupOpen(const std::function<void()>& check) {
        const LayoutCase& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(launchCase());
        for (const bool turned : {false, true}) {
            SCOPED_TRACE(turned ? "landscape" : "portrait");
            if (turned) {
                // With the scene already running this acts as a change of surface size, so the
                // menu pointer is kept and not fetched again.
                launch(c.height, c.width);
                step();
            }
            // pushPlay toggles the popup: this call opens it and the one after the check closes
            // it, so the landscape round starts from a closed popup again.
            m->pushPlay(nullptr);
            stepSeconds(0.6f);
            ASSERT_TRUE(m->playPopupOpen);
            check();
            m->pushPlay(nullptr);
            stepSeconds(0.6f);
        }
    }

    // Both lists must come from barButtons order. The sizes are asserted first because the loop
    // indexes the left list by the right one's length.
    void expectMirrored(const std::vector<float>& right, const std::vector<float>& left) {
        ASSERT_EQ(right.size(), left.size());
        for (size_t i = 0; i < right.size(); ++i) EXPECT_NEAR(left[i], -right[i], kTolerance) << "button " << i;
    }

    // Null until launchCase has run, and used by the helpers without a check.
    MenuController* m = nullptr;
};

TEST_P(LayoutTest, BarOnTheBottomEdgeButtonsInsideMirroredForTheOtherHand) {
    const LayoutCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(launchCase());

    for (const bool turned : {false, true}) {
        if (turned) {
            launch(c.height, c.width);  // the surface turns
            step();
            // Makes sure the turn has reached the design size before anything is measured against
            // it.
            ASSERT_GT(engine::Director::getInstance().getWinSize().width, director().getWinSize().height);
        }
        const char* orientation = turned ? "landscape" : "portrait";
        // Set explicitly in both rounds, since the portrait round ends with the left hand active.
        switchHand(false);
        expectScreenLaidOut(orientation);
        const std::vector<float> right = offsetsFromBarMiddle();
        switchHand(true);
        expectScreenLaidOut(orientation);
        expectMirrored(right, offsetsFromBarMiddle());
        if (m->tallScreen) {
            // The expected inset does not depend on the status bar setting: on a tall screen with
            // hdFactor 2 it is -8 upright and 0 turned, for the cases with and without the bar.
            EXPECT_FLOAT_EQ(m->labelTopInset, turned ? 0.f : -4.f * m->hdFactor);
        }
    }
}

// The open play popup darkens the whole table.
TEST_P(LayoutTest, OpenPlayPopupDimsTheWholeScreen) {
    withPlayPopupOpen([this] {
        const engine::Size design = engine::Director::getInstance().getWinSize();
        const engine::Rect dim = worldBox(m->playPopupDimmer);
        // No tolerance here: the dimmer may reach past the screen edges but must not fall short of
        // them by even a fraction.
        EXPECT_LE(dim.origin.x, 0.f);
        EXPECT_LE(dim.origin.y, 0.f);
        EXPECT_GE(dim.origin.x + dim.size.width, design.width);
        EXPECT_GE(dim.origin.y + dim.size.height, design.height);
    });
}

// Every item caption of the play popup fits on its button.
TEST_P(LayoutTest, PlayPopupCaptionsFitTheirButtonsInTheLongestLanguage) {
    // Set before withPlayPopupOpen launches the scene, so the language is already in force when
    // the captions are built.
    engine::Application::setCurrentLanguage(engine::LanguageType::Dutch);
    withPlayPopupOpen([this] {
        for (const engine::Node* item : {m->newGameItem, m->replayItem, m->statisticItem, m->challengeItem, m->cancelItem}) {
            const engine::Rect button = worldBox(item);
            for (const engine::Node* child : item->getChildren()) {
                // Children of other types are passed over; only text labels are measured, and only
                // by width, not by position.
                const auto* caption = dynamic_cast<const engine::LabelTTF*>(child);
                if (!caption) continue;
                EXPECT_LE(worldBox(caption).size.width, button.size.width) << caption->getString();
            }
        }
    });
}

// The upright shapes run from 4:3 (1536x2048) through 16:10, 5:3 and 16:9 to 19:9 and 20:9
// (1440x3200).
INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutTest,
    ::testing::Values(LayoutCase{"Sd480x800", 480, 800, false}, LayoutCase{"Sd480x800Bar", 480, 800, true},
                      LayoutCase{"Hd1080x1920", 1080, 1920, false}, LayoutCase{"Hd1080x1920Bar", 1080, 1920, true},
                      LayoutCase{"Hd1200x1920", 1200, 1920, false}, LayoutCase{"Hd1200x1920Bar", 1200, 1920, true},
                      LayoutCase{"Hd1536x2048", 1536, 2048, false}, LayoutCase{"Hd1536x2048Bar", 1536, 2048, true},
                      LayoutCase{"Long1080x2280", 1080, 2280, false}, LayoutCase{"Long1080x2280Bar", 1080, 2280, true},
                      LayoutCase{"Long1440x3200", 1440, 3200, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Width and height are launched as given, so a landscape case lists the longer side first.
struct InsetCase {
    const char* name;
    int width, height;
    float inset;
};

class StatusBarInsetTest : public SceneTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(StatusBarInsetTest, LabelsMakeRoomForTheStatusBarOnlyWithoutHdAssets) {
    const InsetCase& c = GetParam();
    launch(c.width, c.height);
    store().setBool("SettingBar", true);
    stepSeconds(2.4f);
    EXPECT_FLOAT_EQ(menu()->labelTopInset, c.inset);
}

// Of the windows without hd assets, the upright one expects 15 and the wide one 3.5. The ordinary
// hd window expects 0, and the long one -8, the same -4 times hdFactor that LayoutTest checks.
INSTANTIATE_TEST_SUITE_P(Windows, StatusBarInsetTest,
                         ::testing::Values(InsetCase{"SdPortrait", 480, 800, 15.f}, InsetCase{"SdLandscape", 800, 480, 3.5f},
                                           InsetCase{"HdPortrait", 1080, 1920, 0.f},
                                           InsetCase{"LongPortrait", 1080, 2280, -4.f * 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count in freeCells is stored under the SettingSuits key and also tells the check how many
// free cell places to visit.
struct SideRowCase {
    int width, height;  // a wide window
    bool leftHand;
    int freeCells;
};

// The part of the screen neither the shown bar (its filler included) nor the label band
// covers, in design points.
struct Uncovered {
    // World y grows upwards: bottom is the upper edge of the bar and top the lower edge of the
    // label band.
    float bottom, top;
};

// The higher of bar and filler decides: with their tops at 90 and 110 the band starts at 110. If
// neither is visible it starts at 0, and without a label band it ends at the screen's height.
Uncovered uncoveredBand(const MenuController& m) {
    float bottom = 0.f;
    for (const engine::Node* bar : {static_cast<const engine::Node*>(m.bottomBar), static_cast<const engine::Node*>(m.barFiller)}) {
        if (!bar || !bar->isVisible()) continue;
        const engine::Rect box = worldBox(bar);
        bottom = std::max(bottom, box.origin.y + box.size.height);
    }
    const engine::Node* labels = m.getChildByName("BlackMenuBar");
    return {bottom, labels ? worldBox(labels).origin.y : engine::Director::getInstance().getWinSize().height};
}

// Every foundation and free cell is drawn whole between the bar and the label band and
// inside the screen, each row in its order with no place over the next, so the index corner
// of a card on any of them shows; the cards are drawn at the places' size.
void expectSideRowsUncovered(const MenuController& m, const game::GameEngine& layer, int freeCells) {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const Uncovered band = uncoveredBand(m);
    // One card stands for the size of all of them; its height is compared with that of each place.
    const engine::Node* card = layer.cardSprite(0);
    ASSERT_NE(card, nullptr);
    const engine::Rect cardBox = worldBox(card);
    for (const auto& [first, count] : {std::pair{game::kFirstFoundation, 4}, std::pair{game::kFirstFreeCell, freeCells}}) {
        SCOPED_TRACE(first == game::kFirstFoundation ? "foundations" : "free cells");
        // Starts far below the screen so the first place of a row passes, and is reset per row
        // because the two rows are not compared with each other.
        float belowTop = -1e9f;
        for (int pile = first; pile < first + count; ++pile) {
            const engine::Node* place = layer.pilePlace(pile);
            ASSERT_NE(place, nullptr) << pile;
            const engine::Rect box = worldBox(place);
            EXPECT_NEAR(box.size.height, cardBox.size.height, kTolerance) << pile;
            EXPECT_GE(box.origin.y, band.bottom - kTolerance) << pile << " behind the bar";
            EXPECT_LE(box.origin.y + box.size.height, band.top + kTolerance) << pile << " under the label band";
            EXPECT_GE(box.origin.x, -kTolerance) << pile;
            EXPECT_LE(box.origin.x + box.size.width, design.width + kTolerance) << pile;
            // Pile numbers must rise up the screen: each place has to begin at or above the top of
            // the one before it, which checks order and overlap at once.
            EXPECT_GE(box.origin.y, belowTop - kTolerance) << pile << " over the place below it";
            belowTop = box.origin.y + box.size.height;
        }
    }
}

class SideRowsTest : public SceneTest, public ::testing::WithParamInterface<SideRowCase> {};

TEST_P(SideRowsTest, EveryPlaceIsUncoveredAndThePartsScaleKeptWhereItFits) {
    const SideRowCase& c = GetParam();
    launch(c.width, c.height);
    store().setBool("SettingLeft", c.leftHand);
    store().setInt("SettingSuits", c.freeCells);
    stepSeconds(2.4f);
    MenuController* m = menu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->barShown);
    game::GameEngine* layer = play();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->landscapeLayout);
    expectSideRowsUncovered(*m, *layer, c.freeCells);

    // The scale of the width stays wherever its row of four fits the uncovered band.
    const float h = layer->pilePlace(game::kFirstFoundation)->getContentSize().height;
    // The scale that calculateCardSize yields from the widths alone, before the height of the band
    // is taken into account.
    const float widthScale =
        game::calculateCardSize(layer->portraitWidth, layer->landscapeWidth, layer->pilePlace(1)->getContentSize().width)
            .landscapeCardScale;
    const Uncovered band = uncoveredBand(*m);
    const float layerScale = layer->getScaleY();
    // Four scaled cards and three gaps, brought to world units by the layer's scale. With h 100,
    // scale 0.8, gap 10 and layer scale 1 this is 350: a band of 360 keeps the scale, one of 300
    // needs a smaller one. Four is used even with fewer free cells, as there are always four
    // foundations.
    const float rowOfFour = (4.f * h * widthScale + 3.f * layer->landscapeGap) * layerScale;
    if (rowOfFour <= band.top - band.bottom) {
        EXPECT_FLOAT_EQ(layer->landscapeCardScale, widthScale);
    } else {
        // Only that the scale shrank is checked here; that the smaller rows really fit was checked
        // by expectSideRowsUncovered above.
        EXPECT_LT(layer->landscapeCardScale, widthScale);
    }
}

// Nine windows, two hands and three free cell counts make 54 cases.
std::vector<SideRowCase> sideRowCases() {
    std::vector<SideRowCase> cases;
    // 4:3, 5:3, 16:10, 16:9, 19:9 and 21:9.
    const std::pair<int, int> windows[] = {{800, 600}, {2048, 1536}, {800, 480},  {1280, 800}, {960, 540},
                                           {1920, 1080}, {2280, 1080}, {1280, 544}, {2520, 1080}};
    for (const auto& [width, height] : windows)
        for (bool left : {false, true})
            for (int cells : {1, 2, 4}) cases.push_back({width, height, left, cells});
    return cases;
}

// Builds names such as 800x600Left1Cells; all four fields go in, which keeps them unique.
INSTANTIATE_TEST_SUITE_P(Windows, SideRowsTest, ::testing::ValuesIn(sideRowCases()), [](const auto& info) {
    const SideRowCase& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) + (c.leftHand ? "Left" : "Right") +
           std::to_string(c.freeCells) + "Cells";
});

// A play layer made by a new game is laid out in the band from its first layout on, as is
// the one loading made.
TEST_F(SceneTest, ALandscapeNewGameLaysItsSideRowsOutUncovered) {
    for (const std::pair<int, int>& window : {std::pair{960, 540}, std::pair{2280, 1080}}) {
        SCOPED_TRACE(std::to_string(window.first) + "x" + std::to_string(window.second));
        MenuController* m = launchLoaded(window.first, window.second);
        ASSERT_NE(m, nullptr);
        stepSeconds(1.f);
        m->pushNewGame(m);
        // Fetched after pushNewGame because a new game replaces the play layer, so an earlier
        // pointer would not be the layer under test.
        game::GameEngine* layer = play();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->dealing) << "no new deal";
        ASSERT_TRUE(layer->landscapeLayout);
        // No frame has run since the request, so rows that only a later layout puts right would
        // fail here. The second check repeats this after 1.5 s.
        expectSideRowsUncovered(*m, *layer, 4);
        stepSeconds(1.5f);
        expectSideRowsUncovered(*m, *layer, 4);
    }
}

TEST_F(SceneTest, LayoutBeforeLoadingEndsMovesOnlyTheLoadingDisplay) {
    launch(540, 960);
    // At 0.6 s the bar already exists, built in stage two at about 0.2 s, but loading has not
    // ended.
    stepSeconds(0.6f);
    MenuController* m = menu();
    ASSERT_FALSE(m->layoutReady);
    // Set by hand to a value other than the 3 passed below, so an early layout that stored its
    // code would be noticed.
    m->orientationCode = 1;
    const engine::Vec2 bar = m->bottomBar->getPosition();
    // A 16:9 landscape design: 640 * 16 / 9 is about 1137.78, which puts the centred logo at about
    // 568.89.
    director().setDesignResolutionSize(1137.78f, 640.f);
    m->updateRotationNew(3, 3);
    EXPECT_EQ(m->orientationCode, 1);
    EXPECT_EQ(m->bottomBar->getPosition(), bar);
    EXPECT_FLOAT_EQ(m->loadingLogo->getPositionX(), 1137.78f / 2.f);
}

TEST_F(SceneTest, OrientationCodesTurnTheMainLayer) {
    MenuController* m = launchLoaded(540, 960);
    const engine::Size design = engine::Director::getInstance().getWinSize();
    struct Case {
        int code;
        float rotation;
        engine::Vec2 position;
    };
    // Code 0 expects the same turn as code 4. Code 1 comes last so that it has to undo an earlier
    // turn instead of finding the layer still in its initial state.
    for (const Case& c : {Case{2, 90.f, {0.f, design.width}}, Case{3, 180.f, {design.width, design.height}},
                          Case{4, -90.f, {design.height, 0.f}}, Case{0, -90.f, {design.height, 0.f}},
                          Case{1, 0.f, {0.f, 0.f}}}) {
        m->updateRotationNew(c.code, c.code);
        EXPECT_FLOAT_EQ(m->getRotation(), c.rotation) << c.code;
        EXPECT_EQ(m->getPosition(), c.position) << c.code;
    }
}

// On a long screen the activity's bottom-bar variant moves the play button next to the
// settings button; the bar reads it when it next places the play button.
TEST_F(SceneTest, TheActivitysBottomBarVariantPlacesThePlayButton) {
    // Installed before the native entry point is called, since the hooks carry the call to the
    // app.
    app::installNativeHooks();
    MenuController* m = launchLoaded(540, 1080);
    ASSERT_TRUE(m->tallScreen);
    // With hdFactor 2 and handSign 1 the shift is 70; handSign turns its direction with the hand.
    const float shift = 35.f * m->hdFactor * m->handSign;
    struct Case {
        int variant;
        // A pointer to member lets the table name the neighbouring button without an instance; it
        // is resolved against the live menu in the check.
        engine::MenuItemSprite* MenuController::*beside;
        float sign;
    };
    // Variant 1 expects the play button one shift beyond settings, variant 0 one shift before
    // hint. Running 0 second shows that the move can be reversed.
    for (const Case& c : {Case{1, &MenuController::settingsButton, 1.f}, Case{0, &MenuController::hintButton, -1.f}}) {
        Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(nullptr, nullptr, c.variant);
        // The native call alone does not move the button; a frame has to pass before the position
        // is read.
        step();
        EXPECT_FLOAT_EQ(m->playButton->getPositionX(), (m->*c.beside)->getPositionX() + c.sign * shift) << c.variant;
        EXPECT_FLOAT_EQ(m->playLabel->getPositionX(), m->playButton->getPositionX()) << c.variant;
    }
}

}  // namespace
}  // namespace scenetest
