#pragma once
// The persistent record: everything that must survive a restart. Callers change the fields
// directly and then call Zorv_SaveLoad::SaveProgress.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/player_props.hpp"
#include "sdk/rewards/claim_ledger.hpp"

class SaveData {
public:
    static SaveData& Instance();  // the one record, new-game values on first use, never replaced

    SaveData() = default;  // a new game's values, with an empty Players list of its own
    // Every persisted field but the digest, which stays empty; takes _players as given.
    SaveData(std::string profileName, int32_t avatarIndex, bool profileCreated,
             int32_t levelsUnlocked, int32_t eventsUnlocked, int32_t coins, bool soundOn,
             bool musicOn, bool vibrationOn, bool rightControls, std::vector<PlayerProps> _players);

    nlohmann::ordered_json toJson() const;  // the members as the save file holds them, in order
    std::string toText() const;             // the save file's text for this record
    // Overwrites the fields whose members are present; a member of the wrong type is skipped
    // and a value out of its range is brought into it, each with a warning naming it and
    // `source`. Players replaces the whole list. False when any member was not taken as it
    // stands, so the next save would lose what the file holds.
    bool overwriteFromJson(const nlohmann::json& members, std::string_view source);
    // A member this version reads (a new field's name goes here as well as into the two above).
    static bool isKnownMember(std::string_view key);

    // The bounds a loaded file is held to: the levels of the level table (which the gameplay
    // scene and the level selection's grid are built from), the four events, and the main
    // menu's profile name field.
    static constexpr int32_t kLevelCount = TIDESPRINT_LEVEL_COUNT;
    static constexpr int32_t kEventCount = 4;
    static constexpr int kProfileNameLimit = 14;  // characters

    bool operator==(const SaveData&) const = default;

    int32_t LevelsUnlocked = 1;        // normal levels playable, counted from the first
    int32_t EventsUnlocked = 0;        // special levels unlocked, counted from the first
    int32_t SelectedAvatar = 0;        // index of the profile picture in the main menu's list
    std::string ProfileName;           // upper-cased player name; empty is no text
    bool ProfileCreated = false;       // the profile has been confirmed once
    bool isSound = true;               // sound effects on
    bool isMusic = true;               // background music on
    bool isVibration = true;           // vibration setting
    bool isRightControls = true;       // action control on the right (false: left)
    int32_t Coins = 0;                 // the player's coins
    std::vector<PlayerProps> Players;  // entry i belongs to character i of the selection
    // A reward paid into this record whose claim may not be in the preferences yet; written to
    // the file ("PendingClaim") only while there is one. Empty is none.
    sdk::ClaimRecord PendingClaim;
    std::string hashOfSaveData;  // digest of the text written by the last save; empty is none
    // Members of a newer version's file, as a compact JSON object in the file's order: written
    // back after "Players" as they were, so going back to an older game and forward again keeps
    // them. Empty for every file this version writes on its own.
    std::string laterMembers;
};
