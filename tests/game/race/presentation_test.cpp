/*
 * Tests the parts of a race that are only for show, and two components of the character screen.
 * The tunnel and firework tests teleport tagged runners in and out of a trigger volume, let the
 * physics notice, and read which objects are active. The fireworks also depend on the rank in the
 * shared GameManager and are heard through a silent audio device that records events. The
 * character tests step a plain world and watch the animator's state or the turning head. The last
 * test loads a scene from text and checks that fields and references arrive, so the types must be
 * registered before loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/engine_types.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/physics/physics_scene.hpp"
#include "game/race/ant_camera_follow.hpp"
#include "game/race/look_at.hpp"
#include "game/race/particles_effects.hpp"
#include "game/race/play_selection_animations.hpp"
#include "game/race/presentation_types.hpp"
#include "game/race/transparency_manager.hpp"
#include "game/state/game_manager.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::GameObject;
using physics_test::PhysicsScene;

// A track corner with a trigger volume and runners that can be placed in or out of it.
struct TriggerScene : PhysicsScene {
    // winRank in GameManager decides whether the fireworks start, so it is reset before and after
    // each scene to keep one test's rank out of the next.
    TriggerScene() { GameManager::Instance() = GameManager{}; }
    ~TriggerScene() { GameManager::Instance() = GameManager{}; }

    GameObject& volume() { return box("Volume", {0, 1, 0}, {4, 3, 4}, true); }
    GameObject& tagged(const std::string& name, const std::string& tag) {
        // Starts outside the volume, so nothing is triggered until place() moves the runner in.
        GameObject& o = runner(name, kOutside);
        o.setTag(tag);
        return o;
    }
    // Teleports a runner and lets the physics see it.
    void place(GameObject& o, glm::vec3 where) {
        o.transform().setPosition(where);
        // The frames give the trigger time to report entering or leaving. They also count for any
        // wait that starts on entry, so a test's own time begins slightly late.
        frames(3);
    }

    static constexpr glm::vec3 kInside{0, 1, 0};
    static constexpr glm::vec3 kOutside{0, 1, 20};
};

// ---------------------------------------------------------------- tunnel

TEST(PresentationTunnelTest, OneFlagNotACount_TheFirstRunnerOutBringsTheTunnelBack) {
    TriggerScene s;
    // The component sits on the object that holds the trigger, and the two tunnel objects are
    // separate, so switching them off does not stop the component.
    auto& tunnel = s.volume().addComponent<game::TransparencyManager>();
    GameObject& solid = s.world.createObject("Tunnel");
    GameObject& glass = s.world.createObject("TunnelGlass");
    glass.setActive(false);
    tunnel.defaultTunnel = &solid;
    tunnel.transparentTunnel = &glass;
    GameObject& player = s.tagged("Player", "Player");
    GameObject& ai = s.tagged("LeftAI", "AI");
    GameObject& crate = s.tagged("Crate", "Untagged");

    struct Step {
        const char* what;
        GameObject* who;
        glm::vec3 where;
        bool seeThrough;  // expected afterwards
    };
    // The rows build on each other, because everybody stays where the row before left them. The
    // fifth only means something because the player's exit already cleared the flag with the AI
    // inside, and the last shows that the flag can be set again.
    const Step steps[] = {
        {"an untagged body changes nothing", &crate, TriggerScene::kInside, false},
        {"the player walks in", &player, TriggerScene::kInside, true},
        {"an AI joins: nothing changes", &ai, TriggerScene::kInside, true},
        {"the player leaves first: solid again with the AI inside", &player, TriggerScene::kOutside,
         false},
        {"the AI leaves: still solid", &ai, TriggerScene::kOutside, false},
        {"the AI comes back alone", &ai, TriggerScene::kInside, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        s.place(*step.who, step.where);
        // The flag and both objects are checked at every step, since the solid and the glass
        // tunnel must be opposites: both on or both off would be wrong.
        EXPECT_EQ(tunnel.isEntered, step.seeThrough);
        EXPECT_EQ(glass.activeSelf(), step.seeThrough);
        EXPECT_EQ(solid.activeSelf(), !step.seeThrough);
    }
}

// ---------------------------------------------------------------- fireworks

class PresentationFireworksTest : public ::testing::Test {
protected:
    PresentationFireworksTest() {
        // Opened before any sound can play, so every event is recorded. The pointer is good only
        // until the destructor closes the audio.
        silent = &engine::Audio::openSilent();
        GameObject& finish = s.volume();
        show = &finish.addComponent<game::ParticlesEffects>();
        show->particleDelay = 0.5f;
        // Created without a parent, so the sound is not among the finish's children that the show
        // lights one after another.
        GameObject& sound = s.world.createObject("FireworkSound");
        show->fireworkSFX = &sound.addComponent<engine::AudioSource>();
        show->fireworkSFX->clip = engine::AudioClip::make("fireworks", 2.0f);
        for (const char* name : {"Burst1", "Burst2", "Burst3"}) {
            // Made as children of the finish and switched off. The show lights them in this order,
            // which is also the order lit() reports.
            GameObject& effect = s.world.createObject(name, &finish);
            effect.setActive(false);
            effects.push_back(&effect);
        }
    }
    ~PresentationFireworksTest() override { engine::Audio::close(); }

    std::vector<bool> lit() const {
        std::vector<bool> out;
        for (auto* e : effects) out.push_back(e->activeSelf());
        return out;
    }
    // Counts every recorded event whatever its kind. The tests use it as the number of sounds
    // started, which works because nothing else in these scenes plays.
    int soundsHeard() const { return static_cast<int>(silent->events().size()); }
    // Real seconds at 60 frames a second.
    void seconds(float t) { s.frames(static_cast<int>(t * 60 + 0.5f), 1.0f / 60); }

    TriggerScene s;
    game::ParticlesEffects* show = nullptr;
    std::vector<GameObject*> effects;
    engine::SilentAudio* silent = nullptr;
};

TEST_F(PresentationFireworksTest, AWinLightsTheChildrenOneByOneOnRealTimeEvenWhilePaused) {
    GameObject& player = s.tagged("Player", "Player");
    // Set before the player walks in, so the rank is already right whenever the show reads it.
    GameManager::Instance().winRank = 1;
    s.place(player, TriggerScene::kInside);
    EXPECT_TRUE(show->isEntered);
    // The results panel pauses the game; the show goes on.
    s.world.time().timeScale = 0.0f;
    // Entering alone lights nothing: the frames run by place() are shorter than the first wait.
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
    // The checks fall between lightings. The first child is lit within 0.25 s, the others follow
    // 0.5 s apart, so looking at 0.25, 0.75 and 1.25 s finds one, two and three lit.
    seconds(0.25f);
    EXPECT_EQ(soundsHeard(), 1);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    seconds(0.5f);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false}));
    seconds(0.5f);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(s.world.routineCount(), 1) << "the last wait follows the last child";
    // At 1.75 s the wait after the third child is over as well, and no routine may be left behind.
    seconds(0.5f);
    EXPECT_EQ(s.world.routineCount(), 0);
}

TEST_F(PresentationFireworksTest, OnlyTheHumanWinnerStartsThemAndOnlyOnce) {
    GameObject& ai = s.tagged("RightAI", "AI");
    GameObject& player = s.tagged("Player", "Player");
    GameManager::Instance().winRank = 1;
    // The rank is already 1 here, so only the AI's tag can keep the show from starting.
    s.place(ai, TriggerScene::kInside);
    seconds(1.0f);
    EXPECT_FALSE(show->isEntered);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));

    s.place(player, TriggerScene::kInside);
    // Two seconds outlast the whole show of three children at 0.5 s each, so the routine is
    // finished before the children are switched off.
    seconds(2.0f);
    ASSERT_EQ(lit(), (std::vector<bool>{true, true, true}));
    // Switched off by hand so that a second show would be visible. Left on, they would look the
    // same whether or not it ran again.
    for (auto* e : effects) e->setActive(false);
    // Out and in again: the show has had its turn.
    s.place(player, TriggerScene::kOutside);
    s.place(player, TriggerScene::kInside);
    seconds(2.0f);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
    // One sound over both entries: the second neither lit anything nor played anything.
    EXPECT_EQ(soundsHeard(), 1);
}

TEST_F(PresentationFireworksTest, NotFirstMeansNoShow) {
    for (int rank : {0, 2, 3}) {
        SCOPED_TRACE(rank);
        // The flag stays set after an entry and blocks later ones. Without clearing it, ranks 2
        // and 3 would pass without the routine ever starting.
        show->isEntered = false;
        GameObject& player = s.tagged("Player", "Player");
        GameManager::Instance().winRank = rank;
        s.place(player, TriggerScene::kInside);
        // The entry is noted whatever the rank. The rank only decides what happens after the first
        // wait.
        EXPECT_TRUE(show->isEntered);
        seconds(2.0f);
        EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(soundsHeard(), 0);
        EXPECT_EQ(s.world.routineCount(), 0) << "the routine ends after its first wait";
        // Each pass makes a new player, so the old one is removed and the physics gets a few
        // frames to notice before the next walks in.
        s.world.destroy(player);
        s.frames(3);
    }
}

// The rank is read when the first wait is over, so a finish counted just after the entry counts.
TEST_F(PresentationFireworksTest, TheRankIsReadAfterTheFirstWait) {
    GameObject& player = s.tagged("Player", "Player");
    s.place(player, TriggerScene::kInside);
    // The player is already inside and the first wait is running. This works only while place()
    // takes less time than that wait; with more frames there the rank would be read too early.
    GameManager::Instance().winRank = 1;
    seconds(0.25f);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
}

// ---------------------------------------------------------------- character screen

class PresentationSelectionTest : public ::testing::Test {
protected:
    // The asset root is shared by the whole process. The old path is kept here and put back in the
    // destructor, so other tests find their own assets again.
    PresentationSelectionTest() : saved_(engine::Assets::root()) {
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    }
    ~PresentationSelectionTest() override { engine::Assets::setRoot(saved_); }

    engine::World world;

private:
    std::filesystem::path saved_;
};

TEST_F(PresentationSelectionTest, TheVictoryPoseComesEveryTimeMarginPlusOneFrame) {
    GameObject& character = world.createObject("Character");
    character.setActive(false);
    // Added before the object wakes, so the poses component can find it. The test never sets
    // playerAnimator, yet it must point here afterwards.
    auto& animator = character.addComponent<engine::Animator>("anim/runner_controller.json");
    auto& poses = character.addComponent<game::PlaySelectionAnimations>();
    poses.timeMargin = 0.5f;
    character.setActive(true);
    EXPECT_EQ(poses.playerAnimator, &animator);

    // Eighths of a second add up exactly: 0.5 s is four frames, the pose takes the fifth.
    std::vector<int> poseFrames;
    for (int frame = 1; frame <= 16; ++frame) {
        world.frame(0.125f);
        // A normalized time of exactly 0 marks the frame in which the pose begins, so one pose is
        // noted once however many frames it lasts.
        if (animator.currentState() == "Victory3" && animator.normalizedTime() == 0.0f)
            poseFrames.push_back(frame);
    }
    // The count starts afresh after each pose, so they come every five frames, 0.625 s apart. The
    // fourth would come at frame 20, after the loop has ended.
    EXPECT_EQ(poseFrames, (std::vector<int>{5, 10, 15}));
}

TEST_F(PresentationSelectionTest, TheVictoryPosePlaysOnceThenSettlesBackToIdleBeforeTheNext) {
    GameObject& character = world.createObject("Character");
    character.setActive(false);
    auto& animator = character.addComponent<engine::Animator>("anim/runner_controller.json");
    auto& poses = character.addComponent<game::PlaySelectionAnimations>();
    poses.timeMargin = 4.0f;  // as on the selection screen
    character.setActive(true);

    // Each pose begins from idle, never in the middle of the one before.
    int posesStarted = 0;
    // Holds the state from before each frame, and is updated only after the check. When a pose
    // begins it therefore still tells what was playing just before.
    std::string before = animator.currentState();
    for (int frame = 1; frame <= 100; ++frame) {  // ten seconds: two poses
        world.frame(0.1f);
        const std::string now = animator.currentState();
        if (now == "Victory3" && animator.normalizedTime() == 0.0f) {
            ++posesStarted;
            EXPECT_EQ(before, "Idle") << "frame " << frame;
        }
        before = now;
    }
    // A pose comes after 4 s plus one frame, so the second begins near 8.2 s and a third would
    // need more than twelve. Ten seconds see exactly two.
    EXPECT_EQ(posesStarted, 2);
    EXPECT_EQ(animator.currentState(), "Idle");  // 1.8 s after the second pose began
}

TEST_F(PresentationSelectionTest, LookAtKeepsFacingThePointUpright) {
    GameObject& point = world.createObject("Point");
    point.transform().setPosition({10, 5, -10});
    GameObject& head = world.createObject("Head");
    head.transform().setPosition({0, 1, 0});
    auto& look = head.addComponent<game::LookAt>();
    world.frame(1.0f / 60);
    // lookAtPoint is still unset in this frame, and the head must keep its rotation.
    EXPECT_NEAR(head.transform().eulerAngles().y, 0.0f, 1e-3f) << "no point, no turn";

    look.lookAtPoint = &point;
    // One point lies above the head and one below, on opposite sides, so the head has to pitch
    // both ways as well as turn.
    for (glm::vec3 where : {glm::vec3(10, 5, -10), glm::vec3(-3, 0, 4)}) {
        point.transform().setPosition(where);
        world.frame(1.0f / 60);
        const glm::vec3 want = glm::normalize(where - glm::vec3(0, 1, 0));
        const glm::vec3 forward = head.transform().forward();
        // Both vectors have length 1, so a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(forward, want), 1.0f, 1e-5f);
        EXPECT_NEAR(head.transform().right().y, 0.0f, 1e-5f) << "no roll";
        // A level right axis alone would also fit a head hanging upside down. The up axis rules
        // that out.
        EXPECT_GT(head.transform().up().y, 0.0f);
    }
}

// ---------------------------------------------------------------- scene files

TEST_F(PresentationSelectionTest, SceneFilesSetEveryFieldByItsName) {
    // The loader knows components by the type names in the text, so the engine's types and the
    // game's must both be registered before the scene is read.
    engine::registerEngineTypes();
    game::registerPresentationTypes();
    TempFolder folder;
    // Where it can, the text gives fields unusual numbers so that a value left unset would stand
    // out. References name objects by path, such as Tunnel/Glass for a child of Tunnel.
    folder.write("scene.json", R"({ "objects": [
        { "name": "Runner", "tag": "Player", "transform": { "position": [0, 2.5, 0] } },
        { "name": "Camera", "components": [ { "type": "AntCameraFollow",
            "target": { "ref": "Runner" }, "smooth": 0.2, "lerpSmooth": 0.05, "distance": 6,
            "height": 2, "Angle": 15, "xOrbitvalue": 10, "lineOfSightMask": 768, "yVelocity": 0.5,
            "valuesInitialized": false, "refCamHeight": 0.5, "refCamDistance": 0.25,
            "refCamAngle": 1, "initailY": 0, "directionMultiplier": 1.5 } ] },
        { "name": "Tunnel", "components": [ { "type": "BoxCollider", "isTrigger": true },
            { "type": "TransparencyManager", "defaultTunnel": { "ref": "Tunnel/Solid" },
              "transparentTunnel": { "ref": "Tunnel/Glass" }, "isEntered": false } ],
          "children": [ { "name": "Solid" }, { "name": "Glass", "active": false } ] },
        { "name": "Finish", "components": [ { "type": "ParticlesEffects",
            "fireworkSFX": { "ref": "Finish/Sound" }, "particleDelay": 0.3, "isEntered": false } ],
          "children": [ { "name": "Sound", "components": [ { "type": "AudioSource" } ] } ] },
        { "name": "Character", "components": [
            { "type": "Animator", "controller": "anim/runner_controller.json" },
            { "type": "PlaySelectionAnimations", "playerAnimator": { "ref": "Character" },
              "timeMargin": 3, "playTime": 0.5 },
            { "type": "LookAt", "lookAtPoint": { "ref": "Runner" } } ] } ] })");
    auto scene = engine::loadSceneFile((folder / "scene.json").string(), "Presentation");
    // Stops with the loader's own message, because the next line takes the scene out of the result
    // and needs one to be there.
    ASSERT_TRUE(scene) << scene.error();
    world.setScene(std::move(*scene));

    // No frame runs between loading and these checks. Values the camera changes as it works, such
    // as xOrbitvalue and yVelocity, therefore still hold the numbers from the text.
    auto* cam = world.find("Camera")->getComponent<game::AntCameraFollow>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target, world.find("Runner"));
    // The text says 0 for this field, but waking replaces it with the runner's height of 2.5. It
    // is the one camera field that does not keep its written value.
    EXPECT_FLOAT_EQ(cam->initailY, 2.5f) << "taken from the target when the camera wakes";
    EXPECT_FLOAT_EQ(cam->smooth, 0.2f);
    EXPECT_FLOAT_EQ(cam->lerpSmooth, 0.05f);
    EXPECT_FLOAT_EQ(cam->distance, 6.0f);
    EXPECT_FLOAT_EQ(cam->height, 2.0f);
    EXPECT_FLOAT_EQ(cam->Angle, 15.0f);
    EXPECT_FLOAT_EQ(cam->xOrbitvalue, 10.0f);
    // 768 is 256 + 512, so bits 8 and 9 are set.
    EXPECT_EQ(cam->lineOfSightMask, 768u);
    EXPECT_FLOAT_EQ(cam->yVelocity, 0.5f);
    EXPECT_FALSE(cam->valuesInitialized);
    EXPECT_FLOAT_EQ(cam->refCamHeight, 0.5f);
    EXPECT_FLOAT_EQ(cam->refCamDistance, 0.25f);
    EXPECT_FLOAT_EQ(cam->refCamAngle, 1.0f);
    EXPECT_FLOAT_EQ(cam->directionMultiplier, 1.5f);
    // A button may turn following on.
    const engine::OperationInfo* op =
        engine::TypeRegistry::instance().find("AntCameraFollow")->operation("SetInitialProps");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->takesInt);
    // The argument does not matter for turning following on: 0 works here, as 2 does in the
    // camera's own tests.
    op->call(*cam, 0);
    EXPECT_TRUE(cam->valuesInitialized);

    auto* tunnel = world.find("Tunnel")->getComponent<game::TransparencyManager>();
    ASSERT_NE(tunnel, nullptr);
    EXPECT_EQ(tunnel->defaultTunnel, world.find("Tunnel/Solid"));
    // Glass is inactive in the text, so both the reference and the search must reach objects that
    // are switched off.
    EXPECT_EQ(tunnel->transparentTunnel, world.find("Tunnel/Glass"));

    auto* show = world.find("Finish")->getComponent<game::ParticlesEffects>();
    ASSERT_NE(show, nullptr);
    // The text refers to the object Finish/Sound, but the field holds an audio source, so the
    // loader must pick that component from the object.
    EXPECT_EQ(show->fireworkSFX, world.find("Finish/Sound")->getComponent<engine::AudioSource>());
    EXPECT_FLOAT_EQ(show->particleDelay, 0.3f);

    GameObject* character = world.find("Character");
    auto* poses = character->getComponent<game::PlaySelectionAnimations>();
    ASSERT_NE(poses, nullptr);
    // As with the sound, a reference to the object becomes its component, here the animator beside
    // the poses on the same character.
    EXPECT_EQ(poses->playerAnimator, character->getComponent<engine::Animator>());
    EXPECT_FLOAT_EQ(poses->timeMargin, 3.0f);
    EXPECT_FLOAT_EQ(poses->playTime, 0.5f);
    // This field holds an object and not a component, so the reference stays the runner itself.
    EXPECT_EQ(character->getComponent<game::LookAt>()->lookAtPoint, world.find("Runner"));
}

}  // namespace
