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
    // Makes every write so far durable before returning (the save file relies on it).
    // False when the writes could not be made durable.
    virtual bool commit() = 0;
};

}  // namespace game
