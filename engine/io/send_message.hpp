#pragma once
// Calls an operation by name on every component of an object that registered one with that name.
#include <optional>
#include <string_view>

namespace engine {

class GameObject;

// Returns whether any component took the call. An int argument is passed to operations that take
// one; operations without an argument ignore it.
bool sendMessage(GameObject& target, std::string_view operation, std::optional<int> argument = {});

}  // namespace engine
