#pragma once
// The game's wrapper of the analytics SDK. As a component (kept in the first scene) it runs the
// SDK's dependency check and then switches collection on; Event works without any instance.
#include <string>

#include "engine/core/component.hpp"

namespace sdk {
struct DependencyStatus;
}

class PyrelAnalytics : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;  // starts the dependency check

    // --- operations ---
    // Sets the user property Identifier to value, then logs event SceneName with the one
    // parameter Identifier = value.
    static void Event(const std::string& SceneName, const std::string& Identifier,
                      const std::string& value);

private:
    // Static: the check may finish after this component is gone, and touches no game state.
    static void OnDependenciesChecked(const sdk::DependencyStatus& status);
};
