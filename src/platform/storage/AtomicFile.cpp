/*
 * Writes whole files by way of a temporary file and reads them back under size and nesting limits.
 * Write moves aside whatever blocks the target, lets WriteTemp fill and flush "<path>.tmp", then
 * renames it into place and flushes the folder. Read and ReadStored both go through OpenAndRead,
 * which opens a descriptor and hands it to ReadOpen to check, read and close. ReadJson adds the
 * nesting check and the parser on top, and passes a file that fails to SetAside. The last write
 * error is kept per thread, while the two test hooks are shared between threads.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<AtomicFile::FailPoint> g_failPoint{AtomicFile::FailPoint::None};
std::atomic<long long> g_freeSpace{-1}; // test hook; negative: no limit
// One per thread, so a failure on another thread cannot replace the reason a caller is about to
// read.
thread_local std::string t_lastWriteError;

// The default argument is evaluated at each call, so call this before anything else that may
// change errno, or pass a saved value.
std::string ErrnoText(int error = errno) {
    return std::strerror(error);
}

// A bare "a.json" has an empty parent path, which open() would reject, so it gives ".";
// "data/a.json" gives "data".
std::string FolderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes the rename itself durable.
bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Loops because write() may take fewer bytes than asked. On failure errno holds the reason, which
// WriteTemp turns into text.
bool WriteAll(int fd, std::string_view bytes) {
    const long long free = g_freeSpace.load();
    size_t limit = bytes.size();
    // With 4 bytes free and 10 to write, 4 really go to the file and the call then fails, as on a
    // disk that fills up midway.
    if (free >= 0 && limit > size_t(free)) limit = size_t(free);
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    if (done < bytes.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// Creates the temporary file afresh. A link left at its name is removed rather than followed.
int OpenTemp(const std::string& tmp) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), flags, 0644);
    // O_NOFOLLOW reports a link at the name as ELOOP. Unlinking removes the link and not its
    // target, and the second open then creates a plain file.
    if (fd < 0 && errno == ELOOP && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0644);
    return fd;
}

// Returns true only when writing, fsync and close have all succeeded, since Write renames the
// result over the old file. On failure `why` is filled and the partial file is left for Write to
// remove.
bool WriteTemp(const std::string& tmp, std::string_view bytes, std::string& why) {
    int fd = OpenTemp(tmp);
    if (fd < 0) {
        why = ErrnoText();
        Log::Error("could not create {}: {}", tmp, why);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close(), which may overwrite errno.
    if (!ok) why = ErrnoText();
    // close() runs whatever happened before, but its error counts only if nothing failed earlier,
    // so the first reason is kept.
    if (::close(fd) != 0 && ok) {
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

// What stands at `path`, without following a link.
enum class Kind { Nothing, File, Other };
// lstat looks at the link itself, so a link to a regular file is Other. Any lstat failure counts
// as Nothing, not just a missing name.
Kind KindAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Kind::Nothing;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// Takes over `fd` and closes it on each way out; the caller must not use it afterwards.
std::optional<std::string> ReadOpen(int fd, const std::string& path, std::size_t maxBytes,
                                    AtomicFile::ReadError* error) {
    auto fail = [&](AtomicFile::ReadError e) -> std::optional<std::string> {
        ::close(fd);
        if (error) *error = e;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Log::Error("could not read {}: {}", path, ErrnoText());
        return fail(AtomicFile::ReadError::Unreadable);
    }
    // Checked on the open descriptor rather than the path, so the answer is about the very file
    // that gets read.
    if (!S_ISREG(st.st_mode)) return fail(AtomicFile::ReadError::NotAFile);
    // Refused before the reserve below, so an oversized file costs no memory. A file of exactly
    // maxBytes is accepted.
    if (std::size_t(st.st_size) > maxBytes) return fail(AtomicFile::ReadError::TooLarge);
    std::string out;
    out.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("could not read {}: {}", path, ErrnoText());
            return fail(AtomicFile::ReadError::Unreadable);
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + size_t(n) > maxBytes) return fail(AtomicFile::ReadError::TooLarge);
        out.append(buf, size_t(n));
    }
    ::close(fd);
    if (error) *error = AtomicFile::ReadError::None;
    return out;
}

std::optional<std::string> OpenAndRead(const std::string& path, std::size_t maxBytes, bool followLinks,
                                       AtomicFile::ReadError* error) {
    // Non-blocking, so that a pipe left at the name cannot hold the game up.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Saved at once, because later calls may change errno.
        const int e = errno;
        AtomicFile::ReadError why = AtomicFile::ReadError::Unreadable;
        if (e == ENOENT)
            why = AtomicFile::ReadError::Missing;
        else if (e == ELOOP || e == EISDIR || e == ENXIO)
            why = AtomicFile::ReadError::NotAFile;
        else
            Log::Error("could not open {}: {}", path, ErrnoText(e));
        if (error) *error = why;
        return std::nullopt;
    }
    return ReadOpen(fd, path, maxBytes, error);
}
} // namespace

void AtomicFile::SetFailPoint(FailPoint point) {
    g_failPoint = point;
}

void AtomicFile::SetFreeSpaceForTests(std::optional<std::size_t> bytes) {
    // No value maps to -1, which WriteAll takes as no limit; 0 makes any write of at least one
    // byte fail.
    g_freeSpace = bytes ? static_cast<long long>(*bytes) : -1;
}

std::string AtomicFile::LastWriteError() {
    return t_lastWriteError;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    // A folder or a link where the file should be would make the rename fail at every save, or
    // the next read follow the link: keep it aside and write a plain file.
    if (KindAt(path) == Kind::Other) SetAside(path, "not a plain file");
    // In the same folder as the target, so the rename stays within one file system, where it
    // replaces the target in one step.
    const std::string tmp = path + ".tmp";
    std::string why;
    if (!WriteTemp(tmp, bytes, why)) {
        std::remove(tmp.c_str());
        t_lastWriteError = why;
        return false;
    }
    // The temporary file stays behind here, as it would after a crash; the next Write truncates
    // and reuses it.
    if (g_failPoint == FailPoint::BeforeRename) {
        Log::Warn("test fail point: {} was not renamed over {}", tmp, path);
        t_lastWriteError = "test fail point";
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Stored before logging and removing, either of which could change errno.
        t_lastWriteError = ErrnoText();
        Log::Error("could not replace {}: {}", path, t_lastWriteError);
        std::remove(tmp.c_str());
        return false;
    }
    // The new bytes are in place; a failed folder flush only weakens the guarantee against power loss.
    if (!SyncFolder(FolderOf(path))) Log::Warn("could not flush the folder of {}: {}", path, ErrnoText());
    t_lastWriteError.clear();
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    ReadError error = ReadError::None;
    std::optional<std::string> text = OpenAndRead(path, kMaxReadBytes, /*followLinks=*/true, &error);
    // Only these two are logged here: OpenAndRead and ReadOpen have already logged Unreadable, and
    // a missing file is not an error.
    if (!text && (error == ReadError::NotAFile || error == ReadError::TooLarge))
        Log::Error("could not read {}: {}", path, Describe(error));
    return text;
}

