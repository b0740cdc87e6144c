#pragma once
// The fuzz targets' entry points. Each feeds one input, as a file's whole text, to one of the
// game's real loaders and returns whatever the loader made of it; only a crash or a sanitizer
// report is a find. The libFuzzer drivers and the replay test call them the same way.
#include <string_view>
#include <vector>

namespace fuzz {

using EntryPoint = void (*)(std::string_view input);

struct Target {
    std::string_view
        name;  // as fuzz/targets.txt, the fuzz_<name> executable and the fixtures name it
    EntryPoint run;
};

const std::vector<Target>& targets();          // every target, in fuzz/targets.txt's order
EntryPoint entryPoint(std::string_view name);  // null for a name that is no target

void saveLoader(std::string_view input);        // SavedGame.json, loaded and saved again
void preferenceStore(std::string_view input);   // preferences.json, read by the reward calendars
void sceneLoader(std::string_view input);       // a scene file, and the same text as a prefab
void animationLoader(std::string_view input);   // an animation clip and an animator controller
void crossPromotion(std::string_view input);    // a developer file of the cross promotion
void inboxMessage(std::string_view input);      // a push message dropped into the inbox
void automationScript(std::string_view input);  // an automation script

}  // namespace fuzz
