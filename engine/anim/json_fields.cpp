/*
 * Reads typed members of one JSON object and throws a LoadFailure at the first problem. The
 * constructor checks the object's shape and keys, then the getters fetch a member through
 * required(), check its type and convert it. The optional getters ask has() first, so absence is
 * accepted but a wrong type still throws. Values are referenced, not copied, so the parsed
 * document must outlive both the reader and the references it returns.
 */
#include "engine/anim/json_fields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

// `known` is used only here and not stored, since the array behind an initializer_list can end
// with the calling expression. The loop finds surplus keys; a missing one shows up when its getter
// runs.
JsonFields::JsonFields(const json& value, std::string place,
                       std::initializer_list<std::string_view> known)
    : value_(value), place_(std::move(place)) {
    if (!value_.is_object())
        throw LoadFailure{(place_.empty() ? std::string("top level") : place_) +
                          ": expected an object, found " + value_.type_name()};
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            fail(it.key(), "unknown field");
}

// With place "state 0 ('Run')" and key "speed" the text becomes "state 0 ('Run'): field 'speed':
// must not be negative". An empty place, the top level, drops the prefix.
void JsonFields::fail(std::string_view key, std::string_view reason) const {
    std::string message = place_.empty() ? std::string() : place_ + ": ";
    message += "field '" + std::string(key) + "': " + std::string(reason);
    throw LoadFailure{std::move(message)};
}

bool JsonFields::has(std::string_view key) const {
    auto it = value_.find(key);
    return it != value_.end() && !it->is_null();
}

// Null counts as missing, in agreement with has().
const json& JsonFields::required(std::string_view key) const {
    auto it = value_.find(key);
    if (it == value_.end() || it->is_null()) fail(key, "missing");
    return *it;
}

float JsonFields::number(std::string_view key) const {
    const json& v = required(key);
    if (!v.is_number()) fail(key, std::string("expected a number, found ") + v.type_name());
    // A number can be valid JSON yet too large for a float: 1e39 turns into infinity and is
    // refused here.
    const float f = v.get<float>();
    if (!std::isfinite(f)) fail(key, "number out of range");
    return f;
}

// Only absence or null selects the fallback; a string such as "1" still throws.
float JsonFields::number(std::string_view key, float fallback) const {
    return has(key) ? number(key) : fallback;
}

std::optional<float> JsonFields::optionalNumber(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return number(key);
}

std::optional<int> JsonFields::optionalInt(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const json& v = required(key);
    // Tests how the number is written, so 3.0 is refused although its value is whole.
    if (!v.is_number_integer())
        fail(key, std::string("expected an integer, found ") + v.type_name());
    // Read wide first so the range can be checked before narrowing: 3000000000 fits here but
    // exceeds the int maximum of 2147483647.
    const auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        fail(key, "integer out of range");
    return static_cast<int>(i);
}

bool JsonFields::boolean(std::string_view key, bool fallback) const {
    if (!has(key)) return fallback;
    const json& v = required(key);
    if (!v.is_boolean()) fail(key, std::string("expected true or false, found ") + v.type_name());
    return v.get<bool>();
}

std::string JsonFields::text(std::string_view key) const {
    const json& v = required(key);
    if (!v.is_string()) fail(key, std::string("expected a string, found ") + v.type_name());
    auto s = v.get<std::string>();
    // Reported apart from "missing", so the message tells which of the two happened.
    if (s.empty()) fail(key, "empty");
    return s;
}

glm::vec3 JsonFields::vec3(std::string_view key) const {
    const json& v = required(key);
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
        fail(key, "expected [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

const json& JsonFields::array(std::string_view key) const {
    const json& v = required(key);
    if (!v.is_array()) fail(key, std::string("expected an array, found ") + v.type_name());
    return v;
}

const json& JsonFields::optionalArray(std::string_view key) const {
    // Static because a reference to it is returned and must stay valid after the call.
    static const json kEmpty = json::array();
    return has(key) ? array(key) : kEmpty;
}

const json& JsonFields::object(std::string_view key) const {
    const json& v = required(key);
    if (!v.is_object()) fail(key, std::string("expected an object, found ") + v.type_name());
    return v;
}

json parseJsonText(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; keep line and column.
        std::string what = e.what();
        // The tag is cut only when the text starts with it and its end is found; close + 2 takes
        // the bracket and the space after it.
        if (auto close = what.find("] ");
            what.starts_with("[json.exception") && close != std::string::npos)
            what.erase(0, close + 2);
        throw LoadFailure{"bad JSON: " + what};
    }
}

}  // namespace engine
