/*
 * Keeps typed settings in a map under mutex_ and carries them to disk through the writer thread. A
 * set raises generation_; commitIfDirty() leaves a copy of the values in handedOver_ for a queued
 * job, while flush() and commitInt() run commitNow() on the writer thread and return its result.
 * Both paths end in write(), which records the generation as committed or failed. Where both locks
 * are taken, commitMutex_ comes before mutex_.
 */
#include "engine/base/SettingsStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Writer.h"

namespace engine {
namespace {

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Moves an unusable store file to "<path>.corrupt-<n>" (the first free n); false if it stays.
bool keepAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        // rename() would replace an existing file, so names already taken are passed over: with
        // ".corrupt-1" present the file becomes ".corrupt-2". A failed rename ends the search at
        // once.
        if (pathExists(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            log("SettingsStore: %s could not be read; kept as %s", path.c_str(), aside.c_str());
            return true;
        }
        break;
    }
    log("SettingsStore: %s could not be read nor moved aside; the file is left as it is", path.c_str());
    return false;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store(true);
    return store;
}

// A stored value of a type the store does not hold is skipped.
SettingsStore::Settings SettingsStore::fromPropertyList(const Value& root) {
    Settings settings;
    for (const auto& [key, v] : root.asDictionary()) {
        switch (v.type()) {
            case Value::Type::Bool: settings[key] = v.asBool(); continue;
            case Value::Type::Integer:
                // The list holds 64-bit integers; one outside int, such as 3000000000, would
                // change value in the cast, so it breaks out to the log line instead.
                if (v.asInteger() >= INT_MIN && v.asInteger() <= INT_MAX) {
                    settings[key] = static_cast<int>(v.asInteger());
                    continue;
                }
                break;
            case Value::Type::Real: settings[key] = static_cast<float>(v.asReal()); continue;
            case Value::Type::String: settings[key] = v.asString(); continue;
            default: break;
        }
        log("SettingsStore: value of \"%s\" skipped (not a bool, an int in range, a float or a string)", key.c_str());
    }
    return settings;
}

Value SettingsStore::toPropertyList(const Settings& settings) {
    Value::Dictionary dict;
    for (const auto& [key, setting] : settings) {
        std::visit([&dict, &k = key](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>) {
                // The list has no float type; widening to double is exact, and narrowing that
                // double again gives the same float.
                dict.emplace(k, Value(static_cast<double>(x)));
            } else {
                dict.emplace(k, Value(x));
            }
        }, setting);
    }
    return Value(std::move(dict));
}

void SettingsStore::openDefaultIfNeededLocked() const {
    if (opened_ || !openDefaultOnFirstUse_) return;
    loadLocked(FileUtils::shared().getWritablePath() + kFileName);
}

std::string SettingsStore::previousPathFor(const std::string& filePath) { return filePath + kPreviousSuffix; }

void SettingsStore::loadLocked(const std::string& filePath) const {
    values_.clear();
    path_ = filePath;
    opened_ = true;
    writable_ = true;
    changeCount_.fetch_add(1, std::memory_order_release);
    if (filePath.empty()) return;
    FileUtils::shared().removeStaleTemporaryFiles(std::filesystem::path(filePath).parent_path().string());

    const bool haveCurrent = pathExists(filePath);
    if (haveCurrent) {
        if (std::optional<Settings> current = readSettings(filePath)) {
            values_ = std::move(*current);
            return;
        }
        // Once the bad file is moved aside, its path is free for later commits; if it stays,
        // writable_ turns false so that no commit overwrites it.
        writable_ = keepAside(filePath);
    }
    // The previous generation: a kill between the two renames of a commit, or a current
    // file that cannot be parsed.
    const std::string previous = previousPathFor(filePath);
    if (!pathExists(previous)) return;
    if (std::optional<Settings> older = readSettings(previous)) {
        values_ = std::move(*older);
        log("SettingsStore: %s %s; loaded its previous generation %s", filePath.c_str(),
            haveCurrent ? "could not be read" : "is missing", previous.c_str());
    } else {
        log("SettingsStore: the previous generation %s could not be read either; starting empty", previous.c_str());
    }
}

std::optional<SettingsStore::Settings> SettingsStore::readSettings(const std::string& path) {
    auto root = PropertyList::readFile(path);
    if (!root || !root->isDictionary()) return std::nullopt;
    return fromPropertyList(*root);
}

