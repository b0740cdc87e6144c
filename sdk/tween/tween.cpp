/*
 * Turns named arguments into a timed change of one object's position, rotation or scale. The
 * constructor reads the arguments once; after that, repeated step() calls spend frame time on the
 * delay, then on the pass, then on the next delay when the loop type asks for more. Both end
 * values are fixed when the first delay runs out, and every later pass runs between those same two
 * values. Writes go through apply(), which picks the same transform property that current() read.
 */
#include "sdk/tween/tween.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace sdk {
namespace {

// Frame times add up in floats: a pass that is this close to its end has ended.
constexpr float kEpsilon = 1e-5f;

// The case numbers follow the order of the alternatives in TweenArgs::Value::data, so a change to
// that variant's order has to be made here too.
const char* typeName(const TweenArgs::Value& v) {
    switch (v.data.index()) {
        case 0:
            return "a number";
        case 1:
            return "a bool";
        case 2:
            return "a name";
        case 3:
            return "a vector";
        default:
            return "an ease";
    }
}

}  // namespace

Tween::Tween(TweenId id, Kind kind, engine::GameObject& target, const TweenArgs& args)
    : id_(id), kind_(kind), target_(&target), ease_(findEase("easeOutExpo")) {
    readArgs(args);
}

const char* Tween::type() const {
    switch (kind_) {
        case Kind::Move:
            return "move";
        case Kind::Rotate:
            return "rotate";
        case Kind::Scale:
            return "scale";
    }
    return "";
}

// Entries are taken one by one, and a rejected one leaves its member at the default, so one bad
// argument does not stop the tween.
void Tween::readArgs(const TweenArgs& args) {
    for (const TweenArgs::Entry& e : args.entries()) {
        const auto& v = e.value.data;
        const float* number = std::get_if<float>(&v);
        const bool* flag = std::get_if<bool>(&v);
        const std::string* name = std::get_if<std::string>(&v);
        auto is = [&](const char* key) { return TweenArgs::sameName(e.name, key); };
        auto warn = [&](const std::string& why) {
            engine::log::warning(std::string("Tween ") + type() + " on '" + target_->name() +
                                 "': argument '" + e.name + "' " + why + "; left out");
        };
        auto wrongType = [&](const char* wanted) {
            warn(std::string("should be ") + wanted + ", not " + typeName(e.value));
        };

        if (is("x") || is("y") || is("z")) {
            if (!number) {
                wrongType("a number");
                continue;
            }
            // An axis that is not given stays empty, which lets beginFirstPass() tell it apart
            // from an explicit 0.
            axes_[is("x") ? 0 : is("y") ? 1 : 2] = *number;
        } else if (is("time") || is("delay")) {
            if (!number) {
                wrongType("a number");
                continue;
            }
            // Zero passes: with a time of 0 the pass ends on its first step, before step() would
            // divide by time_.
            if (*number < 0.0f) {
                warn("is negative");
                continue;
            }
            (is("time") ? time_ : delay_) = *number;
        } else if (is("easetype")) {
            // A null Ease fails this test and ends in the type warning, so the ease set earlier
            // stays in use.
            if (auto* ease = std::get_if<Ease>(&v); ease && *ease) {
                ease_ = *ease;
            } else if (!name) {
                wrongType("an ease name");
            } else if (Ease found = findEase(*name)) {
                ease_ = found;
            } else {
                warn("names no known ease ('" + *name + "')");
            }
        } else if (is("looptype")) {
            if (!name) {
                wrongType("a loop name");
                continue;
            }
            if (TweenArgs::sameName(*name, "none"))
                loop_ = Loop::None;
            else if (TweenArgs::sameName(*name, "loop"))
                loop_ = Loop::Loop;
            else if (TweenArgs::sameName(*name, "pingPong"))
                loop_ = Loop::PingPong;
            else
                warn("names no known loop type ('" + *name + "')");
        } else if (is("islocal") || is("ignoretimescale")) {
            if (!flag) {
                wrongType("a bool");
                continue;
            }
            (is("islocal") ? isLocal_ : ignoreTimeScale_) = *flag;
        } else if (is("rotation") && kind_ == Kind::Rotate) {
            // One number turns all three axes to that angle.
            if (auto* vec = std::get_if<glm::vec3>(&v))
                rotation_ = *vec;
            else if (number)
                rotation_ = glm::vec3(*number);
            else
                wrongType("a vector of degrees");
        } else {
            warn(std::string("is not known to ") + type() + " tweens");
        }
    }
}

