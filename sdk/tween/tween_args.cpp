/*
 * Keeps named arguments in a small list searched linearly, with set(), find() and the tween's own
 * reader all matching names through sameName().
 */
#include "sdk/tween/tween_args.hpp"

#include <algorithm>
#include <cctype>

namespace sdk {

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string, Value>> entries) {
    // Going through set() means a repeated name keeps its first place and spelling but takes the
    // last value.
    for (const auto& [name, value] : entries) set(name, value);
}

TweenArgs& TweenArgs::set(std::string name, Value value) {
    for (Entry& e : entries_)
        if (sameName(e.name, name)) {
            e.value = std::move(value);
            return *this;
        }
    entries_.push_back({std::move(name), std::move(value)});
    return *this;
}

const TweenArgs::Value* TweenArgs::find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (sameName(e.name, name)) return &e.value;
    return nullptr;
}

// Names of different length are unequal. The casts matter because tolower() is undefined for
// negative char values.
bool TweenArgs::sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace sdk
