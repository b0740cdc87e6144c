#include "game/services/pyrel_notifications.hpp"

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"
#include "sdk/messaging/messaging.hpp"

namespace game {

void PyrelNotifications::start() {
    sdk::Messaging* messaging = sdk::Messaging::instance();
    if (!messaging) {
        engine::log::warning("Pyrel Messaging Instance Not Found !");
        return;
    }
    service_ = messaging;
    tokenListener_ = messaging->addTokenListener(&PyrelNotifications::OnTokenReceived);
    messageListener_ = messaging->addMessageListener(&PyrelNotifications::OnMessageReceived);
    // Registering is what brings the token; messages wait in the inbox until then.
    if (!messaging->started()) messaging->start();
}

void PyrelNotifications::onDestroy() {
    // The app unplugs its service only after every object has gone; a service that is no longer
    // plugged in is not touched.
    if (!service_ || sdk::Messaging::instance() != service_) return;
    service_->removeTokenListener(tokenListener_);
    service_->removeMessageListener(messageListener_);
    service_ = nullptr;
}

void PyrelNotifications::OnTokenReceived(const std::string& /*token*/) {
    // The token identifies the device; it stays out of the log.
    engine::log::info("Received Registration Token: ");
}

void PyrelNotifications::OnMessageReceived(const sdk::Message& message) {
    engine::log::info("Received a new message from: " + engine::escapeForLog(message.from));
}

}  // namespace game
