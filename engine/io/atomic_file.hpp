#pragma once
// Whole-file text access for data that must never be left half-written.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace engine {

// Writes text to a temp file beside the target (".<name>.tmp-XXXXXX"), syncs it and renames it
// over the target, so the target holds either the old text or the new one. A target that is
// there but no regular file (a folder, a device, a pipe) is refused. A target that is a symbolic
// link is written through: the temp file goes beside the file the link leads to and is renamed
// over that file, so the link stays and keeps leading to the new text. The error names the file.
tl::expected<void, std::string> writeFileAtomically(const std::filesystem::path& target,
                                                    std::string_view text);
// A seam for fault tests and slow-disk runs: called with the target once the new text is on disk
// and before it replaces the target. A non-zero errno fails that write as the disk would (the
// target keeps its old text). Empty, the default: every write goes on.
using WriteFault = std::function<int(const std::filesystem::path& target)>;
void setWriteFault(WriteFault fault);
// For a file the user named: a device or a pipe (/dev/null, /dev/stdout) is written in place,
// anything else atomically. A pipe nobody reads yet is waited for a short while (`pipeWait`),
// then given up with an error, so a forgotten reader never holds the game at its end.
tl::expected<void, std::string> writeFileOrDevice(
    const std::filesystem::path& target, std::string_view text,
    std::chrono::milliseconds pipeWait = std::chrono::milliseconds(2000));
// Removes the temp files that writes of `target` left behind when the process died mid-write;
// returns how many went. Call it at start-up, before anything writes the target. It runs only
// while this process holds the folder's lock (FolderLock::whileHeld): another game's temporary
// is a write in flight, not a leftover.
int removeStaleTemporaries(const std::filesystem::path& target);
// The file's bytes as they are.
tl::expected<std::string, std::string> readWholeFile(const std::filesystem::path& file);
// Renames a damaged file to "<name>.corrupt-<unix time>" so a fresh one can take its place;
// returns the new path.
tl::expected<std::filesystem::path, std::string> moveAside(const std::filesystem::path& file);
// Copies the file to such a name and leaves it in place; returns the copy's path.
tl::expected<std::filesystem::path, std::string> copyAside(const std::filesystem::path& file);

// What the atomic writes call to sync a file or a folder: ::fsync unless a test or a benchmark
// puts a slow or failing disk in its place (an empty hook restores ::fsync). Set it while no
// write is in flight.
using FsyncHook = std::function<int(int fd)>;
void setFsyncHook(FsyncHook hook);

}  // namespace engine