template <class T>
T SettingsStore::get(const std::string& key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    openDefaultIfNeededLocked();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if matches the stored type exactly, without conversion: after setInt("volume", 1),
    // getFloat("volume", 0.5f) returns 0.5.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

template <class T>
void SettingsStore::set(const std::string& key, T value) {
    std::lock_guard lock(mutex_);
    openDefaultIfNeededLocked();
    values_[key] = Setting(std::move(value));
    ++generation_;
    changeCount_.fetch_add(1, std::memory_order_release);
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

SettingsStore::~SettingsStore() {
    bool used = false;
    {
        std::lock_guard lock(mutex_);
        used = usedWriter_;
    }
    // Queued jobs hold this, so they must finish before the members go. The wait comes after
    // mutex_ is released because those jobs take it.
    if (used) Writer::shared().flush();
}

bool SettingsStore::onWriter(const std::function<bool()>& job) {
    Writer& writer = Writer::shared();
    // Waiting on the future from the writer thread would block the only thread that can run the
    // job. Elsewhere get() keeps the caller waiting, which lets commitInt() capture its arguments
    // by reference.
    if (writer.isWriterThread()) return job();
    return writer.submit(job).get();
}

void SettingsStore::commitIfDirty() {
    {
        std::lock_guard lock(mutex_);
        openDefaultIfNeededLocked();
        // Example: flush() fails at generation 7 while 6 was the last one handed over.
        // failedGeneration_ is then 7, and frames skip the write until a set raises generation_ to
        // 8.
        if (generation_ == handedGeneration_ || generation_ == failedGeneration_) return;
        handedGeneration_ = generation_;
        if (path_.empty()) {
            committedGeneration_ = generation_;
            return;
        }
        if (!writable_) return;
        handedOver_ = Copy{values_, generation_, path_};
        if (commitQueued_) return;  // the queued job takes this newer copy
        commitQueued_ = true;
        usedWriter_ = true;
    }
    Writer::shared().submit([this] { return writeHandedOver(); });
}

bool SettingsStore::writeHandedOver() {
    Copy copy;
    {
        std::lock_guard lock(mutex_);
        commitQueued_ = false;
        if (!handedOver_) return true;  // reopened meanwhile
        copy = std::move(*handedOver_);
        handedOver_.reset();
        // A flush() queued earlier reads the values only when it runs, so it may write generation
        // 9 while this copy of 8 still waits; writing 8 afterwards would put older values back on
        // disk.
        if (copy.generation <= committedGeneration_ || copy.path != path_) return true;
    }
    return write(copy);
}

bool SettingsStore::flush() {
    {
        std::lock_guard lock(mutex_);
        usedWriter_ = true;
    }
    return onWriter([this] { return commitNow(std::nullopt); });
}

bool SettingsStore::commitInt(const std::string& key, int value) {
    {
        std::lock_guard lock(mutex_);
        usedWriter_ = true;
    }
    return onWriter([&] { return commitNow(std::pair(key, value)); });
}

// The current values, with the commit point set first when there is one. A commit point
// whose write fails is set back, in the values and in a frame's copy handed over meanwhile.
bool SettingsStore::commitNow(const std::optional<std::pair<std::string, int>>& commitPoint) {
    // Held across the disk write, so open() and resetForTests() cannot switch the path or the
    // values under a commit in progress.
    std::lock_guard commitLock(commitMutex_);
    Copy copy;
    std::optional<Setting> before;
    {
        std::lock_guard lock(mutex_);
        openDefaultIfNeededLocked();
        if (commitPoint) {
            // The old value is kept with its type, or left empty when the key was absent, so that
            // a failed commit can restore either state.
            if (auto it = values_.find(commitPoint->first); it != values_.end()) before = it->second;
            values_[commitPoint->first] = Setting(commitPoint->second);
            ++generation_;
            changeCount_.fetch_add(1, std::memory_order_release);
        }
        if (path_.empty()) {
            committedGeneration_ = handedGeneration_ = generation_;
            return true;
        }
        if (!writable_) {
            // The path stays empty, which makes ok false below without touching the disk.
            copy.generation = generation_;
        } else {
            copy = Copy{values_, generation_, path_};
        }
    }
    const bool ok = !copy.path.empty() && write(copy);
    if (ok || !commitPoint) return ok;
    std::lock_guard lock(mutex_);
    const Setting tentative(commitPoint->second);
    auto setBack = [&](Settings& values) {
        auto it = values.find(commitPoint->first);
        // A different value set during the write stays. Example: 4 is stored and commitInt() fails
        // to write 5; an untouched 5 goes back to 4, but a 6 set meanwhile is kept.
        if (it == values.end() || it->second != tentative) return;
        if (before) {
            it->second = *before;
        } else {
            values.erase(it);
        }
    };
    setBack(values_);
    changeCount_.fetch_add(1, std::memory_order_release);
    // A frame may have copied the tentative value while the write ran, and its job would still put
    // it on disk.
    if (handedOver_) setBack(handedOver_->values);
    return false;
}

// Disk I/O without the store's lock: writers carry on and land in the next commit.
bool SettingsStore::write(const Copy& copy) {
    const std::optional<std::string> xml = PropertyList::toXml(toPropertyList(copy.values));
    const bool ok = xml && FileUtils::shared().writeFileAtomically(
                               copy.path, std::span(reinterpret_cast<const uint8_t*>(xml->data()), xml->size()),
                               previousPathFor(copy.path));
    std::lock_guard lock(mutex_);
    // The generation marks now describe another file, so this result must not touch them.
    if (copy.path != path_) return ok;  // reopened meanwhile
    if (ok) {
        committedGeneration_ = std::max(committedGeneration_, copy.generation);
        // Raising this mark as well keeps the next commitIfDirty() from handing over a generation
        // that is already on disk.
        handedGeneration_ = std::max(handedGeneration_, copy.generation);
    } else {
        failedGeneration_ = copy.generation;
    }
    return ok;
}

void SettingsStore::open(const std::string& filePath) {
    // Done before the locks are taken: queued jobs take them too, so waiting here while holding
    // them would never end.
    Writer::shared().flush();
    std::lock_guard commitLock(commitMutex_);
    std::lock_guard lock(mutex_);
    loadLocked(filePath);
    // generation_ keeps counting across files; making the marks equal to it means freshly loaded
    // values do not count as a change to commit.
    committedGeneration_ = handedGeneration_ = generation_;
    failedGeneration_ = 0;
    handedOver_.reset();
}

void SettingsStore::resetForTests() {
    Writer::shared().flush();
    std::lock_guard commitLock(commitMutex_);
    std::lock_guard lock(mutex_);
    values_.clear();
    path_.clear();
    // Stays true so that the shared store does not load its default file on the next access.
    opened_ = true;
    writable_ = true;
    changeCount_.fetch_add(1, std::memory_order_release);
    committedGeneration_ = handedGeneration_ = generation_;
    failedGeneration_ = 0;
    handedOver_.reset();
}

std::string SettingsStore::filePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

}  // namespace engine
