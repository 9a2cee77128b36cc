#pragma once
// The few file operations the save file needs; each call is one step that either happens
// or does not. Tests substitute a double that stops the process at any step.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace game {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Creates or truncates the file and writes the bytes.
    virtual bool create(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Writes the bytes at the offset of an existing file.
    virtual bool writeAt(const std::string& path, std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // Sets the file's size, filling with zero bytes when it grows.
    virtual bool resize(const std::string& path, std::int64_t size) = 0;
    // Flushes the file's data and size to the disk.
    virtual bool sync(const std::string& path) = 0;
    // Atomically puts `from` in place of `to`.
    virtual bool replace(const std::string& from, const std::string& to) = 0;
    // Flushes a directory's entries (after a replace).
    virtual bool syncDirectory(const std::string& dir) = 0;
    // Removes the file; a missing file is no error.
    virtual bool remove(const std::string& path) = 0;

    virtual std::optional<std::int64_t> size(const std::string& path) = 0;
    // Reads exactly out.size() bytes from the offset.
    virtual bool read(const std::string& path, std::int64_t offset, std::span<std::uint8_t> out) = 0;

    // The process's real file system.
    static FileSystem& posix();
};

}  // namespace game
