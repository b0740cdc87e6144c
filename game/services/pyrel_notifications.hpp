#pragma once
// The game's hook into push messaging: it registers with the messaging service when it starts
// (starting the service on the first registration) and logs the token and messages it receives.
// It does nothing else with them.
#include <string>

#include "engine/core/component.hpp"

namespace sdk {
class Messaging;
struct Message;
}  // namespace sdk

namespace game {

class PyrelNotifications : public engine::Component {
public:
    // --- lifecycle ---
    void start() override;      // subscribes to the token and message events
    void onDestroy() override;  // lets go of them, so a scene entered again logs each event once

    // --- events ---
    static void OnTokenReceived(const std::string& token);       // logs that a token came
    static void OnMessageReceived(const sdk::Message& message);  // logs the sender

private:
    sdk::Messaging* service_ = nullptr;  // the service subscribed to
    int tokenListener_ = 0;
    int messageListener_ = 0;
};

}  // namespace game
