/*
 * Maps the gameplay scene's data to C++ by entering names with member pointers in the engine's
 * type registry: one enumeration, the plain records, then the level components and the controller.
 * The records go in ahead of the controller, which holds them as fields. Each string is the name
 * used in the scene data and is independent of the C++ name beside it, so a member may be renamed
 * freely while its string has to stay. The controller's entry also binds methods as named
 * operations and ends with a check for references that the results depend on.
 */
#include "game/level/level_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/level/level_difficulty.hpp"
#include "game/level/level_track.hpp"
#include "game/level/obstacle_hints.hpp"
#include "game/level/zorv_game_controller.hpp"

namespace game {

void registerLevelTypes() {
    auto& r = engine::TypeRegistry::instance();
    // The scene table gives value then name, while the registry takes name then value, so each
    // pair is turned round and its name copied into a string. A scene added to the table is
    // registered with no change here.
    std::vector<std::pair<std::string, Scenes>> scenes;
    for (auto& [scene, name] : kSceneNames) scenes.emplace_back(std::string(name), scene);
    r.enumeration<Scenes>("Scenes", scenes);

    using UI = Gameplay_UI;
    // The check at the end asks only for statsPanel and the three outcome panels. Any other
    // reference here can be null and still pass it.
    r.record<UI>("Gameplay_UI")
        .field("pausePanel", &UI::pausePanel)
        .field("levelCompletePanel", &UI::levelCompletePanel)
        .field("gameCompletePanel", &UI::gameCompletePanel)
        .field("levelFailPanel", &UI::levelFailPanel)
        .field("loadingPanel", &UI::loadingPanel)
        .field("instructionPanel", &UI::instructionPanel)
        .field("statsPanel", &UI::statsPanel)
        .field("pauseBtn", &UI::pauseBtn)
        .field("gameLevel", &UI::gameLevel)
        .field("levelTime", &UI::levelTime)
        .field("totalCoins", &UI::totalCoins)
        .field("totalKills", &UI::totalKills)
        .field("startInstruction", &UI::startInstruction)
        .field("loadProgressText", &UI::loadProgressText)
        .field("performanceText", &UI::performanceText)
        .field("tapToRun", &UI::tapToRun)
        .field("playTime", &UI::playTime)
        .field("levelCompleteCoins", &UI::levelCompleteCoins)
        .field("levelFailedCoins", &UI::levelFailedCoins)
        .field("gameCompleteCoins", &UI::gameCompleteCoins)
        .field("loadingBarFill", &UI::loadingBarFill)
        .field("firstAvatar", &UI::firstAvatar)
        .field("secondAvatar", &UI::secondAvatar)
        .field("thirdAvatar", &UI::thirdAvatar)
        .field("firstIcon", &UI::firstIcon)
        .field("secondIcon", &UI::secondIcon)
        .field("thirdIcon", &UI::thirdIcon)
        .field("actionAnimator", &UI::actionAnimator)
        .field("placingText", &UI::placingText)
        .field("gapText", &UI::gapText)
        .field("secondName", &UI::secondName)
        .field("thirdName", &UI::thirdName);
    using L = Gameplay_Level_Props;
    // The controller keeps one of these per level, and currentLevel indexes them from 0.
    // ObstacleHints looks under gameLevel for an object named "Track" and collects no obstacles
    // until it finds one. The key "isObjecttiveIncluded" has to match the scene data letter for
    // letter, odd spelling included.
    r.record<L>("Gameplay_Level_Props")
        .field("gameLevel", &L::gameLevel)
        .field("spawnPoint", &L::spawnPoint)
        .field("distancePoints", &L::distancePoints)
        .field("winReward", &L::winReward)
        .field("loseReward", &L::loseReward)
        .field("isKillingIncluded", &L::isKillingIncluded)
        .field("targetsToKill", &L::targetsToKill)
        .field("perKillReward", &L::perKillReward)
        .field("isObjecttiveIncluded", &L::isObjecttiveIncluded)
        .field("totalObjectives", &L::totalObjectives)
        .field("perObjectiveReward", &L::perObjectiveReward)
        .field("isTimeBased", &L::isTimeBased)
        .field("timeInSeconds", &L::timeInSeconds)
        .field("timeReward", &L::timeReward)
        .field("failOnTimeUp", &L::failOnTimeUp)
        .field("showInstruction", &L::showInstruction)
        .field("levelInstruction", &L::levelInstruction);
    using P = Gameplay_PlayerProps;
    r.record<P>("Gameplay_PlayerProps")
        .field("player", &P::player)
        .field("playerControls", &P::playerControls)
        .field("playerCamera", &P::playerCamera)
        .field("playerTextures", &P::playerTextures)
        .field("leftAI", &P::leftAI)
        .field("leftAITextures", &P::leftAITextures)
        .field("rightAI", &P::rightAI)
        .field("rigthAITextures", &P::rigthAITextures);
    using S = GamePlay_Sounds;
    // Six of these twelve sources are required by the controller's check; the other six,
    // gameCompleteSFX among them, pass it as null.
    r.record<S>("GamePlay_Sounds")
        .field("bgMusic", &S::bgMusic)
        .field("startSFX", &S::startSFX)
        .field("waterSFX", &S::waterSFX)
        .field("defaultBtnSFX", &S::defaultBtnSFX)
        .field("winSFX", &S::winSFX)
        .field("loseSFX", &S::loseSFX)
        .field("winVoiceSFX", &S::winVoiceSFX)
        .field("loseVoiceSFX", &S::loseVoiceSFX)
        .field("gameCompleteSFX", &S::gameCompleteSFX)
        .field("countDownSFX", &S::countDownSFX)
        .field("resultsMusic", &S::resultsMusic)
        .field("coinSFX", &S::coinSFX);
    r.record<SliderProps>("SliderProps")
        .field("playerSlider", &SliderProps::playerSlider)
        .field("leftAISlider", &SliderProps::leftAISlider)
        .field("rightAISlider", &SliderProps::rightAISlider)
        .field("playerAvatar", &SliderProps::playerAvatar)
        .field("leftAIAvatar", &SliderProps::leftAIAvatar)
        .field("rightAIAvatar", &SliderProps::rightAIAvatar);

    // On waking, the component writes these values over those of every AI runner it finds. An
    // aiMoveSpeed of 6 sets both the current and the base speed to 6, while 0 or less leaves both
    // as they were.
    r.component<LevelDifficulty>("LevelDifficulty")
        .field("aiMinActionDelay", &LevelDifficulty::aiMinActionDelay)
        .field("aiMaxActionDelay", &LevelDifficulty::aiMaxActionDelay)
        .field("aiMoveSpeed", &LevelDifficulty::aiMoveSpeed)
        .field("coast", &LevelDifficulty::coast);
    // Only the path is data. The built track is private run-time state, made from that path when
    // the level wakes.
    r.component<LevelTrack>("LevelTrack").field("prefab", &LevelTrack::prefab);
    // The kind has to equal one that ObstacleHints derives from a section's tags: swim, hurdle,
    // crawl, jump, slide or moving. A section whose kind has no record here is not tracked at all,
    // so it gets no "TOO EARLY" either. If two records share a kind, the first one is used.
    r.record<ObstacleHint>("ObstacleHint")
        .field("kind", &ObstacleHint::kind)
        .field("text", &ObstacleHint::text);
    using H = ObstacleHints;
    // This belongs on the controller's own object, since it looks for the controller there. With
    // showDistance 16 and a zone starting at z 4, the hint comes up once the runner is past z -12.
    // Keep slowScale above 0: update takes 0 for a pause and returns before a tap could end the
    // hint.
    r.component<H>("ObstacleHints")
        .field("runner", &H::runner)
        .field("pointer", &H::pointer)
        .field("banner", &H::banner)
        .field("bannerText", &H::bannerText)
        .field("hints", &H::hints)
        .field("slowScale", &H::slowScale)
        .field("showDistance", &H::showDistance)
        .field("pointerHeight", &H::pointerHeight)
        .field("tooEarlyDistance", &H::tooEarlyDistance)
        .field("deathsToRemind", &H::deathsToRemind);

    using C = Zorv_GameController;
    // Run-time members such as currentLevel and totalReward have no entry, so scene data cannot
    // set them through this table.
    r.component<C>("Zorv_GameController")
        .field("soundProps", &C::soundProps)
        .field("gameplay_UI", &C::gameplay_UI)
        .field("sliderProps", &C::sliderProps)
        .field("stars", &C::stars)
        .field("characterAvatars", &C::characterAvatars)
        .field("playerProps", &C::playerProps)
        .field("gameplay_Level_Props", &C::gameplay_Level_Props)
        .field("isDebug", &C::isDebug)
        .field("playLevel", &C::playLevel)
        .field("currentPlayer", &C::currentPlayer)
        .field("currentTexture", &C::currentTexture)
        .field("PreviousScene", &C::PreviousScene)
        .field("NextScene", &C::NextScene)
        .field("GameWinDelay", &C::GameWinDelay)
        .field("GameLooseDelay", &C::GameLooseDelay)
        .field("SequenceID", &C::SequenceID)
        .field("PauseSequenceID", &C::PauseSequenceID)
        .field("rivalNames", &C::rivalNames)
        .operation("PauseGame", &C::PauseGame)
        .operation("ResumeGame", &C::ResumeGame)
        .operation("RetryLevel", &C::RetryLevel)
        .operation("NextLevel", &C::NextLevel)
        .operation("LoadNextScene", &C::LoadNextScene)
        .operation("MainMenu", &C::MainMenu)
        .operation("StartPlaying", &C::StartPlaying)
        .operation("Timer", &C::Timer)
        .operation("DoubleYourReward", &C::DoubleYourReward)
        // The results run on these without testing them, so a scene must bring them.
        .validate([](C& c) -> std::optional<std::pair<std::string, std::string>> {
            // Converting to const void* lets audio sources and game objects share one list, as
            // only null matters here. Code that starts to use another reference untested should
            // add it to this list.
            const std::pair<const char*, const void*> required[] = {
                {"soundProps.winVoiceSFX", c.soundProps.winVoiceSFX},
                {"soundProps.loseVoiceSFX", c.soundProps.loseVoiceSFX},
                {"soundProps.waterSFX", c.soundProps.waterSFX},
                {"soundProps.bgMusic", c.soundProps.bgMusic},
                {"soundProps.winSFX", c.soundProps.winSFX},
                {"soundProps.loseSFX", c.soundProps.loseSFX},
                {"gameplay_UI.statsPanel", c.gameplay_UI.statsPanel},
                {"gameplay_UI.levelCompletePanel", c.gameplay_UI.levelCompletePanel},
                {"gameplay_UI.gameCompletePanel", c.gameplay_UI.gameCompletePanel},
                {"gameplay_UI.levelFailPanel", c.gameplay_UI.levelFailPanel},
            };
            // The first gap in list order is the one reported: with winSFX and levelFailPanel both
            // missing, the message names soundProps.winSFX, and the panel shows up only after that
            // is filled.
            for (auto& [field, value] : required)
                if (!value)
                    return std::make_pair(std::string(field),
                                          std::string("the results need it; it is missing"));
            return std::nullopt;
        });
}

}  // namespace game
