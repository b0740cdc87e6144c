#pragma once
// An automation script: a JSON list of steps run one after another.
//
//   [ { "frames": 60 }, { "seconds": 1.5 }, { "tap": [270, 480] }, { "tap": true },
//     { "press": [270, 480] }, { "release": true }, { "click": "Canvas/Pause" },
//     { "type": "Canvas/Profile/NameInput", "text": "ANNA" }, { "back": true },
//     { "waitScene": "MyMainMenu", "timeout": 10 }, { "bot": "perfect" }, { "bot": "off" },
//     { "dump": "after-finish" } ]
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <tl/expected.hpp>

namespace app {

struct Step {
    enum class Kind { Frames, Seconds, Tap, Press, Release, Click, Type, Back, WaitScene, Bot, Dump };
    Kind kind = Kind::Frames;
    int frames = 0;                     // Frames
    double seconds = 0.0;               // Seconds; WaitScene's timeout
    std::optional<glm::vec2> point;     // Tap, Press: window pixels (none: where the pointer is)
    std::string path;                   // Click, Type: object path; WaitScene: scene; Bot: mode; Dump: label
    std::string text;                   // Type
    int line = 0;                       // index in the script, for errors
};

tl::expected<std::vector<Step>, std::string> loadScript(const std::string& file);
tl::expected<std::vector<Step>, std::string> parseScript(const std::string& text, const std::string& file);

}  // namespace app
