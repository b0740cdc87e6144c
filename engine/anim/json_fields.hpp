#pragma once
// Checked reads of the members of one JSON object, for the animation loaders. A bad member
// throws LoadFailure naming the place and the field; the loaders catch it and return it as
// their one error, so nothing escapes them.
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LoadFailure {
    std::string message;  // "place: field 'x': reason", without the file name
};

class JsonFields {
public:
    // Refuses a non-object and members outside `known`, so a misspelt key is caught.
    JsonFields(const nlohmann::json& value, std::string place,
               std::initializer_list<std::string_view> known);

    bool has(std::string_view key) const;                      // present and not null
    float number(std::string_view key) const;                  // required number
    float number(std::string_view key, float fallback) const;  // number, or fallback if absent
    std::optional<float> optionalNumber(std::string_view key) const;  // none if absent or null
    std::optional<int> optionalInt(std::string_view key) const;  // integer, or none if absent/null
    bool boolean(std::string_view key, bool fallback) const;     // bool, or fallback if absent
    std::string text(std::string_view key) const;                // required non-empty string
    glm::vec3 vec3(std::string_view key) const;                  // required [x, y, z]
    const nlohmann::json& array(std::string_view key) const;     // required array
    const nlohmann::json& optionalArray(std::string_view key) const;  // array, or an empty one
    const nlohmann::json& object(std::string_view key) const;         // required object

    [[noreturn]] void fail(std::string_view key,
                           std::string_view reason) const;  // throws LoadFailure
    const std::string& place() const { return place_; }
    void setPlace(std::string place) { place_ = std::move(place); }  // once a name is known

private:
    const nlohmann::json& required(std::string_view key) const;

    const nlohmann::json& value_;
    std::string place_;
};

// Parses a whole file; a syntax error throws LoadFailure with nlohmann's line and column.
nlohmann::json parseJsonText(std::string_view text);

}  // namespace engine
