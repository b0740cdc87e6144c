#pragma once
// The runner: movement, ground probe and gravity, turns, zone actions and their grades, track
// triggers, death and respawn, and the finish. The human and AI controllers derive from it and
// drive its frame and physics-step work.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "game/race/character_sfx.hpp"

namespace engine {
class Animator;
class AudioSource;
class RigidBody;
class Slider;
class Text;
}  // namespace engine

namespace game {

class RaceController;

class BaseBehaviour : public engine::Component {
public:
    enum class PlayerType { Player = 0, LeftAI = 1, RightAI = 2 };
    enum class PlayerZone { FreeZone = 0, PerfectZone = 1, GoodZone = 2, BadZone = 3 };
    enum class PlayerActions {
        None = 0,
        Hurding = 1,
        Sliding = 2,
        Crawling = 3,
        Jump = 4,
        Swiming = 5
    };

    // --- frame work, in the order the controllers call it ---
    void CheckGround();        // ground probe
    void SetPlayerPosition();  // re-centring on a turn point
    void SetPlayerRotation();  // 90-degree turns
    void CheckDistance();      // progress bar
    // --- physics-step work ---
    void ApplyGravity();  // extra gravity while airborne
    void LocoMotions();   // run, coast or brake

    // --- set-up and hooks ---
    void SetDistancePoints(const std::vector<glm::vec3>* _DisPoints,
                           engine::GameObject* _Controller, engine::Slider* _Slider);
    void FreezY();          // animation event: hands control back to locomotion
    void PerformAction();   // the armed action, graded by the zone in force
    void ResetValues();     // clears the section's state
    void ResetPlayer();     // back to the respawn pose, reset
    void ResetZoneColor();  // undoes the last grade zone's highlight
    void SpawnRagDoll();
    void Drown();
    void Collide();
    void ReSpawn();
    // --- sound hooks, called by animation events ---
    void SwimLeft();
    void SwimRight();
    void FootLeft();
    void FootRight();
    void Slide();
    void Prone();
    void Jump();
    void Land();

    // --- physics events ---
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    bool isHuman() const { return playerType == PlayerType::Player; }

    // --- settings ---
    CharacterSFX characterSFX;              // the runner's sounds
    engine::Text* characterName = nullptr;  // name label (written for the human runner)
    PlayerType playerType = PlayerType::Player;
    engine::GameObject* playerCanvas = nullptr;  // world-space canvas carrying the label
    engine::GameObject* ragDoll = nullptr;       // template of the ragdoll shown on death
    float moveSpeed = 8.0f;                      // running speed, units per second
    float rayDistance = 0.7f;                    // length of the ground probe
    float gravityMultiplier = 2.0f;              // extra downward acceleration while airborne
    float smoothStop = 5.0f;                     // interpolation factor of the brake
    uint32_t detectLayer = 0;                    // layers that count as ground

    // --- links ---
    engine::Animator* m_Animator = nullptr;
    engine::RigidBody* m_Rigidbody = nullptr;
    RaceController* gameController = nullptr;  // absent outside the gameplay scene
    engine::GameObject* tempParent = nullptr;  // the carrier "PlayerParent"
    engine::GameObject* spawnedRagdoll = nullptr;
    engine::GameObject* audioSource = nullptr;  // the sound object "CharacterSFX"
    engine::AudioSource* _Audio = nullptr;
    engine::GameObject* cam = nullptr;                     // main camera (human runner)
    engine::Slider* cachedSlider = nullptr;                // progress bar
    const std::vector<glm::vec3>* disPoints = &kNoPoints;  // route points, owned by the controller

    // --- movement ---
    float m_Magnitude = 1.0f;          // written to the animator float "Forward"
    glm::vec3 rotationVector{0.0f};    // Euler angles the runner drives, degrees
    float rotationAngle = 0.0f;        // target yaw, degrees, never wrapped
    glm::vec3 constantPosition{0.0f};  // re-centring target
    glm::vec3 m_Gravity{0.0f};         // accumulated extra-gravity velocity
    glm::vec3 zeroVector{0.0f};        // brake target
    engine::RaycastHit hitInfo;        // last ground-probe hit
    struct GroundProbe {               // the last ground ray and its answer
        uint64_t revision = 0;         // the physics world's, when it was cast; 0: never
        glm::vec3 origin{0.0f};
        float distance = 0.0f;
        uint32_t layers = 0;
        bool hit = false;
    };
    GroundProbe groundProbe;
    float startDelay = 0.0f;  // time run so far; holds AI runners at the start
    // --- base values ---
    float baseMoveSpeed = 0.0f;
    float baseGravityMultiplier = 0.0f;
    float baseRayDistance = 0.0f;
    // --- progress ---
    float tempDis = 0.0f;
    float currentTotalDistance = 0.0f;
    float plusDistance = 0.0f;
    int targetPosCounter = 1;
    // --- respawn pose ---
    glm::vec3 resetPos{0.0f};
    glm::quat resetRot{0.0f, 0.0f, 0.0f, 0.0f};
    // --- grade display ---
    engine::GameObject* tempZone = nullptr;
    glm::vec4 tempColor{0.0f};
    std::string actionString;
    glm::vec4 _Color{0.0f};
    PlayerActions playerAction = PlayerActions::None;
    PlayerZone playerZone = PlayerZone::FreeZone;
    // --- flags ---
    bool isRunning = true;
    bool isGrounded = false;
    bool applyGravity = true;
    bool inAction = false;
    bool isExit = true;
    bool doAction = false;
    bool isHurding = false;
    bool isSliding = false;
    bool isCrawling = false;
    bool isSwimig = false;
    bool isJump = false;
    bool isGood = false;
    bool isPerfect = false;
    bool isBad = false;
    bool turnRight = false;
    bool turnLeft = false;
    bool isPositioning = false;
    bool isPlayerSet = true;
    bool isFinished = false;
    bool isDone = false;
    bool isDead = false;
    bool stopNow = false;
    bool updateSlider = true;

    static const std::vector<glm::vec3> kNoPoints;

protected:
    void runnerStartUp();                  // what each controller does when it is created
    virtual void afterSaveLoaded() {}      // the human runner writes its name label here
    virtual void afterCarrierCreated() {}  // the human runner finds the camera here

private:
    bool armAction(const std::string& tag);
    bool enterGradeZone(const std::string& tag, engine::GameObject& zone);
    void rememberZone(engine::GameObject& zone);
    void turn(engine::Collider& volume, float degrees);
    void advanceRouteTarget();
    void enterWater();
    void exitWater();
    void boardMovingTrack(engine::GameObject& track);
    void leaveMovingTrack();
    void finish();
    void die();
    void playHook(const CharacterSFX::Clip& clip, float volume, bool oneShot);

    // An action was performed since the last reset. A clip's hand-back (FreezY) that arrives after
    // its section was left belongs to no action: it would switch gravity off for the sections
    // after, where the next leap never comes down.
    bool actedSinceReset_ = false;
    glm::vec3 startPos_{0.0f};  // where the runner stood at start-up
    glm::quat startRot_{1.0f, 0.0f, 0.0f, 0.0f};
};

const char* toString(BaseBehaviour::PlayerActions action);
const char* toString(BaseBehaviour::PlayerZone zone);

}  // namespace game
