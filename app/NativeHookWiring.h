#pragma once
// Connects the activity's native methods to the subsystems that do the work.

#include <memory>

#include "app/bridge/NativeHooks.h"

namespace app {

// Sets every hook of NativeHooks::shared(); called by the load hook.
void installNativeHooks();

// The last picked background image that passed the checks, kept for the settings screen,
// which puts it on the table; null before one arrives. Frame loop only.
std::shared_ptr<const CustomBackgroundImage> latestCustomBackground();

}  // namespace app
