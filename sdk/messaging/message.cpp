/*
 * Parses message text into a Message, reporting bad input as an error string.
 */
#include "sdk/messaging/message.hpp"

namespace sdk {
namespace {

// A missing field and one of another type, such as a number, both give an empty string.
std::string stringField(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

tl::expected<Message, std::string> Message::parse(std::string_view text) {
    // The false turns exceptions off, so bad input comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return tl::unexpected(std::string("not valid JSON"));
    if (!root.is_object()) return tl::unexpected(std::string("not a JSON object"));
    Message message;
    message.from = stringField(root, "from");
    message.title = stringField(root, "title");
    message.body = stringField(root, "body");
    // Otherwise data keeps its default, an empty object.
    if (const auto data = root.find("data"); data != root.end() && data->is_object())
        message.data = std::move(*data);
    return message;
}

}  // namespace sdk
