#pragma once
// The daily-challenge calendar as the main scene reaches it; null until the screen exists.

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace screens {

class DailyChallenge : public engine::Layer {
public:
    using Factory = ScreenFactory<DailyChallenge>;
    static DailyChallenge* createLayer();
    // The layer made last, while it lives.
    static DailyChallenge* sharedInstance();

    virtual bool isOpen() const { return false; }
    virtual void openDailyChallenge() {}
    virtual void pushCloseDailyChallenge(engine::Ref*) {}
    virtual void pushCloseRewards(engine::Ref*) {}
    virtual void updateRotationNew(int, int) {}

protected:
    DailyChallenge() = default;
    ~DailyChallenge() override;
};

}  // namespace screens
