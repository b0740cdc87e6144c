/*
 * Plays by pressing and releasing the pointer as a person would. Trigger events note the last
 * action area and whether a stop zone holds the runner; update() combines these with the runner's
 * own state, picks an aim when the runner becomes armed and taps once its zone matches.
 */
#include "game/race/race_bot.hpp"

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/tags.hpp"

namespace game {

// An unknown name returns false and leaves mode as it was.
bool RaceBot::parseMode(const std::string& name, Mode& mode) {
    if (name == "perfect")
        mode = Mode::Perfect;
    else if (name == "good")
        mode = Mode::Good;
    else if (name == "bad")
        mode = Mode::Bad;
    else if (name == "random")
        mode = Mode::Random;
    else if (name == "casual")
        mode = Mode::Casual;
    else
        return false;
    return true;
}

void RaceBot::tap() {
    if (auto* input = engine::Input::current()) input->press();
    pressed_ = true;
    ++taps;
}

BaseBehaviour::PlayerZone RaceBot::aimFor(engine::GameObject* section) {
    using Zone = BaseBehaviour::PlayerZone;
    switch (mode) {
        case Mode::Perfect:
            return Zone::PerfectZone;
        case Mode::Good:
            return Zone::GoodZone;
        // A bad bot fails each section once, then gets through it, so it sees the whole track.
        case Mode::Bad:
            return ++attempts_[section] == 1 ? Zone::BadZone : Zone::GoodZone;
        case Mode::Random: {
            static const Zone zones[] = {Zone::PerfectZone, Zone::GoodZone, Zone::BadZone};
            return zones[engine::Random::range(0, 3)];
        }
        case Mode::Casual:
            return engine::Random::value() < kCasualPerfectShare ? Zone::PerfectZone
                                                                 : Zone::GoodZone;
    }
    return Zone::PerfectZone;
}

void RaceBot::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == Tags::stopZoneTag) {
        holding_ = true;
    } else if (tag == Tags::moveZoneTag) {
        holding_ = false;
    } else if (tag == "Hurding" || tag == "Sliding" || tag == "Crawling" || tag == "Jump" ||
               tag == "Swiming") {
        section_ = &other.gameObject();
    }
}

void RaceBot::update() {
    auto* input = engine::Input::current();
    auto* runner = gameObject().getComponent<BaseBehaviour>();
    if (!input || !runner) return;
    // A tap spans two updates: this one only lets go, so nothing is aimed or pressed in it. At a
    // stop zone the press stays down and becomes the hold.
    if (pressed_) {
        pressed_ = false;
        if (!holding_) input->release();
        return;
    }
    const GameManager& session = GameManager::Instance();
    if (!session.playTime) {
        // The first tap starts the race; one made while the game stands still is not taken.
        if (session.winRank == 0 && world().time().timeScale > 0.0f) tap();
        return;
    }
    if (holding_) {
        input->press();
        return;
    }
    // Ends a hold left over from a stop zone, so that the next tap is a new press.
    if (input && engine::Input::pointerHeld()) input->release();

    const bool armed = !runner->isExit &&
                       runner->playerAction != BaseBehaviour::PlayerActions::None &&
                       !runner->inAction;
    // The aim is drawn once per arming and then kept. Drawn every frame, a Bad bot would count
    // attempt 1 (BadZone) and then attempt 2 (GoodZone) one frame later, and so lose its planned
    // failure.
    if (armed && !armed_) aim_ = aimFor(section_);
    armed_ = armed;
    if (armed && runner->playerZone == aim_) tap();
}

}  // namespace game
