#pragma once
// A level's demands on the AI runners: how quickly they react to an action area, how fast they
// run, and the coast the level lies on, within which the levels grow harder one after another.
#include <string>

#include "engine/core/component.hpp"

namespace game {

class LevelDifficulty : public engine::Component {
public:
    void awake() override;  // the level was chosen and switched on: tune the AI runners

    float aiMinActionDelay = 0.75f;  // shortest reaction time, seconds
    float aiMaxActionDelay = 1.05f;  // longest reaction time, seconds
    float aiMoveSpeed = 0.0f;        // running speed, units per second; 0 keeps the runners' own
    std::string coast;               // "beach", "harbour", "reef"; empty: one curve for all
};

}  // namespace game
