#include "sdk/messaging/folder_watch.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#define TIDESPRINT_INOTIFY 1
#endif

namespace sdk {

FolderWatch::~FolderWatch() { unwatch(); }

void FolderWatch::watch(const std::filesystem::path& folder) {
    unwatch();
    folder_ = folder;
#ifdef TIDESPRINT_INOTIFY
    notices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#endif
}

void FolderWatch::unwatch() {
#ifdef TIDESPRINT_INOTIFY
    if (notices_ >= 0) close(notices_);  // its watch goes with it
#endif
    notices_ = -1;
    watch_ = -1;
}

bool FolderWatch::changed() {
#ifdef TIDESPRINT_INOTIFY
    if (notices_ < 0) return true;
    // The name itself, not where a link would lead: a folder put there as a link is a change.
    struct stat now {};
    const bool folder = lstat(folder_.c_str(), &now) == 0 && S_ISDIR(now.st_mode);
    const bool same = folder && uint64_t(now.st_dev) == device_ && uint64_t(now.st_ino) == inode_;
    if (watch_ >= 0 && !same) {
        inotify_rm_watch(notices_, watch_);
        watch_ = -1;
    }
    if (watch_ < 0) {
        drain();  // notices of the folder watched before tell nothing of this one
        // Set before the folder is listed, so nothing that arrives after the listing is missed.
        if (folder) {
            watch_ = inotify_add_watch(notices_, folder_.c_str(),
                                       IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MOVE_SELF |
                                           IN_ONLYDIR | IN_DONT_FOLLOW);
            device_ = uint64_t(now.st_dev);
            inode_ = uint64_t(now.st_ino);
        }
        return true;
    }
    return drain();
#else
    return true;
#endif
}

bool FolderWatch::drain() {
    bool any = false;
#ifdef TIDESPRINT_INOTIFY
    alignas(inotify_event) char buffer[4096];
    while (read(notices_, buffer, sizeof buffer) > 0) any = true;
#endif
    return any;
}

}  // namespace sdk
