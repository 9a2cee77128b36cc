#pragma once
// The settings page as the main scene and the native entries reach it: null until the
// settings screen exists.

#include <cstdint>

#include "engine/scene/Layer.h"

namespace settings {

class SettingsScrollView : public engine::Layer {
public:
    static SettingsScrollView* sharedInstance();

    std::uint8_t relayoutPending = 1;

protected:
    SettingsScrollView();
    ~SettingsScrollView() override;
};

}  // namespace settings
