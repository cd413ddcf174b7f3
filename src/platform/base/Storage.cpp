#include "platform/base/Storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace upshot {
namespace fs = std::filesystem;

namespace {
std::string& OverridePath() {
    static std::string path;
    return path;
}
}  // namespace

std::string Storage::PersistentDataPath() {
    if (!OverridePath().empty()) return OverridePath();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Combine(xdg, "upshot");
    if (const char* home = std::getenv("HOME"); home && *home) return Combine(Combine(home, ".local/share"), "upshot");
    return "upshot-data";
}

void Storage::SetPersistentDataPath(const std::string& path) { OverridePath() = path; }

std::string Storage::Combine(const std::string& folder, const std::string& file) {
    return (fs::path(folder) / file).string();
}

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Storage::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("Cannot read {}: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Storage::WriteAllText(const std::string& path, const std::string& text) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Errorf("Cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    const int savedErrno = errno;
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Errorf("Cannot write {}: {}", path, std::strerror(savedErrno ? savedErrno : errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

bool Storage::Delete(const std::string& path) {
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (ec) Log::Errorf("Cannot delete {}: {}", path, ec.message());
    return removed;
}

}  // namespace upshot
