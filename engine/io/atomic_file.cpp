#include "engine/io/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string failure(std::string_view what, const fs::path& file, int error) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

// Best effort: makes the rename itself survive a power cut.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

tl::expected<void, std::string> writeFileAtomically(const fs::path& target, std::string_view text) {
    const fs::path folder = target.parent_path();
    std::string hidden = target.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden.append(".tmp-XXXXXX");
    const std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = ::mkstemp(name.data());
    if (fd < 0) return tl::unexpected(failure("cannot write", target, errno));
    const fs::path temp(name.data());

    // mkstemp makes the file private; keep the mode of the file it replaces, or a plain 0644.
    struct stat existing {};
    ::fchmod(fd, ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);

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
        ::fsync(::fileno(out)) != 0)
        error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && error == 0) error = errno ? errno : EIO;
    if (error != 0) return abandon(error);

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
    const int error = errno;
    std::fclose(in);
    if (failed) return tl::unexpected(failure("cannot read", file, error ? error : EIO));
    return text;
}

tl::expected<fs::path, std::string> moveAside(const fs::path& file) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(now);
    // Two damaged files within one second must not overwrite each other's evidence.
    fs::path aside(base);
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return tl::unexpected("cannot move " + file.string() + " aside: " + ec.message());
    return aside;
}

}  // namespace engine
