#pragma once
// An in-memory settings store whose writes become durable only at commit.

#include <map>
#include <string>

#include "game/model/SettingsHook.h"

namespace gametest {

class MemorySettings : public game::SettingsHook {
public:
    MemorySettings() = default;
    explicit MemorySettings(std::map<std::string, int> durable) : durable_(durable), current_(std::move(durable)) {}

    int getInt(const std::string& key) override {
        auto it = current_.find(key);
        return it == current_.end() ? 0 : it->second;
    }
    void setInt(const std::string& key, int value) override { current_[key] = value; }
    bool commitInt(const std::string& key, int value) override {
        const std::map<std::string, int> before = current_;
        current_[key] = value;
        if (commit()) return true;
        current_ = before;
        return false;
    }
    // An ordinary commit (the end of a frame).
    bool commit() {
        beforeCommit();
        if (failCommits_) return false;
        durable_ = current_;
        return true;
    }
    // While set, commits fail and leave the durable values as they were (a full disk).
    void failCommits(bool fail) { failCommits_ = fail; }

    bool has(const std::string& key) const { return current_.count(key) != 0; }
    // What a process started after a crash would read.
    const std::map<std::string, int>& durable() const { return durable_; }

protected:
    virtual void beforeCommit() {}

private:
    std::map<std::string, int> durable_;
    std::map<std::string, int> current_;
    bool failCommits_ = false;
};

}  // namespace gametest
