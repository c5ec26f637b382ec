#include "platform/storage/AtomicFile.h"

#include "platform/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<AtomicFile::FailPoint> g_failPoint{AtomicFile::FailPoint::None};

std::string ErrnoText() {
    return std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes the rename itself durable.
bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteTemp(const std::string& tmp, std::string_view bytes) {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Log::Error("could not create {}: {}", tmp, ErrnoText());
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (ok) ok = std::fflush(f) == 0;
    if (ok) ok = ::fsync(::fileno(f)) == 0;
    std::string why = ok ? std::string() : ErrnoText();
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) Log::Error("could not write {}: {}", tmp, why);
    return ok;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
} // namespace

void AtomicFile::SetFailPoint(FailPoint point) {
    g_failPoint = point;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    if (!WriteTemp(tmp, bytes)) {
        std::remove(tmp.c_str());
        return false;
    }
    if (g_failPoint == FailPoint::BeforeRename) {
        Log::Warn("test fail point: {} was not renamed over {}", tmp, path);
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("could not replace {}: {}", path, ErrnoText());
        std::remove(tmp.c_str());
        return false;
    }
    // The new bytes are in place; a failed folder flush only weakens the guarantee against power loss.
    if (!SyncFolder(FolderOf(path))) Log::Warn("could not flush the folder of {}: {}", path, ErrnoText());
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT) Log::Error("could not open {}: {}", path, ErrnoText());
        return std::nullopt;
    }
    std::string out;
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Log::Error("could not read {}", path);
        return std::nullopt;
    }
    return out;
}

std::optional<nlohmann::json> AtomicFile::ReadJson(const std::string& path, std::string_view what) {
    std::optional<std::string> text = Read(path);
    if (!text) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) SetAside(path, fmt::format("{} could not be read", what));
        return std::nullopt;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        SetAside(path, fmt::format("{} is not valid JSON", what));
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> AtomicFile::SetAside(const std::string& path, std::string_view reason) {
    const std::string base = path + ".bad-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) && n < 10000; ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error("{} is unusable ({}) and could not be moved aside: {}", path, reason, ErrnoText());
        return std::nullopt;
    }
    Log::Warn("{} is unusable ({}); kept as {}", path, reason, target);
    return target;
}

} // namespace engine
