#pragma once
// The tween system: starts move, rotate and scale tweens on objects and steps them at the start
// of every frame, in game time or, when asked, in real time. Inactive objects wait; destroyed
// ones lose their tweens. A new tween replaces the one of the same type on that object.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "sdk/tween/tween.hpp"
#include "sdk/tween/tween_args.hpp"

namespace sdk {

class TweenAnchor;

class Tweens : public engine::FrameSystem {
public:
    explicit Tweens(engine::World& world);  // joins the world's frame
    ~Tweens() override;                     // leaves it (before the world goes); tweens end
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens* current();  // the most recently made system still alive, or null

    // --- starting ---
    TweenId moveTo(engine::GameObject& object, const TweenArgs& args);    // position; "islocal"
    TweenId rotateTo(engine::GameObject& object, const TweenArgs& args);  // Euler degrees
    TweenId scaleTo(engine::GameObject& object, const TweenArgs& args);   // local scale

    // --- finding ---
    Tween* get(TweenId id) const;                                                // null once ended
    std::vector<Tween*> tweensOf(const engine::GameObject& object) const;        // in start order
    Tween* find(const engine::GameObject& object, std::string_view type) const;  // "move"…
    int count() const { return static_cast<int>(tweens_.size()); }               // tweens running

    // --- ending ---
    bool remove(TweenId id);                          // false when it had already ended
    int removeAll(const engine::GameObject& object);  // how many ended

    void beginFrame() override;  // steps every tween by this frame's time

private:
    friend class TweenAnchor;
    TweenId start(Tween::Kind kind, engine::GameObject& object, const TweenArgs& args);
    void anchorGone(TweenAnchor& anchor, const engine::GameObject* object);

    engine::World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<TweenAnchor*> anchors_;
    TweenId nextId_ = 1;
};

}  // namespace sdk
