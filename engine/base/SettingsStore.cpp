#include "engine/base/SettingsStore.h"

namespace engine {

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

template <class T>
T SettingsStore::get(const std::string& key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

template <class T>
void SettingsStore::set(const std::string& key, T value) {
    std::lock_guard lock(mutex_);
    values_[key] = Value(std::move(value));
    dirty_ = true;
}

bool SettingsStore::getBool(const std::string& key, bool d) const { return get<bool>(key, d); }
int SettingsStore::getInt(const std::string& key, int d) const { return get<int>(key, d); }
float SettingsStore::getFloat(const std::string& key, float d) const { return get<float>(key, d); }
std::string SettingsStore::getString(const std::string& key, const std::string& d) const {
    return get<std::string>(key, d);
}

void SettingsStore::setBool(const std::string& key, bool v) { set<bool>(key, v); }
void SettingsStore::setInt(const std::string& key, int v) { set<int>(key, v); }
void SettingsStore::setFloat(const std::string& key, float v) { set<float>(key, v); }
void SettingsStore::setString(const std::string& key, const std::string& v) { set<std::string>(key, v); }

void SettingsStore::openDefaultIfNeeded() const {}

bool SettingsStore::commit(bool force) {
    std::lock_guard lock(mutex_);
    dirty_ = false;
    return true;
}

void SettingsStore::commitIfDirty() { commit(false); }
bool SettingsStore::flush() { return commit(true); }

void SettingsStore::open(const std::string& filePath) {
    std::lock_guard lock(mutex_);
    values_.clear();
    path_ = filePath;
    opened_ = true;
    dirty_ = false;
}

void SettingsStore::resetForTests() {
    std::lock_guard lock(mutex_);
    values_.clear();
    path_.clear();
    opened_ = true;
    dirty_ = false;
}

std::string SettingsStore::filePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

}  // namespace engine
