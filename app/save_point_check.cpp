/*
 * Walks a level's track section by section and reports deadly objects that no save point precedes.
 * Within a section the children are put in order of where they begin, and one flag, set by a save
 * point and cleared by an obstacle, decides each case.
 */
#include "app/save_point_check.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.hpp"
#include "game/state/tags.hpp"

namespace app {

std::vector<std::string> savePointProblems(const engine::GameObject& level, int number) {
    std::vector<std::string> problems;
    const std::string where = "level " + std::to_string(number) + " (" + level.name() + ")";
    const engine::GameObject* track = level.find("Track");
    if (!track) return {where + ": no Track to check"};
    // Kept across sections: a save point at the end of one serves the first obstacle of the next.
    bool saved = false;  // a save point since the last deadly obstacle
    int section = 0;
    for (const auto& part : track->children()) {
        ++section;
        // Where each object starts along the section; saves first where they meet an obstacle.
        std::vector<std::tuple<float, bool, const engine::GameObject*>> events;
        for (const auto& child : part->children()) {
            const bool save = child->compareTag(Tags::savePointTag);
            if (!save && !child->compareTag(Tags::hurdleTag) &&
                !child->compareTag(Tags::deadZoneTag))
                continue;
            const auto& at = child->transform();
            // The near edge: centre 10 and length 4 give 8. False sorts before true, so a save
            // point precedes an obstacle at the same place.
            events.emplace_back(at.localPosition().z - at.localScale().z / 2, !save, child.get());
        }
        std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b));
        });
        // The bars of one obstacle, one a lane, start at the same place and share a save point.
        bool first = true;
        float last = 0.0f;
        for (const auto& [z, deadly, object] : events) {
            if (!deadly) {
                saved = true;
                continue;
            }
            // `last` is local to the section, so `first` keeps its initial 0 from matching an
            // obstacle there.
            if (!first && z == last) continue;
            if (!saved)
                problems.push_back(where + ", section " + std::to_string(section) + " (" +
                                   part->name() + "): deadly " +
                                   (object->compareTag(Tags::deadZoneTag) ? "drop" : "obstacle") +
                                   " '" + object->name() +
                                   "' has no save point before it since the last obstacle");
            // The obstacle uses the save point up. With a save at 3, bars at 8 and 8 and a drop at
            // 15, only the drop is reported.
            saved = false;
            first = false;
            last = z;
        }
    }
    return problems;
}

}  // namespace app
