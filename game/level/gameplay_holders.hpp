#pragma once
// The gameplay controller's settings, grouped as the scene editor shows them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
class Texture;
}  // namespace engine

namespace game {

using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

// The scene's panels, texts and images.
struct Gameplay_UI {
    engine::GameObject* pausePanel = nullptr;          // pause menu
    engine::GameObject* levelCompletePanel = nullptr;  // a win that is not on the last level
    engine::GameObject* gameCompletePanel = nullptr;   // a win on the last level
    engine::GameObject* levelFailPanel = nullptr;      // a loss
    engine::GameObject* loadingPanel = nullptr;        // while another scene loads
    engine::GameObject* instructionPanel = nullptr;    // holds the typed instruction
    engine::GameObject* statsPanel = nullptr;          // results with ranked avatars and time
    engine::GameObject* pauseBtn = nullptr;            // shown once set-up completes
    engine::Text* gameLevel = nullptr;                 // level number, from 1
    engine::Text* levelTime = nullptr;                 // running race time
    engine::Text* totalCoins = nullptr;                // the player's coins
    engine::Text* totalKills = nullptr;                // not used
    engine::Text* startInstruction = nullptr;          // the typed instruction
    engine::Text* loadProgressText = nullptr;          // load percentage
    engine::Text* performanceText = nullptr;           // the grade during the race
    engine::Text* tapToRun = nullptr;                  // start prompt
    engine::Text* playTime = nullptr;                  // race time on the results panel
    engine::Text* levelCompleteCoins = nullptr;        // coins earned, per outcome panel
    engine::Text* levelFailedCoins = nullptr;
    engine::Text* gameCompleteCoins = nullptr;
    engine::Image* loadingBarFill = nullptr;  // load progress bar
    engine::Image* firstAvatar = nullptr;     // the human runner
    engine::Image* secondAvatar = nullptr;    // the right AI runner
    engine::Image* thirdAvatar = nullptr;     // the left AI runner
    engine::Image* firstIcon = nullptr;       // rank badges beside those avatars
    engine::Image* secondIcon = nullptr;
    engine::Image* thirdIcon = nullptr;
    engine::Animator* actionAnimator = nullptr;  // plays the grade pop-up
    engine::Text* placingText = nullptr;         // the player's place, big, beside the badges
    engine::Text* gapText = nullptr;             // after a loss: how far behind the winner
    engine::Text* secondName = nullptr;          // the right AI runner's name on the results
    engine::Text* thirdName = nullptr;           // the left AI runner's name on the results
};

// One level, filled in the scene editor.
struct Gameplay_Level_Props {
    engine::GameObject* gameLevel = nullptr;       // the level's track and scenery
    engine::GameObject* spawnPoint = nullptr;      // where and facing which way the human starts
    engine::GameObject* distancePoints = nullptr;  // its children are the route points
    int winReward = 0;                             // coins for a win
    int loseReward = 0;                            // coins for a loss
    bool isKillingIncluded = false;                // kill share counts
    int targetsToKill = 0;                         // not read
    int perKillReward = 0;                         // coins per kill
    bool isObjecttiveIncluded = false;             // objective share counts
    int totalObjectives = 0;                       // not read
    int perObjectiveReward = 0;                    // coins per objective
    bool isTimeBased = false;                      // time share; the timer runs from set-up
    int timeInSeconds = 0;                         // time base of the time share
    int timeReward = 0;                            // coins of the time share
    bool failOnTimeUp = false;                     // not read
    bool showInstruction = false;                  // typed instruction before the race
    std::string levelInstruction;                  // the instruction text
};

// One runner set.
struct Gameplay_PlayerProps {
    engine::GameObject* player = nullptr;          // the human runner
    engine::GameObject* playerControls = nullptr;  // not read
    engine::GameObject* playerCamera = nullptr;    // not read
    TextureList playerTextures;                    // the human runner's skins
    engine::GameObject* leftAI = nullptr;
    TextureList leftAITextures;
    engine::GameObject* rightAI = nullptr;
    TextureList rigthAITextures;  // spelled so in the scene data
};

// The scene's audio sources.
struct GamePlay_Sounds {
    engine::AudioSource* bgMusic = nullptr;
    engine::AudioSource* startSFX = nullptr;
    engine::AudioSource* waterSFX = nullptr;
    engine::AudioSource* defaultBtnSFX = nullptr;
    engine::AudioSource* winSFX = nullptr;
    engine::AudioSource* loseSFX = nullptr;
    engine::AudioSource* winVoiceSFX = nullptr;
    engine::AudioSource* loseVoiceSFX = nullptr;
    engine::AudioSource* gameCompleteSFX = nullptr;
    engine::AudioSource* countDownSFX = nullptr;
    engine::AudioSource* resultsMusic = nullptr;  // loops under the results after the jingle
    engine::AudioSource* coinSFX = nullptr;       // a tick for each step of the coin count
};

// The three progress bars.
struct SliderProps {
    engine::Slider* playerSlider = nullptr;
    engine::Slider* leftAISlider = nullptr;
    engine::Slider* rightAISlider = nullptr;
    engine::Image* playerAvatar = nullptr;   // picture beside the human runner's bar
    engine::Image* leftAIAvatar = nullptr;   // picture beside the left AI runner's bar
    engine::Image* rightAIAvatar = nullptr;  // picture beside the right AI runner's bar
};

}  // namespace game
