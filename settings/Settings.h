#pragma once
// The settings overlay as the main scene reaches it; null until the screen exists.

#include <cstdint>

#include "engine/scene/Layer.h"
#include "screens/ScreenStandIn.h"

namespace settings {

class Settings : public engine::Layer {
public:
    using Factory = screens::ScreenFactory<Settings>;
    static Settings* createLayer();
    static Settings* sharedInstance();

    virtual void openSettigs() {}
    bool isOpen() const { return openFlag != 0; }
    virtual void showSettings(bool open) { openFlag = open ? 1 : 0; }
    virtual void pushCloseSettings(engine::Ref*) { openFlag = 0; }
    virtual void pushCloseSettingsFast(engine::Ref*) { openFlag = 0; }
    virtual void updateRotationNew(int, int) {}

    std::uint8_t openFlag = 0;  // 1 while the frame is shown

protected:
    Settings() = default;
    ~Settings() override;
};

}  // namespace settings
