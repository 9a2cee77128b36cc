#include "platform/gpg/ProgressStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/AndroidLog.h"

namespace gpg {
namespace {

constexpr const char* kFileName = "games_services.txt";
constexpr const char* kHeader = "freecell games services 1";

struct Progress {
    std::map<std::string, uint64_t> steps;
    std::map<std::string, uint64_t> scores;
};

std::mutex& directoryMutex() {
    static std::mutex m;
    return m;
}

std::string& configuredDirectory() {
    static std::string dir;
    return dir;
}

bool parseNumber(std::string_view text, uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// One record a line: "<kind> <number> <identifier>", the identifier running to the line's end.
bool parseLine(const std::string& line, Progress& progress) {
    const size_t a = line.find(' ');
    const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos || b + 1 >= line.size()) return false;
    const std::string_view kind(line.data(), a);
    uint64_t value = 0;
    if (!parseNumber(std::string_view(line).substr(a + 1, b - a - 1), value)) return false;
    std::string id = line.substr(b + 1);
    if (kind == "achievement") return progress.steps.emplace(std::move(id), value).second;
    if (kind == "score") return progress.scores.emplace(std::move(id), value).second;
    return false;
}

// Returns the line number of the first bad line, 0 when the text is sound.
int parseProgress(std::istream& in, Progress& progress) {
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return 1;
    for (int number = 2; std::getline(in, line); ++number)
        if (!parseLine(line, progress)) return number;
    return 0;
}

std::string renderProgress(const std::map<std::string, uint64_t>& steps, const std::map<std::string, uint64_t>& scores) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [id, value] : steps) out << "achievement " << value << ' ' << id << '\n';
    for (const auto& [id, value] : scores) out << "score " << value << ' ' << id << '\n';
    return out.str();
}

bool writeAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    const std::string dir = std::filesystem::path(path).parent_path().string();
    if (const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string keepAside(const std::string& path) {
    std::error_code ec;
    std::string target = path + ".corrupt";
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = path + ".corrupt." + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    return ec ? std::string() : target;
}

bool validId(const std::string& id) { return !id.empty() && id.find_first_of("\r\n") == std::string::npos; }

}  // namespace

ProgressStore& ProgressStore::instance() {
    static ProgressStore store;
    return store;
}

void ProgressStore::SetDirectory(std::string directory) {
    std::lock_guard lock(directoryMutex());
    configuredDirectory() = std::move(directory);
}

std::string ProgressStore::filePath() const {
    std::string dir;
    {
        std::lock_guard lock(directoryMutex());
        dir = configuredDirectory();
    }
    if (dir.empty())
        if (const char* env = std::getenv("FREECELL_WRITABLE_DIR")) dir = env;
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / kFileName).string();
}

void ProgressStore::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    steps_.clear();
    scores_.clear();
    generation_ = savedGeneration_ = 0;
    path_ = filePath();
    if (path_.empty()) {
        platform::logWrite(platform::LogPriority::Warn, "GPG", "no writable directory; progress is not kept");
        return;
    }
    std::ifstream in(path_);
    if (!in) return;  // first run
    Progress progress;
    if (const int bad = parseProgress(in, progress); bad != 0) {
        in.close();
        const std::string aside = keepAside(path_);
        platform::logPrint(platform::LogPriority::Error, "GPG", "progress file %s unreadable at line %d; %s%s",
                           path_.c_str(), bad, aside.empty() ? "left in place, not saving" : "kept as ",
                           aside.c_str());
        if (aside.empty()) path_.clear();
        return;
    }
    steps_ = std::move(progress.steps);
    scores_ = std::move(progress.scores);
}

void ProgressStore::increment(const std::string& achievementId, uint32_t steps) {
    if (!validId(achievementId)) return;
    std::lock_guard lock(mutex_);
    ensureLoaded();
    steps_[achievementId] += steps;
    ++generation_;
}

void ProgressStore::submitScore(const std::string& leaderboardId, uint64_t score) {
    if (!validId(leaderboardId)) return;
    std::lock_guard lock(mutex_);
    ensureLoaded();
    auto [it, inserted] = scores_.try_emplace(leaderboardId, score);
    if (!inserted && score <= it->second) return;
    it->second = score;
    ++generation_;
}

std::vector<Achievement> ProgressStore::achievements() {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    std::vector<Achievement> out;
    for (const auto& [id, steps] : steps_) out.emplace_back(id, steps);
    return out;
}

std::optional<uint64_t> ProgressStore::bestScore(const std::string& leaderboardId) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    const auto it = scores_.find(leaderboardId);
    return it == scores_.end() ? std::nullopt : std::optional(it->second);
}

void ProgressStore::saveIfDirty() {
    std::lock_guard writing(writeMutex_);
    std::string path;
    std::string text;
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (!loaded_ || path_.empty() || generation_ == savedGeneration_) return;
        path = path_;
        text = renderProgress(steps_, scores_);
        generation = generation_;
    }
    if (!writeAtomically(path, text)) {
        platform::logPrint(platform::LogPriority::Error, "GPG", "cannot save progress to %s", path.c_str());
        return;
    }
    std::lock_guard lock(mutex_);
    if (path == path_) savedGeneration_ = std::max(savedGeneration_, generation);
}

void ProgressStore::unload() {
    std::lock_guard writing(writeMutex_);
    std::lock_guard lock(mutex_);
    loaded_ = false;
}

}  // namespace gpg
