/*
 * Finds and reads files by name or absolute path, and replaces files so that a reader never sees
 * one half written. Names are looked up in the search paths and then in the asset root.
 * writeFileLater() records the bytes in pending_ before handing the write to the Writer, and
 * readData() consults that map first, so queued content can be read at once. mutex_ guards the
 * settings and the pending map, while writeMutex_ is held during the slow disk work, so lookups
 * need not wait for a write.
 */
#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one give the same result, and callers fall back to a default for
// both.
std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path;
}

// Tries HOME, then the user's entry in the password database, then the current directory.
std::string homeDirectory() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string defaultWritableDirectory() {
    std::string dir = envValue("FREECELL_WRITABLE_DIR");
    if (!dir.empty()) return dir;
    // XDG wants relative values of XDG_DATA_HOME ignored.
    std::string data = envValue("XDG_DATA_HOME");
    if (data.empty() || data.front() != '/') data = homeDirectory() + "/.local/share";
    return withTrailingSlash(data) + "freecell";
}

std::string preparedDirectory(const std::string& dir) {
    std::error_code ec;
    // Made absolute so that a later change of the working directory does not move it. The normal
    // form is worked out from the text alone, turning "/a/../b" into "/b".
    fs::path absolute = fs::absolute(dir, ec);
    std::string result = withTrailingSlash(ec ? dir : absolute.lexically_normal().string());
    // A failure here is only logged and the path is still returned, so the caller learns of it
    // when a write fails.
    fs::create_directories(result, ec);
    if (ec) log("FileUtils: cannot create the writable directory %s: %s", result.c_str(), ec.message().c_str());
    return result;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat() follows symbolic links, so a link to a regular file counts and a directory does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Joins a search path (relative to root unless absolute) and a name.
std::string candidatePath(const std::string& root, const std::string& searchPath, const std::string& name) {
    // Root "/a", search path "img" and name "x.png" give "/a/img/x.png"; a search path of "/b"
    // gives "/b/x.png".
    std::string dir = (!searchPath.empty() && searchPath.front() == '/') ? searchPath : withTrailingSlash(root) + searchPath;
    return withTrailingSlash(dir) + name;
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    // write() may take only part of the bytes, so the loop goes on from where it stopped, and a
    // call interrupted by a signal is repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// ".NAME.tmp", or ".NAME.tmp-XXXXXX" as older versions named them.
bool isTemporaryName(const std::string& name) {
    if (name.size() < 2 || name.front() != '.') return false;
    const std::string_view suffix = FileUtils::kTemporarySuffix;
    // The size check asks for at least one character of NAME between the leading dot and the
    // suffix.
    if (name.size() > suffix.size() + 1 && name.ends_with(suffix)) return true;
    const size_t legacy = name.rfind(std::string(suffix) + "-");
    // The 7 is the dash and six characters: ".a.tmp-AbC123" has its suffix at 2, and 2 + 4 + 7 is
    // its length of 13.
    return legacy != std::string::npos && legacy > 1 && name.size() == legacy + suffix.size() + 7;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    // Worked out at the first call and then kept, so later changes to the environment have no
    // effect unless setWritablePath() is called.
    if (writablePath_.empty()) writablePath_ = preparedDirectory(defaultWritableDirectory());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    // The directory is created before the lock is taken, so disk work does not hold up other
    // threads.
    std::string prepared = preparedDirectory(path.empty() ? defaultWritableDirectory() : path);
    std::lock_guard lock(mutex_);
    writablePath_ = std::move(prepared);
}

std::string FileUtils::getAssetRoot() const {
    // The environment variable is read at each call and takes precedence over the root given to
    // setAssetRoot().
    std::string root = envValue("FREECELL_ASSET_DIR");
    if (!root.empty()) return withTrailingSlash(root);
    std::lock_guard lock(mutex_);
    return defaultAssetRoot_.empty() ? std::string() : withTrailingSlash(defaultAssetRoot_);
}

void FileUtils::setAssetRoot(const std::string& root) {
    std::lock_guard lock(mutex_);
    defaultAssetRoot_ = root;
    searchGeneration_.fetch_add(1, std::memory_order_release);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = paths;
    searchGeneration_.fetch_add(1, std::memory_order_release);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

FileUtils::~FileUtils() {
    bool used = false;
    {
        // The lock ends with this block because queued tasks take mutex_ themselves when they
        // finish; holding it during flush() could block them. The flush is needed because those
        // tasks use this object.
        std::lock_guard lock(mutex_);
        used = usedWriter_;
    }
    if (used) Writer::shared().flush();
}

std::shared_ptr<const std::string> FileUtils::pendingBytes(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(path);
    return it == pending_.end() ? nullptr : it->second;
}

PendingWrite FileUtils::writeFileLater(const std::string& path, std::string bytes) const {
    auto data = std::make_shared<const std::string>(std::move(bytes));
    {
        std::lock_guard lock(mutex_);
        // Recorded before the task is submitted, so there is no moment at which a reader misses
        // the new bytes. A second write to the same path replaces the entry.
        pending_[path] = data;
        usedWriter_ = true;
    }
    return PendingWrite(Writer::shared().submit([this, path, data] {
        const bool ok = writeFileAtomically(path, std::string_view(*data));
        std::lock_guard lock(mutex_);
        // Compares the pointers, not the content: if write B was queued after A, A's task finds
        // B's buffer here and leaves it. The entry is also dropped when the write fails, after
        // which readers get what is on disk.
        if (const auto it = pending_.find(path); it != pending_.end() && it->second == data) pending_.erase(it);
        return ok;
    }));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute path counts as found while its first write is still queued. The pending map is
    // keyed by the exact text of the path, so another spelling of it does not match.
    if (name.front() == '/') return pendingBytes(name) || isRegularFile(name) ? name : std::string();
    const std::string root = getAssetRoot();
    std::vector<std::string> paths = getSearchPaths();
    paths.emplace_back();  // the asset root itself comes last
    for (const std::string& searchPath : paths) {
        std::string candidate = candidatePath(root, searchPath, name);
        // The first match wins, so earlier search paths override later ones.
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const { return !fullPathForFilename(nameOrPath).empty(); }

std::optional<std::vector<uint8_t>> FileUtils::readData(const std::string& nameOrPath) const {
    const std::string path = fullPathForFilename(nameOrPath);
    if (path.empty()) return std::nullopt;
    // An entry is erased only after its write has ended, so a reader that finds none here opens
    // the finished file.
    if (const auto pending = pendingBytes(path)) return std::vector<uint8_t>(pending->begin(), pending->end());
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read error drops the bytes gathered so far; the caller gets the whole content or
        // nothing.
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

std::optional<std::string> FileUtils::readString(const std::string& nameOrPath) const {
    auto data = readData(nameOrPath);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool FileUtils::removeFile(const std::string& path) const {
    if (path.empty()) return false;
    return ::unlink(path.c_str()) == 0;
}

// "/s/a.dat" becomes "/s/.a.dat.tmp". It lies in the target's own directory because rename()
// cannot move a file to another file system.
std::string FileUtils::temporaryPathFor(const std::string& path) {
    const fs::path target(path);
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    return withTrailingSlash(dir) + "." + target.filename().string() + kTemporarySuffix;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) const {
    return replaceFile(path, bytes, {});
}

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                    const std::string& previousPath) const {
    return replaceFile(path, bytes, previousPath);
}

// Writes the new bytes to the temporary file, syncs it, moves the old file aside if asked, and
// then renames the new one into place. The first failure is kept and skips the later steps, and
// the temporary file is then removed.
bool FileUtils::replaceFile(const std::string& path, std::span<const uint8_t> bytes,
                            const std::string& previousPath) const {
    const fs::path target(path);
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const std::string temp = temporaryPathFor(path);

    // One fixed temporary name per target: writes to it must not overlap.
    std::lock_guard lock(writeMutex_);
    // O_TRUNC clears what an interrupted write left behind, O_NOFOLLOW makes the open fail if the
    // name is a symbolic link, and 0600 limits access to the owner.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file beside %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    int failure = 0;
    // The sync must come before the rename, or a power loss could leave the new name on a file
    // whose bytes never reached the disk. EIO stands in when no errno was set.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) failure = errno ? errno : EIO;
    if (::close(fd) != 0 && !failure) failure = errno;
    // The old file becomes the previous generation; a missing old file is no error.
    if (!failure && !previousPath.empty() && ::rename(path.c_str(), previousPath.c_str()) != 0 && errno != ENOENT) {
        failure = errno;
    }
    // rename() replaces an existing target in one step. If a previous path was given, the old
    // content is already there and stays there should this call fail.
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temp.c_str());
        log("FileUtils: writing %s failed: %s", path.c_str(), std::strerror(failure));
        return false;
    }
    // The rename is durable only once the directory entry is on disk.
    if (!fsyncDirectory(dir)) log("FileUtils: cannot sync the directory of %s", path.c_str());
    return true;
}

int FileUtils::removeStaleTemporaryFiles(const std::string& dir) const {
    // The same lock as in replaceFile(), so a temporary file that this object is still writing is
    // not deleted.
    std::lock_guard lock(writeMutex_);
    std::error_code ec;
    int removed = 0;
    // With ec, a directory that cannot be opened gives an empty loop and a result of 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryName(name) || !entry.is_regular_file(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    if (removed > 0) log("FileUtils: removed %d temporary file(s) left by an interrupted write in %s", removed, dir.c_str());
    return removed;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view text) const {
    // Views the text as bytes without copying it; the write is finished before the call returns,
    // so the view stays valid.
    return writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
