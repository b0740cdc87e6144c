#pragma once
// Whole-file text access for data that must never be left half-written.
#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace engine {

// Writes text to a temp file beside the target, syncs it and renames it over the target, so the
// target holds either the old text or the new one. The error names the file.
tl::expected<void, std::string> writeFileAtomically(const std::filesystem::path& target,
                                                    std::string_view text);
// The file's bytes as they are.
tl::expected<std::string, std::string> readWholeFile(const std::filesystem::path& file);
// Renames a damaged file to "<name>.corrupt-<unix time>" so a fresh one can take its place;
// returns the new path.
tl::expected<std::filesystem::path, std::string> moveAside(const std::filesystem::path& file);

}  // namespace engine
