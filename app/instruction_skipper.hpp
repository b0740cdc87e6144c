#pragma once
// For the bot: presses the instruction panel's go button as soon as the panel shows.
#include "engine/core/component.hpp"

namespace app {

class InstructionSkipper : public engine::Component {
public:
    void update() override;
};

}  // namespace app
