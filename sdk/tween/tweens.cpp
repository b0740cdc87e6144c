/*
 * Owns the running tweens and ties their lives to the frame and to their objects. start() adds a
 * tween, and beginFrame() steps the list and erases those that finish. A tween holds only a plain
 * pointer to its object, so an anchor component on that object reports its destruction through
 * anchorGone().
 */
#include "sdk/tween/tweens.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "sdk/tween/tween_anchor.hpp"

namespace sdk {
namespace {
std::vector<Tweens*> gLive;  // in the order made
}

Tweens::Tweens(engine::World& world) : world_(world) {
    world_.addSystem(this);
    gLive.push_back(this);
}

Tweens::~Tweens() {
    world_.removeSystem(this);
    // Anchors live on their objects and can outlast this system; without the release their
    // destructors would call into it after its end.
    for (TweenAnchor* a : anchors_) a->release();
    // Erased by value, as systems may go in any order; current() then falls back to the newest one
    // left.
    std::erase(gLive, this);
}

Tweens* Tweens::current() { return gLive.empty() ? nullptr : gLive.back(); }

TweenId Tweens::moveTo(engine::GameObject& object, const TweenArgs& args) {
    return start(Tween::Kind::Move, object, args);
}

TweenId Tweens::rotateTo(engine::GameObject& object, const TweenArgs& args) {
    return start(Tween::Kind::Rotate, object, args);
}

TweenId Tweens::scaleTo(engine::GameObject& object, const TweenArgs& args) {
    return start(Tween::Kind::Scale, object, args);
}

TweenId Tweens::start(Tween::Kind kind, engine::GameObject& object, const TweenArgs& args) {
    if (object.isDestroyed()) return 0;
    // Only the same kind is replaced, so a move and a scale can run on one object together.
    std::erase_if(tweens_,
                  [&](const auto& t) { return &t->target() == &object && t->kind() == kind; });
    // One anchor per system serves all of an object's tweens; an anchor that reports to another
    // system does not count.
    const auto anchors = object.getComponents<TweenAnchor>();
    if (std::none_of(anchors.begin(), anchors.end(), [&](auto* a) { return a->tweens() == this; }))
        anchors_.push_back(&object.addComponent<TweenAnchor>(*this));
    tweens_.push_back(std::make_unique<Tween>(nextId_, kind, object, args));
    return nextId_++;
}

Tween* Tweens::get(TweenId id) const {
    for (const auto& t : tweens_)
        if (t->id() == id) return t.get();
    return nullptr;
}

std::vector<Tween*> Tweens::tweensOf(const engine::GameObject& object) const {
    std::vector<Tween*> out;
    for (const auto& t : tweens_)
        if (&t->target() == &object) out.push_back(t.get());
    return out;
}

Tween* Tweens::find(const engine::GameObject& object, std::string_view type) const {
    for (const auto& t : tweens_)
        if (&t->target() == &object && type == t->type()) return t.get();
    return nullptr;
}

bool Tweens::remove(TweenId id) {
    return std::erase_if(tweens_, [&](const auto& t) { return t->id() == id; }) != 0;
}

int Tweens::removeAll(const engine::GameObject& object) {
    return static_cast<int>(
        std::erase_if(tweens_, [&](const auto& t) { return &t->target() == &object; }));
}

void Tweens::beginFrame() {
    const engine::Time& time = world_.time();
    // Returning true erases the tween. A destroyed object is checked first, while an inactive one
    // keeps its tween unstepped, so its delay and pass both stand still.
    std::erase_if(tweens_, [&](const auto& t) {
        engine::GameObject& object = t->target();
        if (object.isDestroyed()) return true;
        if (!object.activeInHierarchy()) return false;
        return !t->step(t->ignoresTimeScale() ? time.unscaledDeltaTime : time.deltaTime);
    });
}

// The object is being torn down at this point, so its address is only compared, never followed.
void Tweens::anchorGone(TweenAnchor& anchor, const engine::GameObject* object) {
    std::erase(anchors_, &anchor);
    std::erase_if(tweens_, [&](const auto& t) { return &t->target() == object; });
}

}  // namespace sdk
