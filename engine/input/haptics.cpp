/*
 * Passes pulses to one process-wide callback set at run time; without one, or for non-positive
 * lengths, nothing happens.
 */
#include "engine/input/haptics.hpp"

#include <utility>

namespace engine::haptics {
namespace {

Backend& backend() {
    static Backend b;
    return b;
}

}  // namespace

void setBackend(Backend b) { backend() = std::move(b); }

void pulse(int milliseconds) {
    if (milliseconds > 0 && backend()) backend()(milliseconds);
}

}  // namespace engine::haptics
