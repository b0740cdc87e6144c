#include "app/automation/script.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::ordered_json;  // a step names its kind first

std::string where(const std::string& file, size_t index) { return file + ": step " + std::to_string(index) + ": "; }

tl::expected<std::optional<glm::vec2>, std::string> readPoint(const Json& value) {
    if (value.is_boolean()) return std::optional<glm::vec2>{};
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        return std::optional<glm::vec2>(glm::vec2(value[0].get<float>(), value[1].get<float>()));
    return tl::unexpected(std::string("expected true or [x, y] in window pixels"));
}

}  // namespace

tl::expected<std::vector<Step>, std::string> loadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return tl::unexpected("cannot read script '" + file + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), file);
}

tl::expected<std::vector<Step>, std::string> parseScript(const std::string& text, const std::string& file) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return tl::unexpected(file + ": not valid JSON");
    if (!json.is_array()) return tl::unexpected(file + ": a script is a list of steps");
    std::vector<Step> steps;
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& s = json[i];
        Step step;
        step.line = static_cast<int>(i);
        auto fail = [&](const std::string& why) { return tl::unexpected(where(file, i) + why); };
        if (!s.is_object() || s.empty()) return fail("expected an object such as { \"frames\": 60 }");
        const std::string kind = s.begin().key();
        const Json& value = s.begin().value();
        if (kind == "frames") {
            if (!value.is_number_integer() || value.get<int>() < 0) return fail("frames takes a count");
            step.kind = Step::Kind::Frames;
            step.frames = value.get<int>();
        } else if (kind == "seconds") {
            if (!value.is_number() || value.get<double>() < 0) return fail("seconds takes a duration");
            step.kind = Step::Kind::Seconds;
            step.seconds = value.get<double>();
        } else if (kind == "tap" || kind == "press") {
            auto point = readPoint(value);
            if (!point) return fail(kind + ": " + point.error());
            step.kind = kind == "tap" ? Step::Kind::Tap : Step::Kind::Press;
            step.point = *point;
        } else if (kind == "release" || kind == "back") {
            step.kind = kind == "release" ? Step::Kind::Release : Step::Kind::Back;
        } else if (kind == "click" || kind == "dump" || kind == "bot") {
            if (!value.is_string()) return fail(kind + " takes a text");
            step.kind = kind == "click" ? Step::Kind::Click : kind == "dump" ? Step::Kind::Dump : Step::Kind::Bot;
            step.path = value.get<std::string>();
            if (step.kind == Step::Kind::Bot && step.path != "off" && step.path != "perfect" && step.path != "good" &&
                step.path != "bad" && step.path != "random")
                return fail("bot takes perfect, good, bad, random or off");
        } else if (kind == "type") {
            if (!value.is_string() || !s.contains("text") || !s["text"].is_string())
                return fail("type takes an object path and a \"text\"");
            step.kind = Step::Kind::Type;
            step.path = value.get<std::string>();
            step.text = s["text"].get<std::string>();
        } else if (kind == "waitScene") {
            if (!value.is_string()) return fail("waitScene takes a scene name");
            step.kind = Step::Kind::WaitScene;
            step.path = value.get<std::string>();
            step.seconds = 10.0;
            if (s.contains("timeout")) {
                if (!s["timeout"].is_number()) return fail("timeout takes seconds");
                step.seconds = s["timeout"].get<double>();
            }
        } else {
            return fail("unknown step '" + kind + "'");
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace app
