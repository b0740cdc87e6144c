/*
 * Ends an object's tweens when its anchor is destroyed, unless the tween system went first.
 */
#include "sdk/tween/tween_anchor.hpp"

#include "sdk/tween/tweens.hpp"

namespace sdk {

TweenAnchor::~TweenAnchor() {
    if (tweens_) tweens_->anchorGone(*this, &gameObject());
}

}  // namespace sdk
