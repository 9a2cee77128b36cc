#pragma once
// The rules' integer keys over the engine's settings store.

#include "game/model/SettingsHook.h"

namespace game {

class StoreSettingsHook : public SettingsHook {
public:
    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    bool commitInt(const std::string& key, int value) override;
};

}  // namespace game
