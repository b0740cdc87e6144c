#pragma once
// A level's track and scenery, kept in a prefab file of its own and built under the level when
// the level is switched on: a scene of many levels then reads only the one that is raced.
//
//   { "type": "LevelTrack", "prefab": "prefabs/levels/Level07.json" }
#include <string>

#include "engine/core/component.hpp"

namespace game {

class LevelTrack : public engine::Component {
public:
    void awake() override;  // the level was chosen and switched on: build its track

    // The track under the level, built from the prefab the first time; null (with a warning in
    // the log) when the prefab cannot be built.
    engine::GameObject* build();

    std::string prefab;  // the track's prefab file, under assets

private:
    engine::GameObject* built_ = nullptr;
};

}  // namespace game
