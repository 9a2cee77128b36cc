/*
 * Holds the one process-wide hook set, built on first use.
 */
#include "app/bridge/NativeHooks.h"

namespace app {

NativeHooks& NativeHooks::shared() {
    static NativeHooks hooks;
    return hooks;
}

}  // namespace app
