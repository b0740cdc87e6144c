#pragma once
// Layer masks for ray casts: bit n stands for objects on layer n (0 to 31).
#include <cstdint>

namespace engine {

struct LayerMask {
    static constexpr uint32_t kEverything = 0xffffffffu;  // every layer
    static constexpr uint32_t kNothing = 0u;              // no layer

    // The mask of the given layers, e.g. LayerMask::of(kGround, kWater).
    template <class... Layers>
    static constexpr uint32_t of(Layers... layers) {
        return (0u | ... | (1u << (static_cast<unsigned>(layers) & 31u)));
    }
    // Whether the mask holds the layer.
    static constexpr bool contains(uint32_t mask, int layer) {
        return (mask & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
    }
};

}  // namespace engine
