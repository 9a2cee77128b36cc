#pragma once
// Typed key-value settings (bool, int, float, string), safe to call from any thread.
// Keys are case-sensitive. A key never written, or written with another type than the one
// asked for, reads as the given default (false, 0, 0.0 or "" when none is given).
// Changes are committed together by commitIfDirty() at the end of each frame, which hands a
// copy of the values to the writer thread (Writer) and returns, or at once by flush(); the
// file is one XML property-list dictionary, replaced atomically, and the file it replaces is
// kept as its previous generation ("<name>.previous"). The writer never writes a copy older
// than the one on disk: a frame's copy still queued when a newer commit has been written is
// dropped, and copies handed over while one is still queued replace it. A store file that cannot be
// read is moved aside ("<name>.corrupt-<n>") and the previous generation is loaded, or, when
// that cannot be read either, the store starts empty. Opening a store removes the temporary
// files that interrupted atomic writes left in its directory.
// A store made by the default constructor lives in memory until open() is called.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class Value;

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.plist";
    static constexpr const char* kPreviousSuffix = ".previous";
    static std::string previousPathFor(const std::string& filePath);

    // The store of the app; opens "settings.plist" in the writable directory on first use
    // unless open() was called before.
    static SettingsStore& shared();

    SettingsStore() = default;
    // Waits for the writer when this store has handed it commits.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool getBool(const std::string& key) const { return getBool(key, false); }
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key) const { return getInt(key, 0); }
    int getInt(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key) const { return getFloat(key, 0.0f); }
    float getFloat(const std::string& key, float defaultValue) const;
    std::string getString(const std::string& key) const { return getString(key, std::string()); }
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Hands every change made since the last commit, if any, to the writer (end of each frame).
    void commitIfDirty();
    // Commits now, whether or not anything changed, and waits for the writer to have written
    // it and everything handed to it before; false when the file could not be written.
    bool flush();
    // Stores value under key and commits it with every other change, as flush() does; when
    // the commit fails the key keeps its old value, in memory and on disk, and no later
    // commit writes the new one (a commit point such as the save file's depth).
    bool commitInt(const std::string& key, int value);

    // Loads the store from filePath, dropping what was held before; later commits go there.
    // Commits already handed to the writer are written first.
    void open(const std::string& filePath);
    // Forgets all values and detaches from any file; the store then lives in memory only.
    void resetForTests();

    std::string filePath() const;

    // Grows with every write, open and reset: a reader may keep what it derived from the
    // values until this changes. Lock-free.
    uint64_t changeCount() const { return changeCount_.load(std::memory_order_acquire); }

private:
    using Setting = std::variant<bool, int, float, std::string>;
    using Settings = std::map<std::string, Setting>;
    // The values of one generation, for the file at path.
    struct Copy {
        Settings values;
        uint64_t generation = 0;
        std::string path;
    };

    explicit SettingsStore(bool openDefaultOnFirstUse) : openDefaultOnFirstUse_(openDefaultOnFirstUse) {}

    static Settings fromPropertyList(const Value& root);
    static std::optional<Settings> readSettings(const std::string& path);
    static Value toPropertyList(const Settings& settings);

    template <class T>
    T get(const std::string& key, T defaultValue) const;
    template <class T>
    void set(const std::string& key, T value);

    // Opens the default file on first use of the shared store; called with mutex_ held.
    void openDefaultIfNeededLocked() const;
    void loadLocked(const std::string& filePath) const;
    // On the writer thread.
    bool writeHandedOver();
    bool commitNow(const std::optional<std::pair<std::string, int>>& commitPoint);
    bool write(const Copy& copy);
    // Runs job on the writer thread and waits for it (at once when already there).
    static bool onWriter(const std::function<bool()>& job);

    mutable std::mutex mutex_;       // guards the fields below
    std::mutex commitMutex_;         // orders writes; held during disk I/O, when mutex_ is not
    mutable Settings values_;
    mutable std::string path_;       // empty: memory only
    mutable bool writable_ = false;  // false when a bad old file could not be kept aside
    mutable bool opened_ = false;
    bool openDefaultOnFirstUse_ = false;
    uint64_t generation_ = 0;        // bumped by every write
    uint64_t committedGeneration_ = 0;
    uint64_t failedGeneration_ = 0;  // a failed commit is retried after the next write or a flush
    mutable std::atomic<uint64_t> changeCount_{0};  // bumped with mutex_ held, after the change
    uint64_t handedGeneration_ = 0;  // the newest generation handed to the writer or written
    std::optional<Copy> handedOver_;  // the newest frame's copy, not yet taken by the writer
    bool commitQueued_ = false;       // a writeHandedOver() job is queued
    bool usedWriter_ = false;
};

}  // namespace engine
