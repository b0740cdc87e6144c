/*
 * Turns a controller's JSON into an object an animator can run by index, and shares it through a
 * cache. Loading resolves the path, then reads and parses the text inside the cache's loader
 * callback. Parsing goes parameters, states with their clips, part slots, default state,
 * transitions, because names are looked up among entries already stored and replaced by their
 * index. A bad field throws, and parsing turns that into one message led by the path, so no
 * half-built controller gets out.
 */
#include "engine/anim/animator_controller.hpp"

#include <algorithm>

#include "engine/anim/json_fields.hpp"
#include "engine/io/asset_cache.hpp"
#include "engine/io/assets.hpp"

namespace engine {

namespace {

constexpr std::string_view kAny = "any";

// Every runner of a prefab shares one controller (and its clips) while any of them lives.
AssetCache<const AnimatorController>& cache() {
    // Built on the first call, so a load made while other files' statics initialise still finds it
    // ready.
    static AssetCache<const AnimatorController> c;
    return c;
}

}  // namespace

const char* parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "float";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumerators; with no `default` case, a compiler can warn
    // when a new type is not handled.
    return "?";
}

// Linear scan in file order. During parsing it sees only the parameters stored so far, which is
// how a repeated name is caught before its second entry goes in.
int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController::Result AnimatorController::parse(std::string_view path, std::string_view text) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->path_ = std::string(path);
    try {
        const nlohmann::json root = parseJsonText(text);
        const JsonFields top(root, "", {"parameters", "defaultState", "states", "transitions"});

        const nlohmann::json& params = top.optionalArray("parameters");
        for (size_t i = 0; i < params.size(); ++i) {
            JsonFields p(params[i], "parameter " + std::to_string(i), {"name", "type", "default"});
            AnimatorParameter param;
            param.name = p.text("name");
            // From here on errors carry the name too, as in "parameter 2 ('Forward')"; a failure
            // on the name itself has only the number.
            p.setPlace(p.place() + " ('" + param.name + "')");
            if (ctrl->findParameter(param.name) >= 0)
                p.fail("name", "a parameter of that name comes earlier");
            const std::string type = p.text("type");
            if (type == "float") {
                param.type = ParameterType::Float;
                param.defaultFloat = p.number("default", 0.0f);
            } else if (type == "bool") {
                param.type = ParameterType::Bool;
                param.defaultBool = p.boolean("default", false);
            } else if (type == "trigger") {
                param.type = ParameterType::Trigger;
                // A null default counts as absent for has(), so it passes.
                if (p.has("default")) p.fail("default", "a trigger always starts unset");
            } else {
                p.fail("type", "'" + type + "' is not float, bool or trigger");
            }
            ctrl->parameters_.push_back(std::move(param));
        }

        const nlohmann::json& states = top.array("states");
        // defaultState_ starts at 0, so one state must exist for that index to be valid.
        if (states.empty()) top.fail("states", "needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            JsonFields s(states[i], "state " + std::to_string(i), {"name", "clip", "speed"});
            AnimatorState state;
            state.name = s.text("name");
            s.setPlace(s.place() + " ('" + state.name + "')");
            // A transition's "from" is compared with kAny before any state lookup, so a state of
            // this name could never be picked as a source.
            if (state.name == kAny) s.fail("name", "'any' stands for every state in transitions");
            if (ctrl->findState(state.name) >= 0)
                s.fail("name", "a state of that name comes earlier");
            state.clipPath = s.text("clip");
            state.speed = s.number("speed", 1.0f);
            if (state.speed < 0.0f) s.fail("speed", "must not be negative");
            auto clip = AnimationClip::load(state.clipPath);
            if (!clip) s.fail("clip", clip.error());
            state.clip = *clip;
            ctrl->states_.push_back(std::move(state));
        }

        // One slot per part any clip animates, so the animator samples by index.
        for (const AnimatorState& state : ctrl->states_)
            for (const AnimationTrack& track : state.clip->tracks())
                ctrl->parts_.push_back(track.part);
        // unique() drops only neighbouring duplicates, hence the sort first: torso, arm, torso
        // becomes arm, torso, torso and then arm, torso.
        std::sort(ctrl->parts_.begin(), ctrl->parts_.end());
        ctrl->parts_.erase(std::unique(ctrl->parts_.begin(), ctrl->parts_.end()),
                           ctrl->parts_.end());
        // Needs the finished parts_, since a later insertion would shift the indices. Every
        // track's part went in above, so lower_bound lands on an exact match: with parts arm,
        // torso, a clip whose tracks are torso, arm gets slots 1, 0.
        for (AnimatorState& state : ctrl->states_)
            for (const AnimationTrack& track : state.clip->tracks())
                state.slots.push_back(static_cast<int>(
                    std::lower_bound(ctrl->parts_.begin(), ctrl->parts_.end(), track.part) -
                    ctrl->parts_.begin()));

        // Absent or null leaves index 0, the first state in the file.
        if (top.has("defaultState")) {
            const std::string name = top.text("defaultState");
            ctrl->defaultState_ = ctrl->findState(name);
            if (ctrl->defaultState_ < 0) top.fail("defaultState", "no state p '" + name + "'");
        }

        const nlohmann::json& transitions = top.optionalArray("transitions");
        for (size_t i = 0; i < transitions.size(); ++i) {
            JsonFields t(transitions[i], "transition " + std::to_string(i),
                         {"from", "to", "conditions", "exitTime", "duration"});
            const std::string from = t.text("from");
            const std::string to = t.text("to");
            t.setPlace(t.place() + " (" + from + " -> " + to + ")");
            AnimatorTransition tr;
            tr.from = from == kAny ? AnimatorTransition::kAnyState : ctrl->findState(from);
            // kAnyState and a failed lookup are both -1, so the number alone cannot tell them
            // apart. Testing the text as well lets "any" through and stops a misspelt state from
            // quietly becoming it.
            if (from != kAny && tr.from < 0) t.fail("from", "no state p '" + from + "'");
            tr.to = ctrl->findState(to);
            if (tr.to < 0) t.fail("to", "no state p '" + to + "'");
            // Stays empty when absent or null, while 0 is a value and satisfies the later check
            // for conditions or an exitTime. There is no upper limit, so 1.5, midway through the
            // second loop, is accepted.
            tr.exitTime = t.optionalNumber("exitTime");
            if (tr.exitTime && *tr.exitTime < 0.0f) t.fail("exitTime", "must not be negative");
            tr.duration = t.number("duration", 0.0f);
            if (tr.duration < 0.0f) t.fail("duration", "must not be negative");

            const nlohmann::json& conds = t.optionalArray("conditions");
            for (size_t j = 0; j < conds.size(); ++j) {
                const JsonFields c(conds[j], t.place() + " condition " + std::to_string(j),
                                   {"parameter", "mode", "threshold"});
                AnimatorCondition cond;
                const std::string name = c.text("parameter");
                cond.parameter = ctrl->findParameter(name);
                if (cond.parameter < 0) c.fail("parameter", "no parameter p '" + name + "'");
                const ParameterType type = ctrl->parameters_[cond.parameter].type;
                const std::string mode = c.text("mode");
                if (mode == "if")
                    cond.mode = ConditionMode::If;
                else if (mode == "ifNot")
                    cond.mode = ConditionMode::IfNot;
                else if (mode == "greater")
                    cond.mode = ConditionMode::Greater;
                else if (mode == "less")
                    cond.mode = ConditionMode::Less;
                else
                    c.fail("mode", "'" + mode + "' is not if, ifNot, greater or less");
                const bool compares =
                    cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
                // Both sides must agree: "greater" on a bool gives true against false and fails,
                // and "if" on a float gives false against true and fails too.
                if (compares != (type == ParameterType::Float))
                    c.fail("mode", "'" + mode + "' does not apply to the " +
                                       parameterTypeName(type) + " '" + name + "'");
                // No fallback is passed, so a comparison must state its threshold; on if and ifNot
                // a threshold is refused rather than ignored.
                if (compares)
                    cond.threshold = c.number("threshold");
                else if (c.has("threshold"))
                    c.fail("threshold", "only greater and less compare with a threshold");
                tr.conditions.push_back(cond);
            }
            // Without either it would fire every frame.
            if (tr.conditions.empty() && !tr.exitTime)
                t.fail("conditions", "needs conditions or an exitTime");
            ctrl->transitions_.push_back(std::move(tr));
        }
    } catch (const LoadFailure& failure) {
        // LoadFailure does not derive from std::exception, so the handler below would not catch
        // it.
        return tl::unexpected(std::string(path) + ": " + failure.message);
    } catch (const std::exception& e) {
        return tl::unexpected(std::string(path) + ": " + e.what());
    }
    // Converts to a pointer to const, so holders sharing the controller cannot change it through
    // the result.
    return ctrl;
}

AnimatorController::Result AnimatorController::load(std::string_view path) {
    auto resolved = Assets::resolve(path);
    if (!resolved) return tl::unexpected(resolved.error());
    // The key is the resolved file, so paths that resolve alike share one entry. The parser still
    // gets `path` as asked for, which is what path() and its errors show.
    return cache().get(resolved->string(), [&]() -> Result {
        auto text = Assets::readText(path);
        if (!text) return tl::unexpected(text.error());
        return parse(path, *text);
    });
}

// Controllers already handed out live on through their shared_ptr.
void AnimatorController::clearCache() { cache().clear(); }

}  // namespace engine
