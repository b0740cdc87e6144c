#pragma once
// A hint the first time each kind of obstacle comes: a hand over its zone, a line of text and a
// short slow-down while the runner crosses the zone, gone with the tap that answers it. A kind
// is learned once per player (kept in the preferences); two deaths at one obstacle bring its
// hint back. A tap that does nothing before an obstacle's zones says "TOO EARLY".
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Text;
}

namespace game {

class BaseBehaviour;
class Zorv_GameController;

// The words of one kind's hint.
struct ObstacleHint {
    std::string kind;  // hurdle, slide, crawl, jump, swim or moving
    std::string text;  // the line shown while it is up
};

class ObstacleHints : public engine::Component {
public:
    void update() override;
    void onDisable() override;  // gives the game its time back

    static std::string preferenceKey(const std::string& kind);  // "Hints.<kind>"
    static bool learned(const std::string& kind);

    // --- settings ---
    engine::GameObject* runner = nullptr;   // the human runner
    engine::GameObject* pointer = nullptr;  // the hand, hung over the zone
    engine::GameObject* banner = nullptr;   // the strip that holds the hint's text
    engine::Text* bannerText = nullptr;
    std::vector<ObstacleHint> hints;
    float slowScale = 0.35f;         // the game's time while the runner crosses the zone
    float showDistance = 16.0f;      // metres before the zone at which the hint comes up
    float pointerHeight = 2.2f;      // metres above the zone: over it, never on it
    float tooEarlyDistance = 14.0f;  // a tap this far before the zones is early, not idle
    int deathsToRemind = 2;          // deaths at one obstacle that bring its hint back

    // --- what happens, for tests and the snapshot ---
    const std::string& shownKind() const { return shown_ < 0 ? kNone : obstacles_[shown_].kind; }
    bool slowing() const { return slowing_; }
    int tooEarlyTaps() const { return tooEarly_; }

private:
    struct Obstacle {
        std::string kind;
        engine::GameObject* section = nullptr;
        glm::mat4 toLocal{1.0f};         // world to the section's frame, z along the run
        float zoneStart = 0.0f;          // section z where the runner first meets the grade zones
        float exitZ = 0.0f;              // section z past which the obstacle is behind
        std::vector<glm::vec3> anchors;  // the zone of each lane, in world space
        int deaths = 0;
    };

    void collect();
    const ObstacleHint* hintFor(const std::string& kind) const;
    void show(int index);
    void hide();
    void setSlow(bool slow);
    void dismiss();  // the tap answered the hint
    void tooEarly();
    glm::vec3 local(const Obstacle& o, glm::vec3 world) const;

    static const std::string kNone;
    bool collected_ = false;
    std::vector<Obstacle> obstacles_;
    BaseBehaviour* behaviour_ = nullptr;
    Zorv_GameController* controller_ = nullptr;
    size_t next_ = 0;        // the obstacle ahead
    int shown_ = -1;         // the obstacle whose hint is up
    bool answered_ = false;  // the hint of the obstacle ahead was answered on this attempt
    bool slowing_ = false;
    bool wasDead_ = false;
    bool wasRacing_ = false;
    int tooEarly_ = 0;
    double tooEarlyUntil_ = 0.0;  // real time at which the banner's own text comes back
};

}  // namespace game
