#pragma once
// One push message, as dropped into the inbox as a JSON object.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace sdk {

struct Message {
    std::string from;                                // sender id; may hold any characters
    std::string title;                               // notification title; may be empty
    std::string body;                                // notification text; may be empty
    nlohmann::json data = nlohmann::json::object();  // extra key-value payload

    // Reads a message file's text: a JSON object whose absent or mistyped fields stay empty;
    // anything else is the error.
    static tl::expected<Message, std::string> parse(std::string_view text);
};

}  // namespace sdk
