#include "engine/io/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/io/folder_lock.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Takes the error number as an argument, so callers can save errno before clean-up calls change
// it.
std::string failure(std::string_view what, const fs::path& file, int error) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

FsyncHook& fsyncHook() {
    static FsyncHook hook;
    return hook;
}

int syncFile(int fd) { return fsyncHook() ? fsyncHook()(fd) : ::fsync(fd); }

// Best effort: makes the rename itself survive a power cut.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    syncFile(fd);
    ::close(fd);
}

// Where a write of `target` really goes: the file at the end of its links. Relative links are
// taken from the folder of the link that holds them.
tl::expected<fs::path, std::string> throughLinks(const fs::path& target) {
    fs::path path = target;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) return tl::unexpected("cannot write " + target.string() + ": " + ec.message());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return tl::unexpected("cannot write " + target.string() + ": too many symbolic links");
}

// ".<name>.tmp-", then mkstemp's six characters.
std::string tempPrefix(const fs::path& target) {
    // Both the writer and removeStaleTemporaries build on this, so a change here leaves temp files
    // of the old form uncollected. For "save.json" it gives ".save.json.tmp-".
    return "." + target.filename().string() + ".tmp-";
}

// "<name>.corrupt-<unix time>", with "-<n>" after it when that is taken: two damaged files
// within one second must not overwrite each other's evidence.
fs::path asideName(const fs::path& file) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(now);
    fs::path aside(base);
    std::error_code ec;
    // Tries "x.corrupt-100", then "x.corrupt-100-1", then "x.corrupt-100-2". symlink_status looks
    // at the link itself, so a dangling link also counts as taken.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

// A pipe with no reader would block open() until one comes: it is opened without waiting,
// tried again for `pipeWait`, and then given up.
tl::expected<void, std::string> writeInPlace(const fs::path& target, std::string_view text,
                                             std::chrono::milliseconds pipeWait) {
    const auto giveUp = std::chrono::steady_clock::now() + pipeWait;
    int fd = -1;
    for (;;) {
        fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO || std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (fd < 0) {
        if (errno == ENXIO)
            return tl::unexpected("cannot write " + target.string() +
                                  ": nothing reads the pipe; skipped");
        return tl::unexpected(failure("cannot write", target, errno));
    }
    // Once a reader is there, the writes may wait for it like any pipe's.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const int error = errno;
        ::close(fd);
        return tl::unexpected(failure("cannot write", target, error));
    }
    errno = 0;
    int error = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
        error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && error == 0) error = errno ? errno : EIO;
    if (error != 0) return tl::unexpected(failure("cannot write", target, error));
    return {};
}

WriteFault& writeFault() {
    static WriteFault fault;
    return fault;
}

}  // namespace

void setWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

tl::expected<void, std::string> writeFileAtomically(const fs::path& named, std::string_view text) {
    // A rename over the link itself would leave the file it leads to behind, never updated.
    auto resolved = throughLinks(named);
    if (!resolved) return tl::unexpected(resolved.error());
    const fs::path& target = *resolved;
    // A rename would put a plain file where a device or a pipe was.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return tl::unexpected("cannot write " + target.string() + ": not a regular file");

    const fs::path folder = target.parent_path();
    const std::string pattern = (folder / (tempPrefix(target) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = ::mkstemp(name.data());
    if (fd < 0) return tl::unexpected(failure("cannot write", target, errno));
    const fs::path temp(name.data());

    // mkstemp makes the file private; keep the mode of the file it replaces, or a plain 0644.
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : 0644);

    auto abandon = [&](int error) {
        ::unlink(temp.c_str());
        return tl::unexpected(failure("cannot write", target, error));
    };

    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        int error = errno;
        ::close(fd);
        return abandon(error);
    }
    // The data must be on disk before the rename makes it the file of record.
    int error = 0;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0 ||
        syncFile(::fileno(out)) != 0)
        error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && error == 0) error = errno ? errno : EIO;
    if (error != 0) return abandon(error);
    if (writeFault())
        if (const int injected = writeFault()(target); injected != 0) return abandon(injected);

    if (std::rename(temp.c_str(), target.c_str()) != 0) return abandon(errno);
    syncFolder(folder);
    return {};
}

tl::expected<std::string, std::string> readWholeFile(const fs::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return tl::unexpected(failure("cannot read", file, errno));
    std::string text;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
    // A folder opens fine on Linux; the read is what fails.
    const bool failed = std::ferror(in) != 0;
    // Saved before fclose, which may overwrite it. An empty file is no failure and gives an empty
    // string.
    const int error = errno;
    std::fclose(in);
    if (failed) return tl::unexpected(failure("cannot read", file, error ? error : EIO));
    return text;
}

tl::expected<void, std::string> writeFileOrDevice(const fs::path& target, std::string_view text,
                                                  std::chrono::milliseconds pipeWait) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 &&
        (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode)))
        return writeInPlace(target, text, pipeWait);
    return writeFileAtomically(target, text);
}

int removeStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = tempPrefix(target);
    int removed = 0;
    FolderLock::whileHeld(folder, [&] {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeEc;
            if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) ||
                !it->is_regular_file(typeEc) || it->is_symlink(typeEc))
                continue;
            std::error_code removeEc;
            if (fs::remove(it->path(), removeEc)) ++removed;
        }
    });
    return removed;
}

void setFsyncHook(FsyncHook hook) { fsyncHook() = std::move(hook); }

tl::expected<fs::path, std::string> moveAside(const fs::path& file) {
    const fs::path aside = asideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return tl::unexpected("cannot move " + file.string() + " aside: " + ec.message());
    return aside;
}

tl::expected<fs::path, std::string> copyAside(const fs::path& file) {
    const fs::path aside = asideName(file);
    std::error_code ec;
    fs::copy_file(file, aside, ec);
    if (ec) return tl::unexpected("cannot copy " + file.string() + " aside: " + ec.message());
    return aside;
}

}  // namespace engine
