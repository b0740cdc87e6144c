#pragma once
// The session record: what one scene hands to the next and what a running race shares.
// Never saved, so a restarted app begins from these starting values.
#include <cstdint>
#include <string>

class GameManager {
public:
    static GameManager& Instance();  // the one record, created on first use, never replaced

    bool Initialized = false;        // the save file has been loaded in this process
    std::string GameStatus;          // reserved; empty is no text
    int32_t objectivesAchieved = 0;  // level objectives reached in the current race
    int32_t SessionStatus = 0;       // 1 once a character has been confirmed in this process
    bool SessionAd = false;          // while true the ad facade skips interstitials and banners
    int32_t selectedPlayer = 0;      // runner set used in the gameplay scene
    int32_t selectedLevel = 0;       // zero-based index of the level to play
    int32_t totalKills = 0;          // opponents eliminated in the current race
    int32_t selectedTexture = 0;     // chosen skin: the runner's texture and its avatar picture
    bool showStats = false;          // the human runner has finished; results are showing
    bool playTime = false;           // the race is running
    int32_t winRank = 0;             // finishing position counter (1 = first)
    float sliderMargin = 0.0f;       // offset added to a finishing runner's progress bar
    bool isRestart = false;          // the coming gameplay scene retries selectedLevel
};
