#pragma once
// The one entry point of the game's analytics reports; it hands each report on unchanged.
#include <string>

class LogEvents {
public:
    static LogEvents& Instance();  // the single LogEvents, made on first use; it holds no state

    // Reports one step of the player's way: event SceneName with parameter Identifier = value.
    void Event(const std::string& SceneName, const std::string& Identifier,
               const std::string& value);
};
