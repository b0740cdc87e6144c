/*
 * Clears the shared race session, measures the route from its marker points and hands points and
 * bars to the runners, then waits for a tap to set playTime. After that it acts on calls through
 * RaceController, with the race state itself kept in GameManager.
 */
#include "game/race/race_stand_in.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/slider.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/race/helper.hpp"
#include "game/state/game_manager.hpp"

namespace game {

void RaceStandIn::start() {
    GameManager& session = GameManager::Instance();
    session.playTime = false;
    session.winRank = 0;
    session.sliderMargin = 0.0f;
    if (distancePoints) {
        for (auto& point : distancePoints->children()) {
            const glm::vec3 p = point->transform().position();
            // The first point adds nothing; points at 0, 10 and 25 along a line give 10 + 15 = 25,
            // and 24.8 after the cut below.
            if (!disPos.empty()) totalDistance += glm::distance(disPos.back(), p);
            disPos.push_back(p);
        }
    }
    totalDistance -= 0.2f;
    for (engine::Slider* bar : {playerSlider, leftAISlider, rightAISlider})
        if (bar) bar->setMaxValue(totalDistance);
    for (size_t i = 0; i < runners.size() && i < runnerSkins.size(); ++i)
        Helper::SetTextures(runners[i], runnerSkins[i]);
    for (engine::GameObject* runner : runners) {
        if (!runner) continue;
        auto* behaviour = runner->getComponent<BaseBehaviour>();
        if (!behaviour) continue;
        engine::Slider* bar =
            behaviour->playerType == BaseBehaviour::PlayerType::Player   ? playerSlider
            : behaviour->playerType == BaseBehaviour::PlayerType::LeftAI ? leftAISlider
                                                                         : rightAISlider;
        // Runners get the address of disPos, so the list is filled before this loop and has to
        // stay alive while they use it.
        behaviour->SetDistancePoints(&disPos, &gameObject(), bar);
    }
}

void RaceStandIn::update() {
    GameManager& session = GameManager::Instance();
    // Once winRank is no longer 0, a tap can't start the race again; a tap while timeScale is 0 is
    // ignored too.
    if (!session.playTime && session.winRank == 0 && world().time().timeScale > 0.0f &&
        engine::Input::worldPointerDown())
        session.playTime = true;
}

void RaceStandIn::PlayerAction(const std::string& _ActionType, glm::vec4) {
    lastGrade = _ActionType;
}

void RaceStandIn::ReSpawnPlayer(engine::GameObject* _RagDoll, engine::GameObject* _Player) {
    startRoutine(respawnAfter(_RagDoll, _Player));
}

engine::Routine RaceStandIn::respawnAfter(engine::GameObject* ragDoll, engine::GameObject* runner) {
    // Real time, so the wait also passes while timeScale is 0.
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (ragDoll) ragDoll->setActive(false);
    if (runner) {
        // The reset comes before the switch-on, so the runner doesn't show up for a moment where
        // it died.
        if (auto* behaviour = runner->getComponent<BaseBehaviour>()) behaviour->ResetPlayer();
        runner->setActive(true);
        ++respawns;
    }
}

void RaceStandIn::CheckLevelStatus() {
    GameManager& session = GameManager::Instance();
    playerRank = session.winRank;
    engine::log::info("Race finished in place " + std::to_string(playerRank));
    // A test track has no results to show: the race goes on until the others are home too.
    session.playTime = true;
}

}  // namespace game
