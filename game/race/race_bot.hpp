#pragma once
// A bot that plays the human runner: it taps when the armed runner stands in the grade zone it
// aims for, and holds the screen while it waits at a stop zone for the moving track.
#include <map>

#include "engine/core/component.hpp"
#include "game/race/base_behaviour.hpp"

namespace game {

class RaceBot : public engine::Component {
public:
    enum class Mode { Perfect, Good, Bad, Random, Casual };

    // A casual player taps on the first colour that looks right, which is the good zone, and
    // lands in the later, narrower perfect zone about one move in four.
    static constexpr float kCasualPerfectShare = 0.25f;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    Mode mode = Mode::Perfect;  // the grade it aims for; Random and Casual draw one per section
    int taps = 0;               // taps so far, the start included

    static bool parseMode(const std::string& name,
                          Mode& mode);  // "perfect", "good", "bad", "random", "casual"

private:
    BaseBehaviour::PlayerZone aimFor(engine::GameObject* section);
    void tap();

    bool pressed_ = false;  // a tap is down and goes up next frame
    bool holding_ = false;  // waiting at a stop zone
    bool armed_ = false;    // the runner was armed last frame
    BaseBehaviour::PlayerZone aim_ = BaseBehaviour::PlayerZone::PerfectZone;
    engine::GameObject* section_ = nullptr;        // the action area entered last
    std::map<engine::GameObject*, int> attempts_;  // tries per action area
};

}  // namespace game
