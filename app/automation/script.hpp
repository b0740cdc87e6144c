#pragma once
// An automation script: a JSON list of steps run one after another.
//
//   [ { "frames": 60 }, { "seconds": 1.5 }, { "tap": [270, 480] }, { "tap": true },
//     { "press": [270, 480] }, { "release": true }, { "click": "Canvas/Pause" },
//     { "clickIfActive": "AdService/AdCanvas/FullScreen/CloseButton" },
//     { "type": "Canvas/Profile/NameInput", "text": "ANNA" }, { "back": true },
//     { "waitScene": "MyMainMenu", "timeout": 10 }, { "bot": "perfect" }, { "bot": "off" },
//     { "dump": "after-finish" } ]
//
// A step's duration (frames, seconds, a wait's timeout) is at most an hour of game time: a
// longer one is a script error, not a run that never ends.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace app {

inline constexpr double kLongestStepSeconds = 3600.0;  // an hour
inline constexpr int kFramesPerSecond = 60;            // of a headless run

struct Step {
    enum class Kind {
        Frames,
        Seconds,
        Tap,
        Press,
        Release,
        Click,
        ClickIfActive,
        Type,
        Back,
        WaitScene,
        Bot,
        Dump
    };
    Kind kind = Kind::Frames;
    int frames = 0;                  // Frames
    double seconds = 0.0;            // Seconds; WaitScene's timeout
    std::optional<glm::vec2> point;  // Tap, Press: window pixels (none: where the pointer is)
    std::string
        path;  // Click(IfActive), Type: object path; WaitScene: scene; Bot: mode; Dump: label
    std::string text;  // Type
    int line = 0;      // index in the script, for errors
};

tl::expected<std::vector<Step>, std::string> loadScript(const std::string& file);
tl::expected<std::vector<Step>, std::string> parseScript(const std::string& text,
                                                         const std::string& file);

}  // namespace app
