#include "game/state/save_members.hpp"

#include <unordered_set>

namespace {

using Json = nlohmann::json;

// One open object or array while the parser walks the text.
struct Open {
    bool object = false;
    std::string path;                      // "Players[2]" for the objects inside the list
    size_t items = 0;                      // array entries seen so far
    std::unordered_set<std::string> keys;  // the object's members so far
};

}  // namespace

SaveMembers readSaveMembers(std::string_view text, bool (*known)(std::string_view key)) {
    SaveMembers members;
    std::vector<Open> open;
    std::string lastKey;
    // Where a value that starts now sits, as a member name or a list entry.
    auto childPath = [&]() -> std::string {
        if (open.empty()) return {};
        Open& parent = open.back();
        if (parent.object) return parent.path.empty() ? lastKey : parent.path + "." + lastKey;
        return parent.path + "[" + std::to_string(parent.items++) + "]";
    };
    const Json::parser_callback_t onEvent = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start: {
                Open entry;
                entry.object = event == Json::parse_event_t::object_start;
                entry.path = childPath();
                open.push_back(std::move(entry));
                return true;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!open.empty()) open.pop_back();
                return true;
            case Json::parse_event_t::key: {
                if (open.empty()) return true;
                lastKey = parsed.get<std::string>();
                Open& object = open.back();
                const bool top = open.size() == 1;
                if (top && !known(lastKey) && !object.keys.contains(lastKey)) {
                    if (members.unknown.size() >= SaveMembers::kUnknownKept) {
                        ++members.unknownDropped;
                        return false;  // the value is skipped, never stored
                    }
                    members.unknown.push_back(lastKey);
                }
                if (!object.keys.insert(lastKey).second) {
                    members.duplicates.push_back(object.path.empty() ? lastKey
                                                                     : object.path + "." + lastKey);
                    return false;  // the first one stands
                }
                return true;
            }
            case Json::parse_event_t::value:
                if (!open.empty() && !open.back().object) ++open.back().items;
                return true;
        }
        return true;
    };
    members.document = Json::parse(text.begin(), text.end(), onEvent, false);
    return members;
}
