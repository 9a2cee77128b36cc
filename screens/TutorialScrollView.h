#pragma once
// The tutorial's page: headings, texts and one picture on a transparent container that a
// vertical scroll view moves (unclipped, without bouncing). The texts come from the
// language tables through keys that carry the edition's suffix; the editions of group A
// show section three in two parts and hide the level sections and section four.
//
// Labels are placed by their top-left corner; the first heading by its left middle and the
// picture by its top centre. The content is as tall as the page needs (at least the view):
// 50h above the first heading and below the last text. In the comments h is the HD factor.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}  // namespace engine

namespace widgets {
class ScrollView;
}

namespace screens {

// The edition rules of the page, from the package name of the edition.
struct TutorialEdition {
    std::string suffix;  // takes the place of %s in every key
    bool groupA = false;

    static TutorialEdition of(const std::string& packageName);
    // The key of the format with the suffix in place of %s.
    std::string key(const char* format) const;
};

class TutorialScrollView : public engine::Layer {
public:
    enum class Kind { FirstHeading, Heading, LevelHeading, Text, Picture };

    // One element of the page, in the order it is placed top to bottom.
    struct Element {
        std::string key;  // empty for the picture
        Kind kind;
        engine::Node* node;  // the label or the picture
        bool shown;
    };

    static TutorialScrollView* createLayer();
    bool init() override;
    // Lays the page out; the arguments are not used. Nothing until the main scene's layout
    // is ready.
    virtual void updateRotationNew(int orientationCode, int previousOrientationCode);

    // Every element made, top to bottom.
    const std::vector<Element>& elements() const { return elements_; }

    engine::LayerColor* contentLayer = nullptr;
    widgets::ScrollView* scrollView = nullptr;
    engine::Sprite* tutorialImage = nullptr;
    float screenHeight = 0.f, screenWidth = 0.f;
    int hdFactor = 1;
    float contentHeight = 0.f;  // the scrolled content's height
    bool longScreen = false;

protected:
    TutorialScrollView() = default;

private:
    void readScreenSize(bool exchangedForSideways);
    bool buildScrollView();
    void buildElements();
    void addLabel(const char* format, Kind kind, bool shown);
    void addPicture();
    float placeElementsBelowTop();
    float wrapWidth() const;

    TutorialEdition edition_;
    std::vector<Element> elements_;
};

}  // namespace screens
