// Our generated art at the places the HUD puts it: what a frame draws (its trimmed, opaque
// part) against the captions, the screen's edges, the popup's title and the win popup's
// variant name.

#include <algorithm>
#include <string>

#include "WinFlowFixture.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

namespace winflowtest {
namespace {

using scene::MenuController;

constexpr float kTolerance = 0.5f;

struct Box {
    float left, bottom, right, top;
};

Box worldBoxOf(const engine::Node* node, const engine::Rect& local) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner : {engine::Vec2(local.origin.x, local.origin.y),
                                      engine::Vec2(local.origin.x + local.size.width, local.origin.y),
                                      engine::Vec2(local.origin.x, local.origin.y + local.size.height),
                                      engine::Vec2(local.origin.x + local.size.width, local.origin.y + local.size.height)}) {
        const engine::Vec2 p = node->convertToWorldSpace(corner);
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
    }
    return box;
}

Box contentBox(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return worldBoxOf(node, {0.f, 0.f, s.width, s.height});
}

// Where a sprite (or a menu item's normal image) draws: its frame's trimmed part.
Box drawnBox(const engine::Node* node) {
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(node)) node = item->getNormalImage();
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    const engine::SpriteFrame* frame = sprite ? sprite->getDisplayFrame() : nullptr;
    if (!frame) return contentBox(node);
    const engine::Size original = frame->getOriginalSize();
    const engine::Rect trimmed = frame->getRect();
    const engine::Vec2 offset = frame->getOffset();
    const float w = trimmed.size.width, h = trimmed.size.height;  // unrotated
    return worldBoxOf(node, {original.width / 2 + offset.x - w / 2, original.height / 2 + offset.y - h / 2, w, h});
}

// The top of a bitmap-font label's glyphs (each glyph a child sprite), else of its box.
float glyphTop(const engine::Node* label) {
    float top = -1e9f;
    for (const engine::Node* glyph : label->getChildren()) top = std::max(top, drawnBox(glyph).top);
    return label->getChildren().empty() ? contentBox(label).top : top;
}

struct WindowCase {
    int width, height;
};

class BarArtTest : public WinFlowTest, public testing::WithParamInterface<WindowCase> {};

// Each caption lies under its icon's tile, and every tile lies on the screen.
TEST_P(BarArtTest, CaptionsLieUnderTheirIconsAndTheIconsOnTheScreen) {
    MenuController* m = launchLoaded(GetParam().width, GetParam().height);
    ASSERT_NE(m, nullptr);
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const std::pair<engine::Node*, engine::Node*> pairs[] = {
        {m->playButton, m->playLabel}, {m->undoButton, m->undoLabel}, {m->settingsButton, m->settingsLabel}};
    for (const auto& [button, caption] : pairs) {
        ASSERT_TRUE(button && caption);
        const Box icon = drawnBox(button);
        EXPECT_GE(icon.bottom, glyphTop(caption) - kTolerance) << "caption over the icon at x " << icon.left;
    }
    for (engine::Node* button : {m->playButton, m->hintButton, m->undoButton, m->settingsButton}) {
        const Box icon = drawnBox(button);
        EXPECT_TRUE(icon.left >= -kTolerance && icon.right <= design.width + kTolerance && icon.bottom >= -kTolerance)
            << icon.left << " " << icon.bottom << " " << icon.right;
    }
}

// With the bar hidden the quick-undo button is the way back: its tile shows whole.
TEST_P(BarArtTest, QuickUndoShowsWholeWithTheBarHidden) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left hand" : "right hand");
        launch(GetParam().width, GetParam().height);
        store().setBool("SettingLeft", left);
        stepSeconds(2.4f);
        MenuController* m = menu();
        ASSERT_NE(m, nullptr);
        const engine::Size design = engine::Director::getInstance().getWinSize();
        const Box tile = drawnBox(m->quickUndoButton);
        EXPECT_GE(tile.left, -kTolerance);
        EXPECT_LE(tile.right, design.width + kTolerance);
        EXPECT_GE(tile.bottom, -kTolerance);
    }
}

// The band over the play popup's title stays clear of the title's capitals, which reach
// about 0.82 of the text's line box (descent and cap height of the font over its line).
TEST_P(BarArtTest, PlayPopupBandLeavesTheTitleClear) {
    MenuController* m = launchLoaded(GetParam().width, GetParam().height);
    ASSERT_NE(m, nullptr);
    m->pushPlay(m);
    stepSeconds(1.f);
    ASSERT_TRUE(m->playPopupOpen);
    const Box title = contentBox(m->playPopupHeadline);
    const Box band = drawnBox(m->headlineGraphic);
    EXPECT_GE(band.bottom, title.bottom + 0.85f * (title.top - title.bottom));
}

// "Mode - FreeCell": the variant button's arrow lies beside the name, not over it.
TEST_P(BarArtTest, VariantButtonLeavesTheVariantNameWhole) {
    MenuController* m = launchLoaded(GetParam().width, GetParam().height);
    ASSERT_NE(m, nullptr);
    m->gewonnen();
    stepSeconds(2.9f + 0.5f);
    const engine::Node* name = popupChild("ModeWonValue");
    const engine::Node* button = popupChild("WinPopupVariantButton");
    ASSERT_TRUE(name && button);
    EXPECT_GE(drawnBox(button).left, contentBox(name).right);
}

INSTANTIATE_TEST_SUITE_P(Windows, BarArtTest,
                         testing::Values(WindowCase{540, 960}, WindowCase{480, 800}, WindowCase{960, 540},
                                         WindowCase{800, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace winflowtest
