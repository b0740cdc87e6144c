#pragma once
// Whether a folder may have gained files since the last look, from the kernel's change notices
// (inotify on Linux): the inbox is listed only when something arrived, not every frame. Where
// there are no notices (another system, no watch could be set), every look says it may have.
#include <cstdint>
#include <filesystem>

namespace sdk {

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    void watch(const std::filesystem::path& folder);  // starts afresh: the next look says yes
    void unwatch();                                   // no notices until the next watch
    // Since the last look. Also yes on a look that (re)sets the watch: when it starts, and when
    // the name is no longer the watched folder (moved, removed, made again, a link or a file).
    // No means the same real folder as before, with nothing arrived.
    bool changed();

private:
    bool drain();  // reads every notice waiting; whether there was one

    std::filesystem::path folder_;
    int notices_ = -1;  // the inotify descriptor; -1: none, every look says yes
    int watch_ = -1;    // the folder's watch on it; -1: set it at the next look
    // The watched folder, as the file system knows it (kept only where there are notices).
    [[maybe_unused]] uint64_t device_ = 0;
    [[maybe_unused]] uint64_t inode_ = 0;
};

}  // namespace sdk
