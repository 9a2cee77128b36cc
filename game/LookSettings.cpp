/*
 * Reads a stored look choice and repairs it in the settings store if it is out of range.
 */
#include "game/LookSettings.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"

namespace game {

int readLook(const LookSetting& look) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int value = store.getInt(look.key);
    // A stored card face of 7 fails here and becomes 5.
    if (look.accepts(value)) return value;
    engine::log("%s = %d is out of range; using and storing %d", look.key, value, look.fallback);
    store.setInt(look.key, look.fallback);
    return look.fallback;
}

}  // namespace game
