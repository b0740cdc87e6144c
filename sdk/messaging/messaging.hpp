#pragma once
// Push messaging stand-in. Each frame, JSON files dropped into "<data folder>/inbox/" (only
// names ending in ".json"; writers should write under another name and rename) are delivered
// to the listeners on the main thread, oldest name first, and removed. A file that is not a
// JSON object is renamed to "<name>.bad" beside it, with one warning. An inbox that is a link
// or a file is not read, with one warning. Nothing here throws.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/core/world.hpp"
#include "sdk/messaging/folder_watch.hpp"
#include "sdk/messaging/message.hpp"
#include "sdk/rewards/listener_list.hpp"

namespace sdk {

class Messaging : public engine::FrameSystem {
public:
    // --- the game's service ---
    static Messaging* instance();                 // the one the app plugged in, or null
    static void setInstance(Messaging* service);  // the app plugs its service in; null unplugs

    // --- lifecycle ---
    void start();  // reads or makes the token; from the next frame it and the inbox are delivered
    void stop();   // no more deliveries until the next start
    void beginFrame() override;  // delivers the token once, then what the inbox holds

    // --- state ---
    bool started() const { return started_; }               // between start and stop
    const std::string& token() const { return token_; }     // empty before start or on failure
    std::filesystem::path inbox() const { return inbox_; }  // the folder watched once started
    void pollInbox();  // delivers what the inbox holds now; the frame hook calls it

    // --- events ---
    int addTokenListener(std::function<void(const std::string& token)> listener);  // its id
    void removeTokenListener(int id);                                              // by id
    int addMessageListener(std::function<void(const Message& message)> listener);  // its id
    void removeMessageListener(int id);                                            // by id

    static constexpr const char* kInboxFolder = "inbox";
    static constexpr const char* kBadSuffix = ".bad";

private:
    void deliverFile(const std::filesystem::path& file);
    void warnOnce(const std::filesystem::path& file, const std::string& reason);
    bool inboxIsRealFolder();  // not a link nor a file; warns once when it is

    bool started_ = false;
    bool tokenPending_ = false;  // the token event has not been raised yet
    std::string token_;
    std::filesystem::path inbox_;
    std::set<std::filesystem::path> warned_;  // files that could not be removed nor set aside
    bool inboxRefused_ = false;               // the inbox is something else; warned once
    FolderWatch inboxWatch_;                  // listed again only once something arrived
    ListenerList<const std::string&> tokenReceived_;
    ListenerList<const Message&> messageReceived_;
};

}  // namespace sdk