// step() compares delay_ with the time already waited, so a change counts at once: 0.3 s into a
// wait, a new delay of 0.2 ends it on the next step.
void Tween::setDelay(float seconds) { delay_ = std::max(seconds, 0.0f); }

// Must read the same property that apply() writes, or the first pass would start with a jump.
// Scale is local whatever isLocal_ says.
glm::vec3 Tween::current() const {
    const engine::Transform& t = target_->transform();
    switch (kind_) {
        case Kind::Move:
            return isLocal_ ? t.localPosition() : t.position();
        case Kind::Rotate:
            return isLocal_ ? t.localEulerAngles() : t.eulerAngles();
        case Kind::Scale:
            return t.localScale();
    }
    return {};
}

void Tween::apply(glm::vec3 value) {
    engine::Transform& t = target_->transform();
    switch (kind_) {
        case Kind::Move:
            isLocal_ ? t.setLocalPosition(value) : t.setPosition(value);
            break;
        case Kind::Rotate:
            isLocal_ ? t.setLocalEulerAngles(value) : t.setEulerAngles(value);
            break;
        case Kind::Scale:
            t.setLocalScale(value);
            break;
    }
}

// A return pass mirrors progress before easing, so it retraces the outward curve in reverse: a
// quarter of the way back evaluates the ease at 0.75. An eased value above 1 carries past to_;
// from 0 to 10, 1.1 gives 11.
void Tween::applyAt(float progress) {
    const float eased = ease_(backwards_ ? 1.0f - progress : progress);
    apply(from_ + (to_ - from_) * eased);
}

void Tween::beginFirstPass() {
    // The start is where the object stands once the first delay is over.
    from_ = current();
    // The "rotation" vector sets all three axes first and single axes then override it: rotation
    // (0, 90, 0) with y 45 ends at (0, 45, 0). With neither given, an axis ends where it started.
    to_ = rotation_.value_or(from_);
    for (int axis = 0; axis < 3; ++axis)
        if (axes_[axis]) to_[axis] = *axes_[axis];
    begun_ = true;
}

// Time left over from one phase flows into the next within the same call. With a delay of 0.5 and
// a time of 1, a first step of 0.7 ends the wait and puts the pass at 0.2.
bool Tween::step(float seconds) {
    while (!finished_) {
        if (waiting_) {
            const float left = std::max(delay_ - waited_, 0.0f);
            if (seconds + kEpsilon < left) {
                waited_ += seconds;
                return true;
            }
            seconds = std::max(seconds - left, 0.0f);
            waiting_ = false;
            waited_ = 0.0f;
            elapsed_ = 0.0f;
            // Later passes skip this, since capturing again after a pass would make the loop start
            // from its own end value.
            if (!begun_) beginFirstPass();
        }
        const float left = time_ - elapsed_;
        if (seconds + kEpsilon < left) {
            elapsed_ += seconds;
            applyAt(elapsed_ / time_);
            return true;
        }
        seconds = std::max(seconds - left, 0.0f);
        apply(backwards_ ? from_ : to_);  // each pass ends exactly on its value
        if (loop_ == Loop::None) {
            finished_ = true;
            break;
        }
        // The flip comes after the end value is written, because that write depends on the
        // direction of the pass just ended.
        if (loop_ == Loop::PingPong) backwards_ = !backwards_;
        waiting_ = true;
        elapsed_ = 0.0f;
        // A zero-length loop repeats once per step, not forever.
        if (seconds <= kEpsilon || time_ + delay_ <= kEpsilon) return true;
    }
    return false;
}

}  // namespace sdk
