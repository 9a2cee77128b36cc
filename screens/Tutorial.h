#pragma once
// The tutorial as the main scene reaches it: the running tutorial, or null when none runs.

#include "engine/scene/Layer.h"

namespace screens {

class Tutorial : public engine::Layer {
public:
    static Tutorial* sharedInstance();

    virtual void pushCloseTutorial(engine::Ref*) {}
    virtual void updateRotationNew(int, int) {}

protected:
    Tutorial();
    ~Tutorial() override;
};

}  // namespace screens
