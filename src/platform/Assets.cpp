#include "platform/Assets.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {
// The shipped data folder: the nearest "data" folder holding the catalogue
// beside or above the executable (the build tree sits inside the source
// tree), else "data" in the working folder. `--data` overrides it.
std::filesystem::path DefaultDataDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "data" / "Levels.json", ec)) return dir / "data";
            if (dir == dir.parent_path()) break;
        }
    return "data";
}

std::filesystem::path& DataDirRef() {
    static std::filesystem::path dir = DefaultDataDir();
    return dir;
}
std::map<std::string, std::filesystem::path>& Overrides() {
    static std::map<std::string, std::filesystem::path> overrides;
    return overrides;
}
} // namespace

void Assets::SetDataDir(const std::filesystem::path& dir) { DataDirRef() = dir; }
const std::filesystem::path& Assets::DataDir() { return DataDirRef(); }

void Assets::SetOverride(const std::string& name, const std::filesystem::path& file) { Overrides()[name] = file; }

std::filesystem::path Assets::PathOf(const std::string& name) {
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    return DataDirRef() / (name + ".json");
}

bool Assets::Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& name, MissingAsset missing) {
    auto path = PathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (missing == MissingAsset::Error) Log::Error(path.string() + ": cannot open asset \"" + name + "\"");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(path.string() + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

void Assets::ReportBadAsset(const std::string& name, const std::string& reason) {
    Log::Error(PathOf(name).string() + ": " + reason);
}

void Assets::ClearCache() { Cache().clear(); }

std::map<Assets::Key, std::shared_ptr<void>>& Assets::Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string temp = file.string() + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return fail("cannot write " + temp);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot flush " + temp);
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot replace " + file.string());
    }
    // Make the rename itself durable.
    auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace platform