std::optional<std::string> AtomicFile::ReadStored(const std::string& path, std::size_t maxBytes,
                                                  ReadError* error) {
    return OpenAndRead(path, maxBytes, /*followLinks=*/false, error);
}

std::string_view AtomicFile::Describe(ReadError error) {
    switch (error) {
    case ReadError::None:
        return "readable";
    case ReadError::Missing:
        return "missing";
    case ReadError::NotAFile:
        return "not a plain file";
    case ReadError::TooLarge:
        return "too large";
    case ReadError::Unreadable:
        return "unreadable";
    }
    return "unreadable";
}

// Scans the raw text once without recursion, so its own stack use does not grow with the nesting.
// For {"a":[1]} and a limit of 1, '{' brings the depth to 1 and '[' to 2, which gives false.
bool AtomicFile::DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            // Straight to the closing quote: one not escaped by an odd run of backslashes.
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
                if (!quote) return true; // an open string runs to the end: nothing more nests
                // Walks back over the backslashes before the quote. One (\") is odd, so the quote
                // is escaped and the search goes on; two (\\") are an escaped backslash, so the
                // quote closes the string.
                const char* q = quote;
                while (q > p && q[-1] == '\\')
                    --q;
                p = quote + 1;
                if ((quote - q) % 2 == 0) break;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> AtomicFile::ReadJson(const std::string& path, std::string_view what,
                                                   Limits limits) {
    ReadError error = ReadError::None;
    std::optional<std::string> text = ReadStored(path, limits.maxBytes, &error);
    if (!text) {
        if (error == ReadError::TooLarge)
            SetAside(path, fmt::format("{} is larger than {} bytes", what, limits.maxBytes));
        else if (error != ReadError::Missing)
            SetAside(path, fmt::format("{} is {}", what, Describe(error)));
        return std::nullopt;
    }
    // Done before parsing, so no values are built from a text that is too deep.
    if (!DepthWithin(*text, limits.maxDepth)) {
        SetAside(path, fmt::format("{} is nested deeper than {} levels", what, limits.maxDepth));
        return std::nullopt;
    }
    // With exceptions off, bad input, an empty file included, comes back as a discarded value. The
    // text null is valid and returns a JSON null, not std::nullopt.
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
    // Looks for a free name, because rename() would replace a file already there. If the base name
    // and "-2" are taken, "-3" is used.
    for (int n = 2; KindAt(target) != Kind::Nothing && n < 10000; ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error("{} is unusable ({}) and could not be moved aside: {}", path, reason, ErrnoText());
        return std::nullopt;
    }
    Log::Warn("{} is unusable ({}); kept as {}", path, reason, target);
    return target;
}

} // namespace engine
