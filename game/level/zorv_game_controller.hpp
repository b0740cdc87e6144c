#pragma once
// The gameplay scene's controller: level set-up, the race clock and grades, the outcome with its
// rewards, and the ways out of a race. One header, one source file per concern.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/level/gameplay_holders.hpp"
#include "game/level/perfect_streak.hpp"
#include "game/race/race_controller.hpp"
#include "game/services/coin_reward_receiver.hpp"
#include "game/state/scenes.hpp"

namespace game {

class Zorv_GameController : public engine::Component,
                            public RaceController,
                            public CoinRewardReceiver {
public:
    // --- lifecycle ---
    void awake() override;       // hides the banner
    void start() override;       // the start sequence
    void update() override;      // the first tap
    void lateUpdate() override;  // when each rival crosses the line
    void onDestroy() override;   // lets go of the focus listener

    // --- set-up (zorv_game_controller_setup.cpp) ---
    void SetInitialProps();
    void CalculateDistance();
    void GamePlaySettings();
    void SetMaterials();
    engine::Routine ShowStartInstruction();
    void StartPlaying();

    // --- race (zorv_game_controller_race.cpp) ---
    engine::Routine TimeManager();
    void Timer();
    void SetTime();
    void PlayerAction(const std::string& _ActionType, glm::vec4 _Color) override;

    // --- outcome (zorv_game_controller_outcome.cpp) ---
    void CheckLevelStatus() override;
    void PlayAnimations(engine::GameObject* object, const std::string& state);
    void LevelComplete();
    void LevelFailed();
    void CalculateRewardAmount();
    engine::Routine LevelCompleteAction();
    engine::Routine LevelFailedAction();
    void DoubleYourReward();
    void GetCoins() override { DoubleYourReward(); }  // the coin video doubles the reward
    engine::Routine ResultsMusic();  // the results' own music, once the jingle has played
    engine::Routine CountCoins();    // the counter climbs to the balance, a tick a step

    // --- navigation (zorv_game_controller_navigation.cpp) ---
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void NextLevel();
    void LoadNextScene();
    void MainMenu();
    engine::Routine LoadScene(std::string sceneName);
    void ShowAds(int sequenceID);
    void ReSpawnPlayer(engine::GameObject* _RagDoll, engine::GameObject* _Player) override;
    engine::Routine SpawnNow(engine::GameObject* _RagDoll, engine::GameObject* _Player);

    // --- settings, in the scene editor's order ---
    GamePlay_Sounds soundProps;
    Gameplay_UI gameplay_UI;
    SliderProps sliderProps;
    std::vector<engine::GameObject*> stars;                  // result stars, lit one by one
    TextureList characterAvatars;                            // avatar picture of each skin
    std::vector<Gameplay_PlayerProps> playerProps;           // runner sets
    std::vector<Gameplay_Level_Props> gameplay_Level_Props;  // one record per level
    bool isDebug = false;                                    // debug override of level, set, skin
    int playLevel = 1;                                       // debug: level number from 1
    int currentPlayer = 1;                      // debug: set number from 1; then the set in use
    int currentTexture = 1;                     // debug: skin number from 1
    Scenes PreviousScene = Scenes::MyMainMenu;  // the main menu
    Scenes NextScene = Scenes::MyGamePlay;      // the next level
    float GameWinDelay = 2.0f;                  // game seconds from a win to the results
    float GameLooseDelay = 2.0f;                // game seconds from a loss to the results
    int SequenceID = 3;                         // ad placement of this scene
    int PauseSequenceID = 6;                    // ad placement of the pause
    std::vector<std::string> rivalNames;        // the AI runners draw two different ones

    // --- run-time ---
    int totalMinutes = 0;
    int totalSeconds = 0;
    std::string levelTime;
    std::string _Minutes;
    std::string _Seconds;
    std::string _Zero = "0";
    std::string _Colon = " : ";
    bool timerPaused = false;
    int currentLevel = 0;
    int totalReward = 0;
    bool startNow = false;
    bool isPaused = false;
    bool isFial = false;
    bool isComplete = false;
    float totalDistance = 0.0f;
    std::vector<glm::vec3> disPos;

private:
    const Gameplay_Level_Props* level() const;  // the current level's record, if any
    Gameplay_PlayerProps* runnerSet();          // the runner set in use, if any
    Gameplay_PlayerProps* runnerSetAt(int index);
    void clampIndices();
    void rankBadges();
    void nameRivals(const Gameplay_PlayerProps& set, int leftSkin, int rightSkin);
    void showResults();  // what every results screen does as it comes up

    void leaveFor(std::string scene);  // the loading panel over the race, then the load

    int focusListener_ = 0;
    bool prepared_ = false;      // SetInitialProps has run
    bool resultsShown_ = false;  // the player has the results in front of them
    int coinsBefore_ = 0;        // the balance before this race paid
    double humanFinish_ = -1.0;  // game time of the crossings, negative until they happen
    double leftFinish_ = -1.0;
    double rightFinish_ = -1.0;
    // What a failed load gives back: the pause panel if it was open, and the session's level.
    bool cameFromPause_ = false;
    std::optional<int> levelIfStaying_;
    PerfectStreak streak_;  // the human runner's PERFECT grades in a row
};

// A number as the results panels write it: up to seven significant digits, no ".0".
std::string formatCoins(float value);

}  // namespace game
