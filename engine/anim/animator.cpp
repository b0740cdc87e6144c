/*
 * Plays an animator controller on a game object: play heads move through clip states, raise clip
 * events and yield a pose that can be written to the object's parts. ensureLoaded guards the calls
 * that need a controller and resets the run-time state when the path has changed. Each frame,
 * update moves the heads, delivers events, tests transitions and applies the pose last. pose_,
 * fadeSource_ and bindings_ share one index per part, and parameters of each type are kept as
 * floats in values_.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/fadeable.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/send_message.hpp"

namespace engine {

Animator::Animator(std::string controllerPath) : controller(std::move(controllerPath)) {}

// Copies settings alone. The copy loads its controller itself and doesn't inherit the play
// position, the event handler or bindings to the other object's parts.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      drivesParts(other.drivesParts) {}

void Animator::awake() { ensureLoaded(); }

// The first enable keeps what awake loaded. Later ones clear loadedPath_ so that ensureLoaded sees
// a mismatch and rebuilds.
void Animator::onEnable() {
    // Coming back after being switched off starts over from the default state and parameters.
    if (enabledBefore_ && controller_) {
        loadedPath_.clear();
        ensureLoaded();
    }
    enabledBefore_ = true;
}

// True when a controller is ready. An unchanged path costs one string compare; a new path drops
// values, heads, poses and bindings together, since their indices belong to the old controller.
bool Animator::ensureLoaded() {
    if (controller == loadedPath_) return controller_ != nullptr;
    loadedPath_ = controller;
    controller_.reset();
    values_.clear();
    current_ = {};
    previous_ = {};
    fading_ = false;
    poseDirty_ = true;
    pose_.parts.clear();
    fadeSource_.parts.clear();
    bindings_.clear();
    fadeables_.clear();
    bound_ = false;
    if (controller.empty()) return false;
    auto loaded = AnimatorController::load(controller);
    if (!loaded) {
        // Logged once: loadedPath_ now holds this path, so it is not tried again.
        log::error("Animator on '" + gameObject().path() + "': " + loaded.error());
        return false;
    }
    controller_ = *loaded;
    for (const std::string& part : controller_->parts()) pose_.parts.push_back({.part = part});
    fadeSource_ = pose_;
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.type == ParameterType::Float ? p.defaultFloat
                                                         : (p.defaultBool ? 1.0f : 0.0f));
    enter(controller_->defaultState());
    return true;
}

// The true flag makes events at time 0 fire on the next step. A running fade is dropped, so a
// caller that wants one sets it up afterwards.
void Animator::enter(int state) {
    current_ = PlayHead{state, 0.0, true};
    fading_ = false;
    poseDirty_ = true;
}

// ---------------------------------------------------------------- frame

void Animator::update() {
    if (!ensureLoaded()) return;
    const double dt = static_cast<double>(world().time().deltaTime) * std::max(speed, 0.0f);
    // With time stopped or speed at or below 0, events, transitions and part updates wait;
    // parameters set meanwhile keep their values.
    if (dt <= 0.0) return;

    std::vector<AnimationEvent> passed;
    // The state being left keeps playing and raising events, ahead of those of the new state. A
    // fade that ends here lets transitions be tested in this same frame.
    if (fading_) {
        advance(previous_, dt, passed);
        fadeElapsed_ += static_cast<float>(dt);
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    advance(current_, dt, passed);
    poseDirty_ = true;

    // Copies, so a receiver may call play() or swap the controller without pulling the list away.
    for (const AnimationEvent& event : passed) dispatch(event);
    // Tested after the events, so a parameter set by a receiver counts this frame.
    if (controller_) evaluateTransitions();
    if (drivesParts) applyPoseToParts();
}

void Animator::bindParts() {
    bindings_.assign(pose_.parts.size(), {});
    fadeables_.clear();
    for (size_t i = 0; i < pose_.parts.size(); ++i) {
        const std::string& name = pose_.parts[i].part;
        // Parts sit anywhere below the animator.
        GameObject* object = gameObject().find(name);
        if (!object) object = findDescendant(gameObject(), name);
        PartBinding& binding = bindings_[i];
        binding.object = object;
        // Each part owns a run in the shared fadeables_ list: with 2 fadeables on part 0 and 1 on
        // part 1, the runs are (0, 2) and (2, 1). A part not found gets a null object and an empty
        // run.
        binding.firstFadeable = static_cast<uint32_t>(fadeables_.size());
        if (object)
            for (const auto& component : object->components())
                if (auto* fadeable = dynamic_cast<Fadeable*>(component.get()))
                    fadeables_.push_back(fadeable);
        binding.fadeableCount = static_cast<uint32_t>(fadeables_.size()) - binding.firstFadeable;
    }
    // The bindings are raw pointers, so applyPoseToParts compares this version and binds anew when
    // the hierarchy has changed.
    boundAtHierarchy_ = GameObject::hierarchyVersion();
    bound_ = true;
}

void Animator::applyPoseToParts() {
    const Pose& now = pose();
    if (!bound_ || boundAtHierarchy_ != GameObject::hierarchyVersion()) bindParts();
    for (size_t i = 0; i < now.parts.size(); ++i) {
        const PartPose& part = now.parts[i];
        const PartBinding& binding = bindings_[i];
        if (!binding.object) continue;
        Transform& transform = binding.object->transform();
        if (part.hasPosition) transform.setLocalPosition(part.position);
        if (part.hasRotation) transform.setLocalRotation(part.rotation);
        if (part.hasScale) transform.setLocalScale(part.scale);
        if (part.hasAlpha)
            for (uint32_t f = 0; f < binding.fadeableCount; ++f)
                fadeables_[binding.firstFadeable + f]->setFade(part.alpha);
    }
}

// Depth first, without testing root itself: a match deep under the first child wins over a second
// child of the same name. Null if none matches.
GameObject* Animator::findDescendant(GameObject& root, const std::string& name) {
    for (auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (GameObject* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

// head.time isn't wrapped; it counts on past the clip's length so loops can be told apart. With
// length 0.5, an event at 0.1 and a step from 0.4 to 0.7, loops 0 and 1 are tried: 0.1 is already
// past, 0.6 fires.
void Animator::advance(PlayHead& head, double dt, std::vector<AnimationEvent>& passed) const {
    if (head.state < 0) return;
    const AnimatorState& state = controller_->states()[head.state];
    const double from = head.time;
    const double to = from + dt * state.speed;
    if (to <= from) return;
    const AnimationClip& clip = *state.clip;
    const double length = clip.length();
    // Each pass over an event's time fires it once: (from, to], or [0, to] on the first step so
    // an event at 0 fires on entry. A looping clip repeats its events every length.
    const auto firstLoop = static_cast<long long>(std::floor(from / length));
    // Without looping, firstLoop is at least 1 once the end is reached, so nothing fires again.
    const auto lastLoop = clip.loop() ? static_cast<long long>(std::floor(to / length)) : 0;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : clip.events()) {
            const double at = loop * length + event.time;
            if (at > to) break;
            if (at > from || (head.entered && at >= from)) passed.push_back(event);
        }
    }
    head.time = to;
    head.entered = false;
}

// Not wrapped: a head at 1.25 in a clip of length 0.5 gives 2.5.
double Animator::normalized(const PlayHead& head) const {
    if (head.state < 0) return 0.0;
    return head.time / controller_->states()[head.state].clip->length();
}

// Conditions are joined by "and"; an empty list passes. Greater and Less are strict, so a value
// equal to the threshold fails both.
bool Animator::conditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const float v = values_[c.parameter];
        switch (c.mode) {
            case ConditionMode::If:
                if (v == 0.0f) return false;
                break;
            case ConditionMode::IfNot:
                if (v != 0.0f) return false;
                break;
            case ConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::evaluateTransitions() {
    // No transition starts during a fade. Below, the first match in list order wins.
    if (fading_ || current_.state < 0) return;
    for (const AnimatorTransition& t : controller_->transitions()) {
        // An any-state transition doesn't re-enter the current state; one that names its from
        // state may lead back to it.
        if (t.from == AnimatorTransition::kAnyState ? t.to == current_.state
                                                    : t.from != current_.state)
            continue;
        // As normalized counts on past 1, an exit time of 0.8 is met from the first pass over 0.8
        // and stays met in later loops.
        if (t.exitTime && normalized(current_) < *t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are used up by the transition taken; those of a rejected one stay set for later
        // frames.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters()[c.parameter].type == ParameterType::Trigger)
                values_[c.parameter] = 0.0f;
        // The old head must be saved before enter overwrites it, and the fade set up after, since
        // enter clears fading_.
        previous_ = current_;
        enter(t.to);
        if (t.duration > 0.0f) {
            fading_ = true;
            fadeDuration_ = t.duration;
            fadeElapsed_ = 0.0f;
        }
        return;  // one transition a frame
    }
}

void Animator::dispatch(const AnimationEvent& event) {
    if (eventHandler_) {
        eventHandler_(event);
        return;
    }
    if (!sendMessage(gameObject(), event.function, event.intArgument))
        warnOnce("event:" + event.function, "Animator on '" + gameObject().path() +
                                                "': no component takes the event '" +
                                                event.function + "'");
}

const AnimatorController* Animator::loadedController() const { return controller_.get(); }

void Animator::setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }

// ---------------------------------------------------------------- parameters

void Animator::warnOnce(const std::string& key, const std::string& text) {
    // The prefixes event:, param: and state: in the keys keep equal names of different kinds
    // apart.
    if (warned_.insert(key).second) log::warning(text);
}

// Doesn't load, so the const getters give 0 or false until a controller is there.
int Animator::lookup(std::string_view name) const {
    return controller_ ? controller_->findParameter(name) : -1;
}

// Loads on demand: a value set before awake survives, because awake then finds the same path
// loaded. An unknown name or a wrong type gives -1, and the setters then change nothing.
int Animator::parameterIndex(std::string_view name, ParameterType wanted, const char* use) {
    // Without a controller its load error has been logged already; no need to add one per name.
    if (!ensureLoaded()) return -1;
    const int index = lookup(name);
    const std::string where =
        "Animator on '" + gameObject().path() + "' (" + controller_->path() + "): ";
    if (index < 0) {
        warnOnce("param:" + std::string(name),
                 where + "no parameter named '" + std::string(name) + "'");
        return -1;
    }
    const ParameterType type = controller_->parameters()[index].type;
    if (type != wanted) {
        warnOnce("param:" + std::string(name), where + use + " on the " + parameterTypeName(type) +
                                                   " parameter '" + std::string(name) + "'");
        return -1;
    }
    return index;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameterIndex(name, ParameterType::Float, "setFloat"); i >= 0) values_[i] = value;
}

float Animator::getFloat(std::string_view name) const {
    const int i = lookup(name);
    return i >= 0 && controller_->parameters()[i].type == ParameterType::Float ? values_[i] : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameterIndex(name, ParameterType::Bool, "setBool"); i >= 0)
        values_[i] = value ? 1.0f : 0.0f;
}

// Accepts triggers too: one that is set and not yet used reads true.
bool Animator::getBool(std::string_view name) const {
    const int i = lookup(name);
    return i >= 0 && controller_->parameters()[i].type != ParameterType::Float &&
           values_[i] != 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    if (int i = parameterIndex(name, ParameterType::Trigger, "setTrigger"); i >= 0)
        values_[i] = 1.0f;
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = parameterIndex(name, ParameterType::Trigger, "resetTrigger"); i >= 0)
        values_[i] = 0.0f;
}

bool Animator::hasParameter(std::string_view name) const { return lookup(name) >= 0; }

// ---------------------------------------------------------------- states

void Animator::play(std::string_view state) {
    if (!ensureLoaded()) return;
    const int index = controller_->findState(state);
    if (index < 0) {
        warnOnce("state:" + std::string(state),
                 "Animator on '" + gameObject().path() + "' (" + controller_->path() +
                     "): play() of unknown state '" + std::string(state) + "'");
        return;
    }
    // Starts the state from time 0 with no blend, even if it is already current.
    enter(index);
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    return current_.state >= 0 ? controller_->states()[current_.state].name : kNone;
}

float Animator::normalizedTime() const { return static_cast<float>(normalized(current_)); }

bool Animator::isInTransition() const { return fading_; }

namespace {

// sampleInto raises flags but doesn't lower them; without this, a channel keyed by an earlier clip
// would stay in the pose.
void clearChannels(Pose& pose) {
    for (PartPose& part : pose.parts)
        part.hasPosition = part.hasRotation = part.hasScale = part.hasAlpha = false;
}

}  // namespace

// Rebuilds the cached pose when poseDirty_ is set, so code that moves a head or switches state
// must set it. The reference is to that cache, whose contents change with later calls.
const Pose& Animator::pose() const {
    if (!poseDirty_) return pose_;
    poseDirty_ = false;
    clearChannels(pose_);
    if (current_.state < 0) return pose_;
    const AnimatorState& now = controller_->states()[current_.state];
    now.clip->sampleInto(current_.time, now.slots, pose_.parts);
    // pose_ holds the new state, fadeSource_ the one being left. At 0.05 of a 0.2 second fade, w
    // is 0.25.
    if (fading_ && previous_.state >= 0) {
        const AnimatorState& before = controller_->states()[previous_.state];
        clearChannels(fadeSource_);
        before.clip->sampleInto(previous_.time, before.slots, fadeSource_.parts);
        const float w =
            std::clamp(fadeDuration_ > 0.0f ? fadeElapsed_ / fadeDuration_ : 1.0f, 0.0f, 1.0f);
        for (size_t i = 0; i < pose_.parts.size(); ++i)
            blendPartInto(fadeSource_.parts[i], pose_.parts[i], w);
    }
    return pose_;
}

}  // namespace engine
