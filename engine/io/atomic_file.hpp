#pragma once
// Whole-file text access for data that must never be left half-written.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace engine {

// Writes text to a temp file beside the target (".<name>.tmp-XXXXXX"), syncs it and renames it
// over the target, so the target holds either the old text or the new one. A target that is
// there but no regular file (a folder, a device, a pipe) is refused. The error names the file.
tl::expected<void, std::string> writeFileAtomically(const std::filesystem::path& target,
                                                    std::string_view text);
// A seam for fault tests and slow-disk runs: called with the target once the new text is on disk
// and before it replaces the target. A non-zero errno fails that write as the disk would (the
// target keeps its old text). Empty, the default: every write goes on.
using WriteFault = std::function<int(const std::filesystem::path& target)>;
void setWriteFault(WriteFault fault);
// For a file the user named: a device or a pipe (/dev/null, /dev/stdout) is written in place,
// anything else atomically.
tl::expected<void, std::string> writeFileOrDevice(const std::filesystem::path& target,
                                                  std::string_view text);
// Removes the temp files that writes of `target` left behind when the process died mid-write;
// returns how many went. Call it at start-up, before anything writes the target.
int removeStaleTemporaries(const std::filesystem::path& target);
// The file's bytes as they are.
tl::expected<std::string, std::string> readWholeFile(const std::filesystem::path& file);
// Renames a damaged file to "<name>.corrupt-<unix time>" so a fresh one can take its place;
// returns the new path.
tl::expected<std::filesystem::path, std::string> moveAside(const std::filesystem::path& file);
// Copies the file to such a name and leaves it in place; returns the copy's path.
tl::expected<std::filesystem::path, std::string> copyAside(const std::filesystem::path& file);

}  // namespace engine
