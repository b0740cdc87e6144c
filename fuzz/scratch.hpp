#pragma once
// Where the entry points keep the files they hand to the loaders: one folder per process (in
// memory under /dev/shm where there is one, as the loaders sync what they write), removed when
// the process ends.
#include <filesystem>
#include <string_view>

namespace fuzz {

std::filesystem::path scratchFolder(std::string_view name);  // made on first use, empty or not
void emptyFolder(const std::filesystem::path& folder);       // removes everything inside it
void writeFile(const std::filesystem::path& file, std::string_view text);  // folders too

// The game's shipped assets, which the loaders read beside the input (prefabs, clips, icons).
std::filesystem::path sourceAssets();

}  // namespace fuzz
