#pragma once
// The settings page as the main scene, the tutorial and the native entries reach it: null
// until the settings screen exists.

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace widgets {
class ScrollView;
}

namespace settings {

class SettingsScrollView : public engine::Layer {
public:
    static SettingsScrollView* sharedInstance();

    // Hides (false) everything around the tutorial: every direct child of the page, of the
    // play layer and of the main scene, and the scroll view's enable flag. Shown again
    // (true), each of those nodes gets back the visibility it had when it was hidden; nodes
    // removed meanwhile are skipped and nodes made meanwhile keep their own.
    void setvisibileChildren(bool visible);
    // The tutorial row: opens the tutorial over the hidden page; nothing changes when no
    // tutorial could be made.
    void pushTutorial(engine::Ref* sender);

    std::uint8_t relayoutPending = 1;
    widgets::ScrollView* scrollView = nullptr;

protected:
    SettingsScrollView();
    ~SettingsScrollView() override;

private:
    struct KeptVisibility {
        engine::RefPtr<engine::Node> node;
        bool visible;
    };
    void hideChildrenOf(engine::Node* parent);

    std::vector<KeptVisibility> kept_;
    bool hidden_ = false;
};

}  // namespace settings
