#pragma once
// A 2D affine map (linear part and offset): how a widget's own frame lands in canvas units or
// window pixels after the transforms of its ancestors.
#include <cmath>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct UiAffine {
    glm::mat2 linear{1.0f};  // rotation, scale and axis flips
    glm::vec2 offset{0.0f};  // where the origin goes

    glm::vec2 apply(glm::vec2 p) const { return linear * p + offset; }  // maps a point
    UiAffine then(const UiAffine& inner) const {                        // this after inner
        return {linear * inner.linear, linear * inner.offset + offset};
    }
    std::optional<UiAffine> inverse() const {  // none for a widget scaled to nothing
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const glm::mat2 inv = glm::inverse(linear);
        return UiAffine{inv, -(inv * offset)};
    }
};

}  // namespace engine
