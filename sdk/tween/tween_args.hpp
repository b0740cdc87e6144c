#pragma once
// A table of named tween arguments: "x", "y", "z", "time", "delay", "easetype", "looptype",
// "islocal", "ignoretimescale", "rotation". Names ignore case ("easeType" is "easetype").
#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/tween/ease.hpp"

namespace sdk {

class TweenArgs {
public:
    // One argument value; any number is kept as a float.
    struct Value {
        Value(float v) : data(v) {}
        Value(double v) : data(static_cast<float>(v)) {}
        Value(int v) : data(static_cast<float>(v)) {}
        Value(bool v) : data(v) {}
        Value(const char* v) : data(std::string(v)) {}
        Value(std::string v) : data(std::move(v)) {}
        Value(glm::vec3 v) : data(v) {}
        Value(Ease v) : data(v) {}

        std::variant<float, bool, std::string, glm::vec3, Ease> data;  // what was passed
    };
    struct Entry {
        std::string name;  // as given, for messages
        Value value;       // as given
    };

    TweenArgs() = default;
    TweenArgs(
        std::initializer_list<std::pair<std::string, Value>> entries);  // name/value pairs in order

    TweenArgs& set(std::string name, Value value);   // adds, or replaces one of the same name
    const Value* find(std::string_view name) const;  // null when absent
    const std::vector<Entry>& entries() const { return entries_; }  // in the order given

    static bool sameName(std::string_view a, std::string_view b);  // names compare ignoring case

private:
    std::vector<Entry> entries_;
};

}  // namespace sdk
