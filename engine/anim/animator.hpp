#pragma once
// Plays an animator controller on its object: parameters drive transitions between states,
// each state plays a clip, the clip's events call operations on the object, and pose() gives
// the figure's parts for the renderer.
//
// Time is the scaled frame time times `speed`, so a time scale of 0 freezes everything,
// transitions included. Each frame: play heads advance, the events they passed fire in order,
// then the first transition (in file order) whose conditions hold fires; a transition "from"
// "any" never re-enters the state already playing. A crossfade is not interrupted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/pose.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Fadeable;

class Animator : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    explicit Animator(std::string controllerPath = {});
    Animator(const Animator& other);  // same settings, fresh play state

    // --- lifecycle ---
    void awake() override;     // loads the controller
    void onEnable() override;  // after being off, starts over at the default state
    void update() override;    // advances, fires events, evaluates transitions

    // --- parameters (an unknown name or a wrong type logs a warning once per name) ---
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;  // 0 if unknown
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // false if unknown; a trigger reads as set
    void setTrigger(std::string_view name);     // stays set until a transition uses it
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // --- states ---
    void play(std::string_view state);        // jump to the state at time 0, ending any crossfade
    const std::string& currentState() const;  // playing (a crossfade's target); "" if none
    float normalizedTime() const;             // state time / clip length; whole part = loops
    bool isInTransition() const;              // a crossfade is under way
    const Pose& pose() const;  // parts' local poses, crossfade-blended; a slot for every part

    // --- tools and tests ---
    const AnimatorController* loadedController() const;  // null if none loaded
    void setEventHandler(EventHandler handler);  // takes events instead of sendMessage (tests)

    // --- fields ---
    std::string controller;   // asset path of the controller file
    float speed = 1.0f;       // multiplier of the whole animator's time
    bool drivesParts = true;  // writes the pose into the descendants named as its parts

private:
    struct PlayHead {
        int state = -1;       // index into the controller's states, -1 if none
        double time = 0.0;    // seconds of clip time since the state was entered
        bool entered = true;  // nothing played yet, so events at time 0 are still ahead
    };

    bool ensureLoaded();  // (re)loads when `controller` names another file; false if none loaded
    void enter(int state);
    void advance(PlayHead& head, double dt, std::vector<AnimationEvent>& passed) const;
    void evaluateTransitions();
    bool conditionsHold(const AnimatorTransition& transition) const;
    int parameterIndex(std::string_view name, ParameterType wanted, const char* use);
    int lookup(std::string_view name) const;
    void warnOnce(const std::string& key, const std::string& text);
    void dispatch(const AnimationEvent& event);
    void applyPoseToParts();
    void bindParts();  // finds the objects the parts move and what fades on them
    static GameObject* findDescendant(GameObject& root, const std::string& name);
    double normalized(const PlayHead& head) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedPath_;     // `controller` as last loaded (or tried)
    std::vector<float> values_;  // per parameter; bools and triggers are 0 or 1
    PlayHead current_;
    PlayHead previous_;  // the crossfade's source
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    EventHandler eventHandler_;
    bool enabledBefore_ = false;
    std::unordered_set<std::string> warned_;  // warnings already logged, by key

    struct PartBinding {
        GameObject* object = nullptr;  // what the part's slot moves; null if there is none
        uint32_t firstFadeable = 0;    // its fadeable components in fadeables_
        uint32_t fadeableCount = 0;
    };
    // By the controller's part slots, found again only when the hierarchy has changed.
    std::vector<PartBinding> bindings_;
    std::vector<Fadeable*> fadeables_;
    uint64_t boundAtHierarchy_ = 0;
    bool bound_ = false;

    // Sampled into every frame, sized once per controller.
    mutable Pose pose_;
    mutable Pose fadeSource_;  // the crossfade's source pose
    mutable bool poseDirty_ = true;
};

}  // namespace engine
