#pragma once
// Files that must outlast the process (the save, the preferences) report here once written.
// On the desktop they are on disk already and nothing listens; the browser keeps its files in
// memory and installs a hook that copies them into the page's lasting storage.
#include <filesystem>
#include <functional>

namespace engine {

using PersistedHook = std::function<void(const std::filesystem::path& file)>;

void setPersistedHook(PersistedHook hook);          // an empty hook: nothing listens
void persisted(const std::filesystem::path& file);  // `file` was written or removed

}  // namespace engine
