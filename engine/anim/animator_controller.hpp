#pragma once
// One animator controller file: parameters, states playing clips, and the transitions between
// them.
//
//   { "parameters": [ { "name": "Forward", "type": "float", "default": 0 },
//                     { "name": "Crawling", "type": "bool" }, { "name": "Hurding", "type":
//                     "trigger" } ],
//     "defaultState": "Run",
//     "states": [ { "name": "Run", "clip": "anim/clips/run.json", "speed": 1 } ],
//     "transitions": [ { "from": "Run", "to": "Hurding",
//                        "conditions": [ { "parameter": "Hurding", "mode": "if" } ],
//                        "exitTime": null, "duration": 0.1 } ] }
//
// "from" is a state name or "any". Modes: "if" / "ifNot" for bools and triggers, "greater" /
// "less" with a "threshold" for floats. "exitTime" is a normalised time of the source state.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

#include "engine/anim/animation_clip.hpp"

namespace engine {

enum class ParameterType { Float, Bool, Trigger };
const char* parameterTypeName(ParameterType type);  // "float", "bool" or "trigger"

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorParameter {
    std::string name;                           // as the game code names it
    ParameterType type = ParameterType::Float;  // float, bool or trigger
    float defaultFloat = 0.0f;                  // starting value of a float
    bool defaultBool = false;                   // starting value of a bool (triggers start unset)
};

struct AnimatorCondition {
    int parameter = 0;                       // index into parameters()
    ConditionMode mode = ConditionMode::If;  // how the parameter is tested
    float threshold = 0.0f;                  // for greater / less
};

struct AnimatorState {
    std::string name;                           // as play() and transitions name it
    std::string clipPath;                       // asset path of the clip
    std::shared_ptr<const AnimationClip> clip;  // the loaded clip, never null
    float speed = 1.0f;                         // play rate of the clip, >= 0
    std::vector<int> slots;                     // the clip's track i animates parts()[slots[i]]
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;                       // index into states(), or kAnyState
    int to = 0;                                 // index into states()
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;  // fires only once the source reaches this normalised time
    float duration = 0.0f;          // crossfade length, seconds
};

class AnimatorController {
public:
    using Result = tl::expected<std::shared_ptr<const AnimatorController>, std::string>;

    static Result load(std::string_view path);  // from assets/, with its clips; shared while held
    static Result parse(std::string_view path, std::string_view text);  // clips from assets/
    static void clearCache();  // forget every loaded controller

    const std::string& path() const { return path_; }  // asset path it was loaded from
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const {
        return transitions_;
    }                                                                 // in file order
    int defaultState() const { return defaultState_; }                // index into states()
    const std::vector<std::string>& parts() const { return parts_; }  // every clip's, sorted
    int findParameter(std::string_view name) const;                   // index, or -1
    int findState(std::string_view name) const;                       // index, or -1

private:
    std::string path_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::string> parts_;
    int defaultState_ = 0;
};

}  // namespace engine
