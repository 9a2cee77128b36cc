/*
 * Forwards integer settings to the engine's shared store and keeps no copy, so every instance
 * works on the same values.
 */
#include "game/StoreSettingsHook.h"

#include "engine/base/SettingsStore.h"

namespace game {

int StoreSettingsHook::getInt(const std::string& key) { return engine::SettingsStore::shared().getInt(key); }

void StoreSettingsHook::setInt(const std::string& key, int value) {
    engine::SettingsStore::shared().setInt(key, value);
}

bool StoreSettingsHook::commitInt(const std::string& key, int value) {
    return engine::SettingsStore::shared().commitInt(key, value);
}

}  // namespace game
