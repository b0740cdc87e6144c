/*
 * Maps target names to functions through one table, which the lookup walks from the front. A new
 * target needs a row here to be found by name.
 */
#include "fuzz/entry_points.hpp"

namespace fuzz {

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"save_loader", saveLoader},
        {"preference_store", preferenceStore},
        {"scene_loader", sceneLoader},
        {"animation_loader", animationLoader},
        {"cross_promotion", crossPromotion},
        {"inbox_message", inboxMessage},
        {"automation_script", automationScript},
    };
    return all;
}

EntryPoint entryPoint(std::string_view name) {
    // Names must match exactly, case included.
    for (const Target& target : targets())
        if (target.name == name) return target.run;
    return nullptr;
}

}  // namespace fuzz
