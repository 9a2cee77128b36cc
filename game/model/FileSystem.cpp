/*
 * Carries out the save file's operations with plain POSIX calls. Each call that needs a descriptor
 * opens its own and closes it on return, so no file stays open between calls and no file position
 * is shared. Writing and renaming do not flush; that is left to sync and syncDirectory.
 */
#include "game/model/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace game {

namespace {

// An open descriptor, closed when it goes out of scope.
class Fd {
public:
    // The mode counts only when O_CREAT makes a new file. O_CLOEXEC keeps the descriptor from
    // being inherited across an exec.
    Fd(const std::string& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool ok() const { return fd_ >= 0; }
    int get() const { return fd_; }

private:
    int fd_;
};

// pwrite may store fewer bytes than asked, so the loop goes on from there: if 6 of 10 are written,
// the next call asks for 4 at offset + 6. An interrupted call is repeated, and a result of zero
// counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

class PosixFileSystem final : public FileSystem {
public:
    bool create(const std::string& path, std::span<const std::uint8_t> bytes) override {
        Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
        return fd.ok() && writeAll(fd.get(), 0, bytes);
    }

    bool writeAt(const std::string& path, std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        Fd fd(path, O_WRONLY);
        return fd.ok() && writeAll(fd.get(), offset, bytes);
    }

    bool resize(const std::string& path, std::int64_t size) override {
        return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
    }

    bool sync(const std::string& path) override {
        Fd fd(path, O_RDONLY);
        return fd.ok() && ::fsync(fd.get()) == 0;
    }

    bool replace(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool syncDirectory(const std::string& dir) override {
        // An empty path stands for the current directory.
        Fd fd(dir.empty() ? std::string(".") : dir, O_RDONLY | O_DIRECTORY);
        return fd.ok() && ::fsync(fd.get()) == 0;
    }

    bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

    std::optional<std::int64_t> size(const std::string& path) override {
        struct stat st {};
        // A directory or special file is reported like a missing one.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<std::int64_t>(st.st_size);
    }

    bool read(const std::string& path, std::int64_t offset, std::span<std::uint8_t> out) override {
        Fd fd(path, O_RDONLY);
        if (!fd.ok()) return false;
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::pread(fd.get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended before out was full; the bytes read until then stay in
            // out.
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
};

}  // namespace

FileSystem& FileSystem::posix() {
    static PosixFileSystem fs;
    return fs;
}

}  // namespace game
