#pragma once
// The audio part of the frame: holds or releases every voice on the world's global audio pause,
// lets the clocks of the voices run, ends finished ones and passes volume and mute changes on.
#include "engine/core/world.hpp"

namespace engine {

class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}

    void beginFrame() override;  // the frame's real time passes for unpaused voices
    void render() override;      // changes made by this frame's hooks reach the backend

private:
    World& world_;
};

}  // namespace engine
