/*
 * Turns the persistent record into JSON text and takes it back from parsed members. Writing builds
 * an insertion-ordered object field by field, so the order of the assignments is the order in the
 * file, with the digest last. Reading runs over a separate, key-sorted object through one
 * MemberReader, which checks each member's type, changes a field only when it has a usable value,
 * and logs the rest. Every reader made during a load, including those for single characters,
 * shares one flag, and that flag becomes the load's result. Nothing here computes or checks the
 * digest; it is carried as a plain string.
 */
#include "game/state/save_data.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"
#include "engine/ui/input_field.hpp"

namespace {

using Json = nlohmann::ordered_json;
using Members = nlohmann::json;  // read in linear time; the file's order is not needed there

Json toJson(const PlayerProps& player) {
    Json entry = Json::object();
    entry["playerName"] = player.playerName;
    entry["playerHealth"] = player.playerHealth;
    entry["playerDamage"] = player.playerDamage;
    entry["playerRange"] = player.playerRange;
    entry["isLocked"] = player.isLocked;
    return entry;
}

// The unsigned test must come first: the parser stores non-negative integers as unsigned, and
// is_number_integer is true for those too. A huge unsigned value read as int64_t could turn
// negative and seem to fit. So 3000000000 fails against 2147483647 in the first branch, -5 passes
// in the second, and 2.0 is a float and fails both.
bool fitsInt32(const Members& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= std::numeric_limits<int32_t>::min() &&
               number <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

std::string shown(int32_t value) { return std::to_string(value); }
// A bare string literal would choose this overload, since a pointer converts to bool before it
// converts to std::string; pass a std::string to get quoted text.
std::string shown(bool value) { return value ? "true" : "false"; }
std::string shown(const std::string& value) { return "\"" + engine::escapeForLog(value) + "\""; }

// Reads members into fields one by one, so one bad member costs only itself. Anything not taken
// as it stands is warned about and noted in `lossy`.
class MemberReader {
public:
    // The object, the source text and the flag are referred to, not copied, so all three must
    // outlive the reader. The prefix is owned, because nested readers are given a temporary.
    MemberReader(const Members& object, std::string_view source, std::string prefix, bool& lossy)
        : object_(object), source_(source), prefix_(std::move(prefix)), lossy_(lossy) {}

    void read(const char* key, int32_t& field) {
        if (const Members* value = find(key)) {
            if (fitsInt32(*value))
                field = value->get<int32_t>();
            else
                skip(key, "a 32-bit integer", *value, shown(field));
        }
    }
    // Any integer, brought into lo..hi.
    void read(const char* key, int32_t& field, int32_t lo, int32_t hi) {
        const Members* value = find(key);
        if (!value) return;
        // A float is refused even when it is whole: 5.0 leaves the field as it was.
        if (!value->is_number_integer()) return skip(key, "an integer", *value, shown(field));
        int32_t taken = 0;
        // The unsigned value is compared with hi at full width, so the narrowing to int32_t
        // happens only once it is known to fit. With Coins held to 0..2147483647, 3000000000
        // becomes 2147483647, while -5 takes the signed branch and becomes 0.
        if (value->is_number_unsigned())
            taken =
                value->get<uint64_t>() > uint64_t(hi) ? hi : std::max(lo, value->get<int32_t>());
        else
            taken = static_cast<int32_t>(std::clamp<int64_t>(value->get<int64_t>(), lo, hi));
        field = taken;
        // Compared in the type the number is stored in, so a value already in range returns
        // silently. LevelsUnlocked 0 was raised to 1, differs from the file, and goes on to the
        // warning.
        if (value->is_number_unsigned() ? value->get<uint64_t>() == uint64_t(taken)
                                        : value->get<int64_t>() == taken)
            return;
        warn(key, value->dump() + " is outside " + std::to_string(lo) + " to " +
                      std::to_string(hi) + "; loaded as " + std::to_string(taken));
    }
    void read(const char* key, bool& field) {
        if (const Members* value = find(key)) {
            if (value->is_boolean())
                field = value->get<bool>();
            else
                skip(key, "true or false", *value, shown(field));
        }
    }
    void read(const char* key, std::string& field) {
        if (const Members* value = find(key)) {
            if (value->is_string())
                field = value->get<std::string>();
            else
                skip(key, "a string", *value, shown(field));
        }
    }
    // A player-typed name, held to what the name field itself would keep.
    void readName(const char* key, std::string& field, int limit) {
        const Members* value = find(key);
        if (!value) return;
        if (!value->is_string()) return skip(key, "a string", *value, shown(field));
        const std::string& stored = value->get_ref<const std::string&>();
        field = engine::InputField::fitted(stored, limit);
        if (field != stored)
            warn(key, "is longer than " + std::to_string(limit) +
                          " characters or holds control characters; loaded as " + shown(field));
    }
    void read(const char* key, std::vector<PlayerProps>& field) {
        const Members* value = find(key);
        if (!value) return;
        if (!value->is_array())
            return skip(key, "an array", *value,
                        std::to_string(field.size()) + (field.size() == 1 ? " entry" : " entries"));
        // Built aside and moved in at the end: a member that is not an array keeps the old list,
        // while an empty array does replace it with an empty one.
        std::vector<PlayerProps> players;
        players.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            const Members& item = (*value)[i];
            const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
            // A broken entry still takes its place: entry i must stay with character i.
            PlayerProps& player = players.emplace_back();
            if (!item.is_object()) {
                skip(name, "an object", item, "a new character's record");
                continue;
            }
            // The nested reader extends the prefix, so a bad lock in the third entry is reported
            // as "Players[2].isLocked", and it marks the same flag. Members missing or refused
            // here keep the PlayerProps defaults, so such a character stays locked.
            MemberReader entry(item, source_, prefix_ + name + ".", lossy_);
            entry.read("playerName", player.playerName);
            entry.read("playerHealth", player.playerHealth);
            entry.read("playerDamage", player.playerDamage);
            entry.read("playerRange", player.playerRange);
            entry.read("isLocked", player.isLocked);
        }
        field = std::move(players);
    }
    void read(const char* key, sdk::ClaimRecord& field) {
        const Members* value = find(key);
        if (!value) return;
        if (!value->is_object()) return skip(key, "an object", *value, "without a pending claim");
        // A claim is taken whole or not at all: one entry that is neither a string nor a 32-bit
        // integer returns before the move, leaving the field untouched. Entries arrive sorted by
        // key, not in file order.
        sdk::ClaimRecord record;
        for (const auto& [name, item] : value->items()) {
            if (item.is_string())
                record.push_back({name, item.get<std::string>()});
            else if (fitsInt32(item))
                record.push_back({name, item.get<int32_t>()});
            else
                return skip(std::string(key) + "." + name, "an int or a string", item,
                            "without a pending claim");
        }
        field = std::move(record);
    }

private:
    // An absent member gives null and is no loss: callers return without a warning. A JSON null is
    // present, so it fails the type check and is reported.
    const Members* find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void skip(std::string_view key, std::string_view expected, const Members& value,
              const std::string& kept) const {
        warn(key, "is not " + std::string(expected) + " (" + value.type_name() +
                      "); not loaded, it stays " + kept);
    }
    // The only place that marks the load as lossy, so every path that drops or alters a value must
    // end here. It can be const because the flag is a reference to the caller's variable.
    void warn(std::string_view key, const std::string& what) const {
        lossy_ = true;
        engine::log::warning("save file " + std::string(source_) + ": member \"" + prefix_ +
                             std::string(key) + "\" " + what);
    }

    const Members& object_;
    std::string_view source_;
    std::string prefix_;
    bool& lossy_;
};

}  // namespace

