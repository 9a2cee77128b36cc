#pragma once
// Small pieces the main scene's popups are built from: buttons of two images of one frame
// (each goes alone into a widgets::ScrollMenu, which darkens it while pressed), texts of the
// language tables and the sized bitmap-font labels.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/LocalizedString.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "widgets/SizedLabel.h"

namespace scene::popup {

inline constexpr const char* kBitmapFont = "arial.fnt";
inline constexpr const char* kTrueTypeFont = "arial.ttf";
inline constexpr engine::Color3B kWhite{255, 255, 255};

// A language-table text, shown as it stands (never used as a format).
inline std::string text(const char* key) { return app::LocalizedString::create(key); }

// A menu item of two images of the frame; null when the frame is missing.
inline engine::MenuItemSprite* frameButton(const char* frame) {
    return engine::MenuItemImage::createWithFrameNames(frame, frame);
}

// A white sized bitmap-font label; null when the font is missing.
inline engine::LabelBMFont* whiteLabel(const std::string& s, float size,
                                       engine::TextAlignment alignment = engine::TextAlignment::Left) {
    engine::LabelBMFont* label = widgets::SizedLabel::create(s, kBitmapFont, size, alignment);
    if (label) label->setColor(kWhite);
    return label;
}

// Shrinks a node whose size as drawn in its parent (its own scale included) exceeds the
// width or the height given (a limit of 0 or less is no limit) until it fits; a node that
// fits keeps its scale.
inline void shrinkToFit(engine::Node* node, float maxWidth, float maxHeight) {
    if (!node) return;
    const engine::Size size = node->getContentSize();
    const float width = size.width * std::fabs(node->getScaleX());
    const float height = size.height * std::fabs(node->getScaleY());
    float factor = 1.f;
    if (maxWidth > 0.f && width > maxWidth) factor = std::min(factor, maxWidth / width);
    if (maxHeight > 0.f && height > maxHeight) factor = std::min(factor, maxHeight / height);
    if (factor >= 1.f) return;
    node->setScaleX(node->getScaleX() * factor);
    node->setScaleY(node->getScaleY() * factor);
}

// Takes a popup node off the scene with its actions; the menu an item is alone in goes too.
inline void removeNode(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}
inline void removeItemAndMenu(engine::MenuItem* item) {
    if (!item) return;
    if (auto* menu = dynamic_cast<engine::Menu*>(item->getParent())) {
        menu->removeFromParentAndCleanup(true);
    } else {
        item->removeFromParentAndCleanup(true);
    }
}

}  // namespace scene::popup
