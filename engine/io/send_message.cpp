/*
 * Returns false for any input, reading none of its arguments.
 */
#include "engine/io/send_message.hpp"

namespace engine {

bool sendMessage(GameObject&, std::string_view, std::optional<int>) { return false; }

}  // namespace engine
