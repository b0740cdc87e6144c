#include "game/level/obstacle_hints.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/io/preferences.hpp"
#include "engine/ui/text.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/tags.hpp"

namespace game {
namespace {

// What a section is, from what it holds: its action area, or the stop zone of a moving track.
std::string kindOf(engine::GameObject& section) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"Swiming", "swim"}, {"Hurding", "hurdle"}, {"Crawling", "crawl"},
        {"Jump", "jump"},    {"Sliding", "slide"},  {"StopZone", "moving"},
    };
    for (auto& [tag, kind] : kinds)
        for (auto& child : section.children())
            if (child->tag() == tag) return kind;
    return {};
}

// Half the depth of a zone along the run: its scale, as the prefabs size their zones.
float halfDepth(engine::GameObject& zone) { return 0.5f * zone.transform().localScale().z; }

constexpr glm::vec4 kTooEarlyColour{1.0f, 0.6f, 0.1f, 1.0f};
constexpr float kTooEarlySeconds = 1.0f;

}  // namespace

const std::string ObstacleHints::kNone;

std::string ObstacleHints::preferenceKey(const std::string& kind) { return "Hints." + kind; }

bool ObstacleHints::learned(const std::string& kind) {
    return engine::Preferences::instance().getInt(preferenceKey(kind), 0) != 0;
}

const ObstacleHint* ObstacleHints::hintFor(const std::string& kind) const {
    for (const ObstacleHint& hint : hints)
        if (hint.kind == kind) return &hint;
    return nullptr;
}

glm::vec3 ObstacleHints::local(const Obstacle& o, glm::vec3 world) const {
    return glm::vec3(o.toLocal * glm::vec4(world, 1.0f));
}

// The raced level's track is built once set-up has kept it; its sections come in running order.
void ObstacleHints::collect() {
    controller_ = gameObject().getComponent<Zorv_GameController>();
    behaviour_ = runner ? runner->getComponent<BaseBehaviour>() : nullptr;
    if (!controller_ || !behaviour_) return;
    const int index = controller_->currentLevel;
    if (index < 0 || index >= static_cast<int>(controller_->gameplay_Level_Props.size())) return;
    engine::GameObject* level = controller_->gameplay_Level_Props[index].gameLevel;
    engine::GameObject* track = level ? level->find("Track") : nullptr;
    if (!track) return;
    collected_ = true;
    for (auto& section : track->children()) {
        Obstacle o;
        o.kind = kindOf(*section);
        if (o.kind.empty() || !hintFor(o.kind)) continue;
        o.section = section.get();
        o.toLocal = section->transform().worldToLocalMatrix();
        o.zoneStart = 1e9f;
        o.exitZ = 0.0f;
        for (auto& child : section->children()) {
            const std::string& tag = child->tag();
            const float z = child->transform().localPosition().z;
            if (tag == Tags::exitTag) o.exitZ = std::max(o.exitZ, z);
            const bool moving = o.kind == "moving";
            // The slow-down starts where a good tap may start; on a moving track, near the edge.
            if (!moving && tag == "GoodZone")
                o.zoneStart = std::min(o.zoneStart, z - halfDepth(*child));
            if (moving && tag == Tags::stopZoneTag) o.zoneStart = std::min(o.zoneStart, z - 3.0f);
            if ((!moving && tag == "PerfectZone") || (moving && tag == Tags::stopZoneTag))
                o.anchors.push_back(child->transform().position());
        }
        if (o.anchors.empty() || o.zoneStart > 1e8f) continue;
        obstacles_.push_back(std::move(o));
    }
}

void ObstacleHints::show(int index) {
    const Obstacle& o = obstacles_[index];
    shown_ = index;
    if (bannerText)
        if (const ObstacleHint* hint = hintFor(o.kind)) bannerText->text = hint->text;
    if (banner) banner->setActive(true);
    if (pointer) {
        // Over the lane the runner is in: the nearest of the obstacle's zones.
        const glm::vec3 at = runner->transform().position();
        glm::vec3 zone = o.anchors.front();
        for (const glm::vec3& a : o.anchors)
            if (glm::distance(a, at) < glm::distance(zone, at)) zone = a;
        pointer->transform().setPosition(zone + glm::vec3(0.0f, pointerHeight, 0.0f));
        pointer->transform().setRotation(o.section->transform().rotation());
        pointer->setActive(true);
    }
}

