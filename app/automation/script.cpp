/*
 * Turns the JSON text of an automation script into a list of checked Step values for the driver to
 * play. loadScript() reads the file and hands its text to parseScript(), which takes each step's
 * kind from its first key and then checks the value that kind needs. The first bad step ends
 * parsing with an error naming the file and the step, so a caller gets the whole list or none of
 * it.
 */
#include "app/automation/script.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {
namespace {

using Json = nlohmann::ordered_json;  // a step names its kind first

// The index counts from 0, so the second step of run.json is reported as "run.json: step 1: ".
std::string where(const std::string& file, size_t index) {
    return file + ": step " + std::to_string(index) + ": ";
}

tl::expected<std::optional<glm::vec2>, std::string> readPoint(const Json& value) {
    // Success without a point, which is distinct from the error below: the driver then presses
    // without giving a position.
    if (value.is_boolean()) return std::optional<glm::vec2>{};
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        return std::optional<glm::vec2>(glm::vec2(value[0].get<float>(), value[1].get<float>()));
    return tl::unexpected(std::string("expected true or [x, y] in window pixels"));
}

// A duration in seconds a run can wait out: finite, not negative, at most an hour.
tl::expected<double, std::string> readSeconds(const Json& value, const std::string& what) {
    if (!value.is_number()) return tl::unexpected(what + " takes a duration in seconds");
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds < 0)
        return tl::unexpected(what + " takes a duration in seconds of 0 or more");
    // The limit itself is allowed: 3600 passes, while 3600.5 is refused.
    if (seconds > kLongestStepSeconds)
        return tl::unexpected(what + " " + value.dump() + " is longer than an hour (" +
                              std::to_string(static_cast<int>(kLongestStepSeconds)) + " s)");
    return seconds;
}

}  // namespace

tl::expected<std::vector<Step>, std::string> loadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return tl::unexpected("cannot read script '" + file + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), file);
}

tl::expected<std::vector<Step>, std::string> parseScript(const std::string& text,
                                                         const std::string& file) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which has to be
    // tested before anything else is asked of it.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return tl::unexpected(file + ": not valid JSON");
    if (!json.is_array()) return tl::unexpected(file + ": a script is a list of steps");
    std::vector<Step> steps;
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& s = json[i];
        Step step;
        step.line = static_cast<int>(i);
        auto fail = [&](const std::string& why) { return tl::unexpected(where(file, i) + why); };
        if (!s.is_object() || s.empty())
            return fail("expected an object such as { \"frames\": 60 }");
        // Key order matters here: { "text": "ANNA", "type": "Canvas/Name" } is read as a step of
        // kind "text" and refused as unknown.
        const std::string kind = s.begin().key();
        const Json& value = s.begin().value();
        if (kind == "frames") {
            // 3600 s at 60 frames per second gives 216000 frames.
            constexpr auto kMost = static_cast<long long>(kLongestStepSeconds) * kFramesPerSecond;
            // JSON reads a whole number of 0 or more as unsigned.
            if (!value.is_number_unsigned()) return fail("frames takes a count");
            // Compared at full width before the value is narrowed to int below, so a huge count is
            // refused instead of wrapping into a small one.
            if (value.get<unsigned long long>() > static_cast<unsigned long long>(kMost))
                return fail("frames " + value.dump() + " is longer than an hour (" +
                            std::to_string(kMost) + " frames)");
            step.kind = Step::Kind::Frames;
            step.frames = value.get<int>();
        } else if (kind == "seconds") {
            auto seconds = readSeconds(value, "seconds");
            if (!seconds) return fail(seconds.error());
            step.kind = Step::Kind::Seconds;
            step.seconds = *seconds;
        } else if (kind == "tap" || kind == "press") {
            auto point = readPoint(value);
            if (!point) return fail(kind + ": " + point.error());
            step.kind = kind == "tap" ? Step::Kind::Tap : Step::Kind::Press;
            step.point = *point;
        } else if (kind == "release" || kind == "back") {
            // Only the key counts for these two; their value is not read.
            step.kind = kind == "release" ? Step::Kind::Release : Step::Kind::Back;
        } else if (kind == "click" || kind == "clickIfActive" || kind == "dump" || kind == "bot") {
            if (!value.is_string()) return fail(kind + " takes a text");
            step.kind = kind == "click"           ? Step::Kind::Click
                        : kind == "clickIfActive" ? Step::Kind::ClickIfActive
                        : kind == "dump"          ? Step::Kind::Dump
                                                  : Step::Kind::Bot;
            step.path = value.get<std::string>();
            // Checked while loading, so a misspelt mode stops the script before its first step
            // rather than in the middle of a run.
            if (step.kind == Step::Kind::Bot && step.path != "off" && step.path != "perfect" &&
                step.path != "good" && step.path != "bad" && step.path != "random")
                return fail("bot takes perfect, good, bad, random or off");
        } else if (kind == "type") {
            // The contains() test must come first: s is const, and indexing a const object with a
            // key it lacks is undefined in this JSON library.
            if (!value.is_string() || !s.contains("text") || !s["text"].is_string())
                return fail("type takes an object path and a \"text\"");
            step.kind = Step::Kind::Type;
            step.path = value.get<std::string>();
            step.text = s["text"].get<std::string>();
        } else if (kind == "waitScene") {
            if (!value.is_string()) return fail("waitScene takes a scene name");
            step.kind = Step::Kind::WaitScene;
            step.path = value.get<std::string>();
            // The wait lasts 10 seconds unless the step brings its own timeout, which obeys the
            // same limits as a "seconds" step.
            step.seconds = 10.0;
            if (s.contains("timeout")) {
                auto timeout = readSeconds(s["timeout"], "timeout");
                if (!timeout) return fail(timeout.error());
                step.seconds = *timeout;
            }
        } else {
            return fail("unknown step '" + kind + "'");
        }
        // Reached only by a step that passed its checks, since each failure above returns.
        steps.push_back(step);
    }
    // An empty script is valid and yields an empty list.
    return steps;
}

}  // namespace app
