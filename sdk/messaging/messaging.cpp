/*
 * Delivers a registration token and JSON message files to listeners. start() prepares the inbox,
 * token and folder watch; until then beginFrame() and pollInbox() do nothing. Each frame raises a
 * pending token event first, then lists the inbox if the watch reports a change and passes the
 * files to deliverFile() in sorted order. Files that could not be handled stay in warned_ and are
 * skipped until the next start().
 */
#include "sdk/messaging/messaging.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/messaging/registration_token.hpp"

namespace sdk {
namespace fs = std::filesystem;
namespace {

// Not owned: setInstance() only stores the pointer and deletes nothing.
Messaging* gInstance = nullptr;

}  // namespace

Messaging* Messaging::instance() { return gInstance; }

void Messaging::setInstance(Messaging* service) { gInstance = service; }

void Messaging::start() {
    const fs::path folder = engine::DataFolder::path();
    inbox_ = folder / kInboxFolder;
    std::error_code ec;
    fs::create_directories(inbox_, ec);
    if (ec)
        engine::log::warning("Messaging: cannot create " + inbox_.string() + ": " + ec.message());
    // Without a token the service still starts and delivers messages; only the token event is left
    // out.
    auto token = RegistrationToken::loadOrCreate(folder);
    if (token) {
        token_ = *token;
        tokenPending_ = true;
    } else {
        token_.clear();
        engine::log::warning("Messaging: no registration token: " + token.error());
    }
    warned_.clear();
    inboxRefused_ = false;
    inboxWatch_.watch(inbox_);
    started_ = true;
}

bool Messaging::inboxIsRealFolder() {
    // A link would lead the deletes of delivered messages to files elsewhere.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(inbox_, ec);
    if (fs::is_directory(status)) {
        inboxRefused_ = false;
        return true;
    }
    // A missing inbox gives no warning and clears the flag below, so a link or file that appears
    // later is reported anew.
    if (status.type() != fs::file_type::not_found && !inboxRefused_)
        engine::log::warning(
            "Messaging: " + engine::escapeForLog(inbox_.string()) +
            " is not a real folder inside the data folder; its messages are not read");
    inboxRefused_ = status.type() != fs::file_type::not_found;
    return false;
}

void Messaging::stop() {
    inboxWatch_.unwatch();
    started_ = false;
    tokenPending_ = false;
}

void Messaging::beginFrame() {
    if (!started_) return;
    if (tokenPending_) {
        // Cleared before the event is raised, so a listener that calls start() keeps the new
        // pending flag.
        tokenPending_ = false;
        engine::log::info("Messaging: registration token ready");
        tokenReceived_.raise(token_);
    }
    pollInbox();
}

void Messaging::pollInbox() {
    // Checked again because this can be called directly, and a token listener may have called
    // stop() during the same frame.
    if (!started_) return;
    // Unchanged, the inbox is still the real folder it was and holds nothing new.
    if (!inboxWatch_.changed() || !inboxIsRealFolder()) return;
    std::error_code ec;
    // Paths are gathered before any delivery, since delivering removes and renames entries in the
    // folder being listed.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(inbox_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code typeEc;
        if (name.starts_with('.') || path.extension() != ".json" || !it->is_regular_file(typeEc))
            continue;
        files.push_back(path);
    }
    // Directory order is unspecified. Names sort as text, so "10.json" comes before "9.json"
    // unless numbers are zero-padded.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) deliverFile(file);
}

void Messaging::deliverFile(const fs::path& file) {
    // A file that failed before is still in the inbox, so later listings find it again.
    if (warned_.count(file)) return;
    auto text = engine::readWholeFile(file);
    if (!text) {
        warnOnce(file, text.error());
        return;
    }
    auto message = Message::parse(*text);
    std::error_code ec;
    if (!message) {
        // "a.json" becomes "a.json.bad", whose extension is no longer ".json", so the next listing
        // passes over it.
        const fs::path aside = file.string() + kBadSuffix;
        fs::rename(file, aside, ec);
        if (ec) {
            warnOnce(file, message.error() + "; cannot set it aside: " + ec.message());
            return;
        }
        engine::log::warning("Messaging: " + engine::escapeForLog(file.string()) + " is " +
                             message.error() + "; moved to " +
                             engine::escapeForLog(aside.filename().string()));
        return;
    }
    // Removed before delivery, so a file that cannot be removed is never delivered twice.
    fs::remove(file, ec);
    if (ec) {
        warnOnce(file, "cannot remove it: " + ec.message());
        return;
    }
    engine::log::info("Messaging: received a message from " + engine::escapeForLog(message->from));
    messageReceived_.raise(*message);
}

void Messaging::warnOnce(const fs::path& file, const std::string& reason) {
    // insert() reports whether the path was new, so one call both records the file and limits it
    // to one warning.
    if (!warned_.insert(file).second) return;
    engine::log::warning("Messaging: skipping " + engine::escapeForLog(file.string()) + ": " +
                         reason);
}

int Messaging::addTokenListener(std::function<void(const std::string&)> listener) {
    return tokenReceived_.add(std::move(listener));
}

void Messaging::removeTokenListener(int id) { tokenReceived_.remove(id); }

int Messaging::addMessageListener(std::function<void(const Message&)> listener) {
    return messageReceived_.add(std::move(listener));
}

void Messaging::removeMessageListener(int id) { messageReceived_.remove(id); }

}  // namespace sdk