void ObstacleHints::hide() {
    shown_ = -1;
    if (banner) banner->setActive(false);
    if (pointer) pointer->setActive(false);
    setSlow(false);
}

void ObstacleHints::setSlow(bool slow) {
    float& scale = world().time().timeScale;
    // A pause (0) outlasts the hint, and a resume (1) gets the hint's scale again; only the
    // hint's own scale is handed back.
    if (slow && scale > 0.0f) scale = slowScale;
    if (!slow && slowing_ && scale == slowScale) scale = 1.0f;
    slowing_ = slow;
}

void ObstacleHints::dismiss() {
    if (shown_ < 0) return;
    const std::string kind = obstacles_[shown_].kind;
    auto& store = engine::Preferences::instance();
    if (!store.getInt(preferenceKey(kind), 0)) {
        store.setInt(preferenceKey(kind), 1);
        store.save();  // a failed write is logged by the store
    }
    obstacles_[shown_].deaths = 0;
    answered_ = true;
    hide();
}

void ObstacleHints::tooEarly() {
    ++tooEarly_;
    if (shown_ >= 0 && bannerText) {
        // The hint's strip says it, so only one line of instruction is up at a time.
        bannerText->text = "TOO EARLY";
        tooEarlyUntil_ = world().time().unscaledTime + kTooEarlySeconds;
    } else if (controller_) {
        controller_->PlayerAction("TOO EARLY", kTooEarlyColour);
    }
}

void ObstacleHints::onDisable() { hide(); }

void ObstacleHints::update() {
    const GameManager& session = GameManager::Instance();
    const bool racing = session.playTime;
    const bool startTap = racing && !wasRacing_;  // the tap that started the race
    wasRacing_ = racing;
    if (!racing) {
        if (shown_ >= 0) hide();
        return;
    }
    if (!collected_) collect();
    if (!behaviour_ || world().time().timeScale == 0.0f) return;

    if (shown_ >= 0 && tooEarlyUntil_ > 0.0 && world().time().unscaledTime >= tooEarlyUntil_) {
        tooEarlyUntil_ = 0.0;
        if (const ObstacleHint* hint = hintFor(obstacles_[shown_].kind); hint && bannerText)
            bannerText->text = hint->text;
    }

    const bool dead = behaviour_->isDead || !runner->activeInHierarchy();
    if (dead && !wasDead_ && next_ < obstacles_.size()) {
        obstacles_[next_].deaths += 1;
        answered_ = false;  // another try: the hint may come again
        hide();
    }
    wasDead_ = dead;
    if (dead || next_ >= obstacles_.size()) return;

    const glm::vec3 at = local(obstacles_[next_], runner->transform().position());
    Obstacle& o = obstacles_[next_];
    if (at.z > o.exitZ && std::abs(at.x) < 5.0f) {  // behind the runner now
        if (shown_ == static_cast<int>(next_)) hide();
        ++next_;
        answered_ = false;
        return;
    }
    const bool moving = o.kind == "moving";
    const bool pressed = engine::Input::worldPointerDown() && !startTap;
    const bool inZones = at.z >= o.zoneStart;
    const bool wanted = !answered_ && (!learned(o.kind) || o.deaths >= deathsToRemind);
    if (wanted && shown_ < 0 && at.z > -showDistance && o.zoneStart - at.z < showDistance)
        show(static_cast<int>(next_));

    if (pressed && !moving && !inZones && o.zoneStart - at.z < tooEarlyDistance &&
        behaviour_->playerZone == BaseBehaviour::PlayerZone::FreeZone) {
        tooEarly();
        return;
    }
    if (shown_ < 0) return;
    const bool answeredNow = inZones && (pressed || (moving && engine::Input::worldPointerHeld()));
    if (answeredNow) {
        dismiss();
        return;
    }
    // The runner crosses the zones slowly until the tap; past them the moment has gone.
    const bool acted = !behaviour_->isExit &&
                       behaviour_->playerAction == BaseBehaviour::PlayerActions::None && !moving;
    setSlow(inZones && !acted && at.z < o.zoneStart + 6.0f);
}

}  // namespace game
