/*
 * Runs the notification component in a headless runtime and checks what it writes to the log.
 * Messages are JSON files dropped into the inbox folder; the runtime's messaging service takes
 * them up as frames pass and hands them on once a component has registered. The last test uses a
 * bare world instead, where there is no messaging service to find.
 */
#include "game/services/pyrel_notifications.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/messaging/registration_token.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::LogLevel;
using game::PyrelNotifications;

// A headless game whose data folder is a fresh one; messages are dropped into its inbox.
class PyrelNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setConsole(false);
        engine::DataFolder::setOverride(data.path());
    }
    void TearDown() override {
        // Components go first, while the temporary data folder is still the one in force.
        runtime.world.clear();
        engine::DataFolder::setOverride({});
        engine::log::setConsole(true);
    }

    engine::GameObject& hook() {
        engine::GameObject& o = runtime.world.createObject("Notifications");
        o.addComponent<PyrelNotifications>();
        return o;
    }
    void drop(const std::string& name, const std::string& json) {
        data.write(std::string(sdk::Messaging::kInboxFolder) + "/" + name, json);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.world.frame(1.0f / 60);
    }
    // Counts lines equal to the whole text, not lines containing it. A count of 1 for "Received
    // Registration Token: " therefore also proves that nothing follows the colon.
    int lines(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text == text;
        return n;
    }

    TempFolder data;
    app::Runtime runtime{true};
    engine::LogCapture log;
};

TEST_F(PyrelNotificationsTest, LogsTheTokenWithoutItAndEachSenderEscaped) {
    drop("early.json", R"({"from": "before the hook"})");
    // These frames run with no component in the world, so the message has to survive them to be
    // logged after hook().
    frames(3);
    EXPECT_FALSE(log.contains("before the hook"));  // nobody registered yet: it waits

    hook();
    frames(2);
    EXPECT_EQ(lines("Received Registration Token: "), 1);
    EXPECT_EQ(lines("Received a new message from: before the hook"), 1);
    const std::string token = runtime.messaging.token();
    ASSERT_TRUE(sdk::RegistrationToken::isValid(token));
    // The token is kept in its own file, ended by a newline, while the loop below checks that no
    // log line contains it.
    EXPECT_EQ(readText(data / sdk::RegistrationToken::kFileName), token + "\n");
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;

    drop("forged.json", R"({"from": "evil\nReceived Registration Token: \u0007"})");
    frames(1);
    // The control characters come out as visible escapes on one line, so the count of token lines
    // below stays at 1.
    EXPECT_EQ(lines("Received a new message from: evil\\nReceived Registration Token: \\x07"), 1);
    EXPECT_EQ(lines("Received Registration Token: "), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(PyrelNotificationsTest, ASceneEnteredAgainLogsEachMessageOnce) {
    engine::GameObject& first = hook();
    frames(1);
    // The first component has to drop its registration when destroyed; if it stayed registered,
    // the message below would be logged twice.
    runtime.world.destroy(first);
    frames(1);
    hook();
    frames(1);
    drop("one.json", R"({"from": "sender-1"})");
    frames(1);
    EXPECT_EQ(lines("Received a new message from: sender-1"), 1);
    // The second component does not announce the token again, although it registered anew.
    EXPECT_EQ(lines("Received Registration Token: "), 1);
}

// A world without the runtime around it has no messaging service, so the component's lookup fails
// and one warning is logged in the first frame.
TEST(PyrelNotificationsWithoutService, WarnsAndWaits) {
    engine::LogCapture log;
    engine::World world;
    world.createObject("Notifications").addComponent<PyrelNotifications>();
    world.frame(1.0f / 60);
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"Pyrel Messaging Instance Not Found !"});
}

}  // namespace
