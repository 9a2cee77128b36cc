#pragma once
// The scrolling page of the statistics screen: one section per game variant, each with a
// title, a row of variant icons and rows of values read from the settings store, followed
// in the first section by the lifetime totals. It is rebuilt from the store at every build,
// shows through a scissor clip of its own, scrolls vertically with a thin scroll bar that
// fades in while the content moves, and draws every title and row name through one shared
// bitmap-font label.
//
// In the comments h is the HD factor (2 when "isHD", else 1); pw is the width of the
// statistics panel image.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "widgets/ScissorClip.h"

namespace engine {
class LabelBMFont;
class Sprite;
}  // namespace engine

namespace widgets {
class ScrollView;
}

namespace screens {

class StatistikScrollView : public engine::Layer {
public:
    // Opacity steps of the scroll bar per 1/120 s tick, and its top opacity.
    static constexpr float kScrollBarInterval = 1.f / 120.f;
    static constexpr float kScrollBarStep = 17.85f;
    static constexpr float kScrollBarTop = 229.5f;

    // A new, built page (autoreleased), or null when its init fails.
    static StatistikScrollView* createLayer();
    // The page made last, while it lives.
    static StatistikScrollView* sharedInstance();

    bool init() override;
    // Draws the page within its scissor clip.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) override;

    // Builds the page from the store: clears the content first.
    void openStatistik();
    // Takes the shared label out, then builds the page.
    void refreshStatistikValues();
    // Places the scroll view and shows the top of the page; nothing until the main scene's
    // layout is ready.
    void updateRotationNew(int orientationCode, int previousOrientationCode);
    // Every 1/120 s: the bar fades in while the content moves, out when it rests, and
    // travels with the content.
    void updateScrollBar(float dt);

    // The scissor rectangle (design points) for the main scene's orientation code; a code
    // outside 1-4 clips to the page's frame, the scroll view's rectangle on screen.
    engine::Rect clipRect(int orientationCode) const;

    engine::RefPtr<engine::Sprite> panelTemplate;  // never shown; its width is pw
    engine::LayerColor* contentLayer = nullptr;    // the scrolled content
    engine::LayerColor* scrollBar = nullptr;       // child of contentLayer, made anew by every build
    widgets::ScrollView* scrollView = nullptr;
    engine::LabelBMFont* sharedLabel = nullptr;    // holds the glyphs of the titles and row names
    float screenHeight = 0.f, screenWidth = 0.f;
    float heightReduction = 0.f;
    int hdFactor = 1;
    bool klondikeOrFreeCellFree = false;
    float scrollBarFactor = 1.f;

protected:
    StatistikScrollView() = default;
    ~StatistikScrollView() override;

private:
    struct Section;
    struct Row;

    void readScreenSize();
    void addScrollBar();
    void addSection(const Section& section, int index);
    engine::LabelBMFont* addTitle(const Section& section, float r);
    void addIcons(int count, float r);
    void addRow(const Row& row, float y);
    void addSeparator(float y);
    void mergeNamesIntoSharedLabel();
    float contentHeight() const;
    engine::Rect pageFrame() const;

    float pw_ = 0.f;
    std::vector<engine::LabelBMFont*> names_;  // titles and row names of the build in progress
    widgets::ScissorClip clip_;
};

}  // namespace screens
