#include "fuzz/entry_points.hpp"
#include "game/services/pyrel_notifications.hpp"
#include "sdk/messaging/message.hpp"

namespace fuzz {

// The input as a message file's text, handed to the game's message handler when it parses.
void inboxMessage(std::string_view input) {
    if (auto message = sdk::Message::parse(input))
        game::PyrelNotifications::OnMessageReceived(*message);
}

}  // namespace fuzz
