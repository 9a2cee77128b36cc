#pragma once
// Connects the activity's native methods to the subsystems that do the work.

#include "app/bridge/NativeHooks.h"

namespace app {

// Sets every hook of NativeHooks::shared(); called by the load hook.
void installNativeHooks();

}  // namespace app
