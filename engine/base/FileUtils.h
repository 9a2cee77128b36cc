#pragma once
// Files: the writable directory, the asset root and its search paths, reads, removal and
// the atomic replace used by every persisted file. Safe to call from any thread.
//
// Writable path: FREECELL_WRITABLE_DIR when set, else $XDG_DATA_HOME/freecell/, else
// ~/.local/share/freecell/; absolute, ending in "/", created on first use.
// Asset root: FREECELL_ASSET_DIR when set, else the default given by setAssetRoot().
// Names are looked up in the search paths in order (each relative to the asset root unless
// absolute), then in the asset root itself; names are case-sensitive.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Writer.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    FileUtils() = default;
    // Waits for the writes this instance handed to the writer.
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    std::string getWritablePath() const;
    // Overrides the writable directory (tests); made absolute, given a trailing "/", created.
    void setWritablePath(const std::string& path);

    std::string getAssetRoot() const;
    // The embedder's default asset root, used while FREECELL_ASSET_DIR is not set.
    void setAssetRoot(const std::string& root);

    // Replaces the search paths, keeping their order.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    // Grows whenever the search paths or the default asset root are set: a caller may keep a
    // resolved path until this changes. Lock-free.
    uint64_t searchGeneration() const { return searchGeneration_.load(std::memory_order_acquire); }

    // An absolute name is returned as is when it exists; otherwise the first existing file
    // in search order. Empty when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;

    // These take an absolute path, or a name resolved through fullPathForFilename.
    bool isFileExist(const std::string& nameOrPath) const;
    std::optional<std::vector<uint8_t>> readData(const std::string& nameOrPath) const;
    std::optional<std::string> readString(const std::string& nameOrPath) const;

    // Removes the file at path; false when there was none or it could not be removed.
    bool removeFile(const std::string& path) const;

    // Replaces the file at path: writes the temporary file ".NAME.tmp" beside it, fsyncs it,
    // renames it over the old one and fsyncs the directory. On failure the old file is left
    // as it was, the temporary file is removed and false is returned. A kill part-way
    // leaves at most that one temporary file, which the next write of the target reuses.
    bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) const;
    bool writeFileAtomically(const std::string& path, std::string_view text) const;
    // The same, keeping the replaced file as previousPath (its previous generation).
    bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                             const std::string& previousPath) const;
    // Hands the write to the writer thread (Writer) and returns: the writer replaces the file
    // at the absolute path as writeFileAtomically does, after every write handed over before.
    // Until then, reads of path (fullPathForFilename, isFileExist, readData) answer these
    // bytes; a write that fails leaves them the file as it was.
    PendingWrite writeFileLater(const std::string& path, std::string bytes) const;

    static constexpr const char* kTemporarySuffix = ".tmp";
    static std::string temporaryPathFor(const std::string& path);
    // Removes the temporary files of interrupted atomic writes in dir; returns how many.
    int removeStaleTemporaryFiles(const std::string& dir) const;

private:
    bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, const std::string& previousPath) const;
    std::shared_ptr<const std::string> pendingBytes(const std::string& path) const;

    mutable std::mutex writeMutex_;  // held by atomic writes and the sweep of their temporary files
    mutable std::mutex mutex_;
    mutable std::string writablePath_;  // empty until first asked for or set
    std::string defaultAssetRoot_;
    std::vector<std::string> searchPaths_;
    std::atomic<uint64_t> searchGeneration_{0};
    // Bytes handed to the writer and not yet written, by path.
    mutable std::map<std::string, std::shared_ptr<const std::string>> pending_;
    mutable bool usedWriter_ = false;
};

}  // namespace engine
