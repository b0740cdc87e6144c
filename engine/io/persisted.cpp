/*
 * Holds one process-wide hook and passes it each reported file; an empty hook is skipped.
 */
#include "engine/io/persisted.hpp"

namespace engine {
namespace {

PersistedHook& hook() {
    static PersistedHook h;
    return h;
}

}  // namespace

void setPersistedHook(PersistedHook h) { hook() = std::move(h); }

void persisted(const std::filesystem::path& file) {
    if (hook()) hook()(file);
}

}  // namespace engine
