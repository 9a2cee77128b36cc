/*
 * Both doubles work on the actual disk through one shared POSIX instance, so a caller needs real,
 * writable paths, and a file changed through one double is changed for the other too. A subclass
 * replaces single operations and inherits the rest; its overrides can still reach the disk through
 * the protected accessor.
 */
#pragma once
// File systems for tests and benchmarks: one that passes every call to the real one, for
// doubles that override single steps, and one that counts the bytes written.

#include "game/model/FileSystem.h"

namespace gametest {

class ForwardingFileSystem : public game::FileSystem {
public:
    bool create(const std::string& p, std::span<const std::uint8_t> b) override { return real().create(p, b); }
    bool writeAt(const std::string& p, std::int64_t o, std::span<const std::uint8_t> b) override {
        return real().writeAt(p, o, b);
    }
    bool resize(const std::string& p, std::int64_t s) override { return real().resize(p, s); }
    bool sync(const std::string& p) override { return real().sync(p); }
    bool replace(const std::string& f, const std::string& t) override { return real().replace(f, t); }
    bool syncDirectory(const std::string& d) override { return real().syncDirectory(d); }
    bool remove(const std::string& p) override { return real().remove(p); }
    std::optional<std::int64_t> size(const std::string& p) override { return real().size(p); }
    bool read(const std::string& p, std::int64_t o, std::span<std::uint8_t> out) override {
        return real().read(p, o, out);
    }

protected:
    static game::FileSystem& real() { return game::FileSystem::posix(); }
};

class CountingFileSystem : public ForwardingFileSystem {
public:
    // Bytes asked for, added before the call is passed on, so a write that fails counts in full.
    // Resizing, replacing and removing add nothing, and the total runs on until a caller sets it
    // back.
    std::int64_t written = 0;
    bool create(const std::string& p, std::span<const std::uint8_t> b) override {
        written += static_cast<std::int64_t>(b.size());
        return real().create(p, b);
    }
    bool writeAt(const std::string& p, std::int64_t o, std::span<const std::uint8_t> b) override {
        written += static_cast<std::int64_t>(b.size());
        return real().writeAt(p, o, b);
    }
};

}  // namespace gametest
