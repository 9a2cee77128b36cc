#pragma once
// The statistics screen as the main scene reaches it. Until the screen exists createLayer
// answers null; the main scene then treats it as never open.

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace screens {

class Statistik : public engine::Layer {
public:
    using Factory = ScreenFactory<Statistik>;
    static Statistik* createLayer() { return Factory::make(); }

    virtual void openStatistik() {}
    virtual bool isOpen() const { return false; }
    virtual void showStatistik(bool) {}
    virtual void pushCloseStatistics(engine::Ref*) {}
    virtual void updateRotationNew(int, int) {}

protected:
    Statistik() = default;
};

}  // namespace screens
