#pragma once
// The tutorial as the main scene reaches it: made anew each time it opens (null until the
// screen exists), the running tutorial, or null when none runs.

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace screens {

class Tutorial : public engine::Layer {
public:
    using Factory = ScreenFactory<Tutorial>;
    // A new tutorial layer for the opener to add at z 1000, or null.
    static Tutorial* createLayer();
    static Tutorial* sharedInstance();

    virtual void pushCloseTutorial(engine::Ref*) {}
    virtual void updateRotationNew(int, int) {}

protected:
    Tutorial();
    ~Tutorial() override;
};

}  // namespace screens