SaveData& SaveData::Instance() {
    static SaveData record;
    return record;
}

// Values are stored without the range checks a load applies. PendingClaim and laterMembers start
// empty, like the digest.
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
    // The leading :: is needed, since inside this member function the plain name finds
    // SaveData::toJson and hides the helper for one player.
    for (const PlayerProps& player : Players) players.push_back(::toJson(player));
    file["Players"] = std::move(players);
    if (!PendingClaim.empty()) {
        Json claim = Json::object();
        // The visitor writes whichever type the entry holds as a plain JSON value, the same
        // strings and integers that the claim reader accepts.
        for (const sdk::StoredValue& entry : PendingClaim)
            std::visit([&](const auto& value) { claim[entry.key] = value; }, entry.value);
        file["PendingClaim"] = std::move(claim);
    }
    if (!laterMembers.empty()) {
        // With exceptions turned off, unparsable text yields a discarded value, which is not an
        // object, so it adds nothing and the save goes on.
        const Json later = Json::parse(laterMembers, nullptr, false);
        if (later.is_object())
            for (const auto& [key, value] : later.items())
                if (!file.contains(key)) file[key] = value;
    }
    // Assigned after the merged members so that this record's digest wins over one of the same
    // name among them.
    file["hashOfSaveData"] = hashOfSaveData;
    return file;
}

std::string SaveData::toText() const {
    // A name that is not valid UTF-8 gets U+FFFD instead of failing the save; the digest is
    // taken over the text as written, so it still matches.
    return toJson().dump(4, ' ', false, Json::error_handler_t::replace);
}

// Must list every name that toJson writes and overwriteFromJson reads. The match is exact, case
// included; readSaveMembers takes a function of this shape to sort out unknown members.
bool SaveData::isKnownMember(std::string_view key) {
    static constexpr std::string_view kKnown[] = {
        "LevelsUnlocked", "EventsUnlocked", "SelectedAvatar", "ProfileName",     "ProfileCreated",
        "isSound",        "isMusic",        "isVibration",    "isRightControls", "Coins",
        "Players",        "PendingClaim",   "hashOfSaveData"};
    for (std::string_view known : kKnown)
        if (key == known) return true;
    return false;
}

// Fields change in place with no rollback, so false can mean a record already partly overwritten;
// only a non-object returns with nothing touched. Absent members keep their current values, so
// loading into a used record mixes old and new. laterMembers is not filled here.
bool SaveData::overwriteFromJson(const nlohmann::json& members, std::string_view source) {
    if (!members.is_object()) return false;
    bool lossy = false;
    MemberReader reader(members, source, "", lossy);
    reader.read("LevelsUnlocked", LevelsUnlocked, 1, kLevelCount);
    reader.read("EventsUnlocked", EventsUnlocked, 0, kEventCount);
    reader.read("SelectedAvatar", SelectedAvatar);
    reader.readName("ProfileName", ProfileName, kProfileNameLimit);
    reader.read("ProfileCreated", ProfileCreated);
    reader.read("isSound", isSound);
    reader.read("isMusic", isMusic);
    reader.read("isVibration", isVibration);
    reader.read("isRightControls", isRightControls);
    reader.read("Coins", Coins, 0, std::numeric_limits<int32_t>::max());
    reader.read("Players", Players);
    reader.read("PendingClaim", PendingClaim);
    reader.read("hashOfSaveData", hashOfSaveData);
    return !lossy;
}
