#include "game/state/save_data.hpp"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace {

using Json = nlohmann::ordered_json;

Json toJson(const PlayerProps& player) {
    Json entry = Json::object();
    entry["playerName"] = player.playerName;
    entry["playerHealth"] = player.playerHealth;
    entry["playerDamage"] = player.playerDamage;
    entry["playerRange"] = player.playerRange;
    entry["isLocked"] = player.isLocked;
    return entry;
}

bool fitsInt32(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= std::numeric_limits<int32_t>::min() &&
               number <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

// Reads members into fields one by one, so one bad member costs only itself.
class MemberReader {
public:
    MemberReader(const Json& object, std::string_view source, std::string prefix)
        : object_(object), source_(source), prefix_(std::move(prefix)) {}

    void read(const char* key, int32_t& field) {
        if (const Json* value = find(key)) {
            if (fitsInt32(*value))
                field = value->get<int32_t>();
            else
                skip(key, "a 32-bit integer", *value);
        }
    }
    void read(const char* key, bool& field) {
        if (const Json* value = find(key)) {
            if (value->is_boolean())
                field = value->get<bool>();
            else
                skip(key, "true or false", *value);
        }
    }
    void read(const char* key, std::string& field) {
        if (const Json* value = find(key)) {
            if (value->is_string())
                field = value->get<std::string>();
            else
                skip(key, "a string", *value);
        }
    }
    void read(const char* key, std::vector<PlayerProps>& field) {
        const Json* value = find(key);
        if (!value) return;
        if (!value->is_array()) return skip(key, "an array", *value);
        std::vector<PlayerProps> players;
        players.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            const Json& item = (*value)[i];
            const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
            // A broken entry still takes its place: entry i must stay with character i.
            PlayerProps& player = players.emplace_back();
            if (!item.is_object()) {
                skip(name, "an object", item);
                continue;
            }
            MemberReader entry(item, source_, prefix_ + name + ".");
            entry.read("playerName", player.playerName);
            entry.read("playerHealth", player.playerHealth);
            entry.read("playerDamage", player.playerDamage);
            entry.read("playerRange", player.playerRange);
            entry.read("isLocked", player.isLocked);
        }
        field = std::move(players);
    }

private:
    const Json* find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void skip(std::string_view key, std::string_view expected, const Json& value) const {
        engine::log::warning("save file " + std::string(source_) + ": member \"" + prefix_ +
                             std::string(key) + "\" is not " + std::string(expected) + " (" +
                             value.type_name() + "); kept its value");
    }

    const Json& object_;
    std::string_view source_;
    std::string prefix_;
};

}  // namespace

SaveData& SaveData::Instance() {
    static SaveData record;
    return record;
}

SaveData::SaveData(std::string profileName, int32_t avatarIndex, bool profileCreated,
                   int32_t levelsUnlocked, int32_t eventsUnlocked, int32_t coins, bool soundOn,
                   bool musicOn, bool vibrationOn, bool rightControls,
                   std::vector<PlayerProps> _players)
    : LevelsUnlocked(levelsUnlocked),
      EventsUnlocked(eventsUnlocked),
      SelectedAvatar(avatarIndex),
      ProfileName(std::move(profileName)),
      ProfileCreated(profileCreated),
      isSound(soundOn),
      isMusic(musicOn),
      isVibration(vibrationOn),
      isRightControls(rightControls),
      Coins(coins),
      Players(std::move(_players)) {}

nlohmann::ordered_json SaveData::toJson() const {
    Json file = Json::object();
    file["LevelsUnlocked"] = LevelsUnlocked;
    file["EventsUnlocked"] = EventsUnlocked;
    file["SelectedAvatar"] = SelectedAvatar;
    file["ProfileName"] = ProfileName;
    file["ProfileCreated"] = ProfileCreated;
    file["isSound"] = isSound;
    file["isMusic"] = isMusic;
    file["isVibration"] = isVibration;
    file["isRightControls"] = isRightControls;
    file["Coins"] = Coins;
    Json players = Json::array();
    for (const PlayerProps& player : Players) players.push_back(::toJson(player));
    file["Players"] = std::move(players);
    file["hashOfSaveData"] = hashOfSaveData;
    return file;
}

std::string SaveData::toText() const {
    // A name that is not valid UTF-8 gets U+FFFD instead of failing the save; the digest is
    // taken over the text as written, so it still matches.
    return toJson().dump(4, ' ', false, Json::error_handler_t::replace);
}

void SaveData::overwriteFromJson(const nlohmann::ordered_json& members, std::string_view source) {
    if (!members.is_object()) return;
    MemberReader reader(members, source, "");
    reader.read("LevelsUnlocked", LevelsUnlocked);
    reader.read("EventsUnlocked", EventsUnlocked);
    reader.read("SelectedAvatar", SelectedAvatar);
    reader.read("ProfileName", ProfileName);
    reader.read("ProfileCreated", ProfileCreated);
    reader.read("isSound", isSound);
    reader.read("isMusic", isMusic);
    reader.read("isVibration", isVibration);
    reader.read("isRightControls", isRightControls);
    reader.read("Coins", Coins);
    reader.read("Players", Players);
    reader.read("hashOfSaveData", hashOfSaveData);
}
