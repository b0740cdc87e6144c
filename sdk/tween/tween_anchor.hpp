#pragma once
// Rides on every object that has tweens, so that the tweens end when the object is freed
// (the engine frees objects at the end of the frame and on scene switches, silently).
#include "engine/core/component.hpp"

namespace sdk {

class Tweens;

class TweenAnchor : public engine::Component {
public:
    explicit TweenAnchor(Tweens& tweens) : tweens_(&tweens) {}
    ~TweenAnchor() override;  // the object is going: its tweens go with it

    Tweens* tweens() const { return tweens_; }  // the system it reports to, null once that went
    void release() { tweens_ = nullptr; }       // the system went first

private:
    Tweens* tweens_;
};

}  // namespace sdk
