#pragma once
// The integer keys of the settings store as the rules see them; the play layer supplies
// an adapter over the engine's store.

#include <string>

namespace game {

class SettingsHook {
public:
    virtual ~SettingsHook() = default;
    // A key never written reads 0.
    virtual int getInt(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // Stores value under key and makes it and every write so far durable before returning
    // (the save file's commit point). False when that failed: the key then keeps its old
    // value, and no later commit makes the new one durable.
    virtual bool commitInt(const std::string& key, int value) = 0;
};

}  // namespace game
