#pragma once
// Runs an automation script against the running game and writes the report of its snapshots.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/script.hpp"
#include "app/automation/snapshot.hpp"
#include "app/autoplay.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"

namespace game {
class BaseBehaviour;
}

namespace app {

class AutomationDriver {
public:
    struct Hooks {
        std::function<bool()> runFrame;  // one whole frame; false once the window closed
        // Where a finger would touch an object's widget, through the same hit test (none: no
        // widget).
        std::function<std::optional<glm::vec2>(engine::GameObject&)> screenPointOf;
        // Puts text into an input field as typing would; false when the object has none.
        std::function<bool(engine::GameObject&, const std::string&)> typeInto;
    };

    AutomationDriver(Runtime& runtime, Autoplay& autoplay, Hooks hooks);

    // Runs every step, then writes the report (also after a failing step). Returns the exit code.
    int run(const std::vector<Step>& steps, const std::optional<std::string>& reportPath);
    void observe();  // after every frame: counts deaths
    const Report& report() const { return report_; }

private:
    bool frame();
    bool frames(int count);
    std::optional<std::string> perform(const Step& step);
    std::optional<std::string> click(const std::string& path);  // through the hit test, as a finger
    void dump(const std::string& label);
    bool writeReport(const std::optional<std::string>& path);

    Runtime& runtime_;
    Autoplay& autoplay_;
    Hooks hooks_;
    engine::LogCapture log_;
    size_t logSeen_ = 0;
    int64_t lastEventId_ = 0;
    std::vector<game::BaseBehaviour*> runners_;  // as of runnersVersion_ of the live components
    uint64_t runnersVersion_ = 0;
    bool runnersFound_ = false;
    std::map<engine::GameObject*, bool> wasActive_;
    std::map<engine::GameObject*, int> deaths_;
    Report report_ = Report::array();
};

}  // namespace app
