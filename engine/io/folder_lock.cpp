/*
 * Keeps one process-wide descriptor whose flock marks a folder as taken, and beside it a refusal
 * text that blocks writes when it is not empty. acquire() and holds() compare folders by their
 * settled paths, so two spellings of one folder match. whileHeld() consults the refusal first,
 * then the lock already held, and only then tries a short lock of its own.
 */
#include "engine/io/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// An fd of -1 means no lock is held, and release() returns to that state.
struct Held {
    int fd = -1;
    fs::path folder;  // as weakly_canonical gives it
};
Held& held() {
    static Held h;
    return h;
}

std::string& refusalText() {
    static std::string text;
    return text;
}

// Resolves links and dots even when the last parts do not exist yet; on an error the path is used
// as given.
fs::path settledPath(const fs::path& folder) {
    std::error_code ec;
    fs::path path = fs::weakly_canonical(folder, ec);
    return ec ? folder : path;
}

#ifndef __EMSCRIPTEN__
// The pid written by the holder, 0 when the file says nothing usable.
long holderPid(int fd) {
    // One byte is left unread so the text stays zero-terminated for strtol.
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? pid : 0;
}

int openLockFile(const fs::path& folder, bool make = true) {
    const fs::path file = folder / FolderLock::kFileName;
    // O_CLOEXEC keeps a started program from inheriting the descriptor and with it the lock;
    // O_NOFOLLOW makes the open fail when the name is a symbolic link.
    return ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (make ? O_CREAT : 0), 0644);
}
#endif

}  // namespace

tl::expected<void, FolderLock::HeldElsewhere> FolderLock::acquire(const fs::path& folder) {
    const fs::path where = settledPath(folder);
    // Asking again for the same folder changes nothing; asking for another gives up the old lock
    // before the new one is tried.
    if (held().fd >= 0 && held().folder == where) return {};
    release();
#ifdef __EMSCRIPTEN__
    // One tab, one memory file system: the page's Web Lock stands in (refuseWrites).
    held().folder = where;
    return {};
#else
    std::error_code ec;
    fs::create_directories(where, ec);
    const int fd = openLockFile(where);
    if (fd < 0) {
        log::error("cannot make the lock file in " + where.string() + ": " + std::strerror(errno) +
                   "; going on without it");
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because logging and close() may change errno.
        const int error = errno;
        if (error != EWOULDBLOCK) {
            log::error("cannot lock " + (where / kFileName).string() + ": " + std::strerror(error) +
                       "; going on without it");
            ::close(fd);
            return {};
        }
        HeldElsewhere other{where, holderPid(fd), {}};
        ::close(fd);
        other.message = "Tide Sprint is already running with the data folder " + where.string() +
                        (other.pid ? " (process " + std::to_string(other.pid) + ")" : "") +
                        ". Close that game first; this one stops without saving anything.";
        return tl::unexpected(std::move(other));
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Reached only with the lock won, so a refused process never overwrites the holder's id.
    // Emptying first removes the rest of a longer earlier id.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        log::debug("cannot write the process id into the lock file: " +
                   std::string(std::strerror(errno)));
    held() = {fd, where};
    return {};
#endif
}

void FolderLock::release() {
    Held& h = held();
    if (h.fd >= 0) ::close(h.fd);  // closing the last descriptor lets the flock go
    h = {};
}

bool FolderLock::holds([[maybe_unused]] const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    return !writesRefused();
#else
    return held().fd >= 0 && held().folder == settledPath(folder);
#endif
}

void FolderLock::refuseWrites(std::string why) {
    if (refusalText().empty()) log::error(why);
    refusalText() = why.empty() ? std::string("another game holds the data folder") : why;
}

bool FolderLock::writesRefused() { return !refusalText().empty(); }

const std::string& FolderLock::refusal() { return refusalText(); }

void FolderLock::allowWrites() { refusalText().clear(); }

bool FolderLock::whileHeld(const fs::path& folder, const std::function<void()>& sweep) {
    if (writesRefused()) return false;
    // Must come before the flock below: a second descriptor of this same process would be refused
    // by our own lock.
    if (holds(folder)) {
        sweep();
        return true;
    }
#ifdef __EMSCRIPTEN__
    sweep();
    return true;
#else
    const fs::path where = settledPath(folder);
    // No lock file: no game has ever held the folder, and none holds it now.
    const int fd = openLockFile(where, false);
    if (fd < 0) {
        sweep();
        return true;
    }
    // The lock stays until the sweep has returned, so no game can take the folder halfway through.
    const bool mine = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (mine) sweep();
    ::close(fd);
    return mine;
#endif
}

}  // namespace engine
