/*
 * Plays the game loop for the messaging service: a test drops files into the inbox of a temp data
 * folder, calls beginFrame() and compares what the listeners heard, which files remain and what
 * was logged. The token event and the messages both come out of beginFrame(), so a test steps at
 * least one frame before it expects either. The token file lies in the same folder as the inbox,
 * so a second service over that folder stands for a second run.
 */
#include "sdk/messaging/messaging.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/messaging/registration_token.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using sdk::Message;
using sdk::Messaging;

class MessagingTest : public ::testing::Test {
protected:
    // The services are built in the test bodies, after this, so the override is in place before
    // they look for their folder.
    void SetUp() override { engine::DataFolder::setOverride(temp.path()); }
    // Runs before the fixture's members are destroyed, so the override is gone before the temp
    // folder object is.
    void TearDown() override { engine::DataFolder::setOverride({}); }

    // A started service whose events land in the vectors below.
    void start(Messaging& messaging) {
        // The listeners capture the fixture, which outlives a service local to a test body.
        messaging.addTokenListener([this](const std::string& token) { tokens.push_back(token); });
        messaging.addMessageListener(
            [this](const Message& message) { messages.push_back(message); });
        messaging.start();
    }

    TempFolder temp;
    engine::LogCapture log;
    std::vector<std::string> tokens;
    std::vector<Message> messages;
};

TEST_F(MessagingTest, TokenIsMadeOnceAndReportedOnTheFirstFrameOfEveryRun) {
    std::string first;
    {
        // The inner scope ends the first service, so the second run has to find the token in what
        // was kept.
        Messaging messaging;
        start(messaging);
        EXPECT_TRUE(tokens.empty());  // delivered on the frame, like the other events
        messaging.beginFrame();
        messaging.beginFrame();
        ASSERT_EQ(tokens.size(), 1u);
        first = tokens[0];
    }
    EXPECT_TRUE(sdk::RegistrationToken::isValid(first)) << first;
    Messaging again;
    start(again);
    again.beginFrame();
    // Both runs append to the same vector, so two entries mean one report per run.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1], first);

    // A damaged token file is replaced rather than reported.
    temp.write(sdk::RegistrationToken::kFileName, "not a token");
    const auto fresh = sdk::RegistrationToken::loadOrCreate(temp.path());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(sdk::RegistrationToken::isValid(*fresh));
    EXPECT_NE(*fresh, first);
}

TEST_F(MessagingTest, MessageFileIsDeliveredOnceWithItsFieldsAndRemoved) {
    Messaging messaging;
    start(messaging);
    // Written before a.json yet expected second: delivery goes by file name, not by time of
    // writing.
    temp.write("inbox/b.json", R"({"from": "sender-2", "title": "T2"})");
    temp.write(
        "inbox/a.json",
        R"({"from": "sender-1", "title": "Race", "body": "Come back", "data": {"coins": 5}})");
    temp.write("inbox/c.json.part", "{");  // still being written under another name
    messaging.beginFrame();
    messaging.beginFrame();

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].from, "sender-1");
    EXPECT_EQ(messages[0].title, "Race");
    EXPECT_EQ(messages[0].body, "Come back");
    // A string and a value in the inner braces make nlohmann build the object {"coins": 5}, not an
    // array.
    EXPECT_EQ(messages[0].data, (nlohmann::json{{"coins", 5}}));
    EXPECT_EQ(messages[1].from, "sender-2");
    EXPECT_EQ(messages[1].body, "");
    EXPECT_FALSE(fs::exists(temp / "inbox/a.json"));
    EXPECT_FALSE(fs::exists(temp / "inbox/b.json"));
    EXPECT_TRUE(fs::exists(temp / "inbox/c.json.part"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(MessagingTest, BadFileIsMovedAsideWithOneWarning) {
    Messaging messaging;
    start(messaging);
    // The first text breaks off and is no JSON; the second is valid JSON but not an object.
    for (const char* text : {"{ \"from\": ", "[1, 2]"}) {
        SCOPED_TRACE(text);
        log.clear();
        temp.write("inbox/m.json", text);
        // Frames two and three would warn again if the bad file stayed under its name. In the
        // second round the m.json.bad of the first is still there, so the move has to replace it.
        for (int frame = 0; frame < 3; ++frame) messaging.beginFrame();
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(fs::exists(temp / "inbox/m.json"));
        EXPECT_EQ(readText(temp / "inbox/m.json.bad"), text);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    }
}

TEST_F(MessagingTest, AnInboxThatIsALinkIsNotReadAndItsFilesStay) {
    TempFolder elsewhere;
    elsewhere.write("keep.json", R"({"from": "not a message"})");
    fs::create_symlink(elsewhere.path(), temp / "inbox");
    Messaging messaging;
    start(messaging);
    for (int frame = 0; frame < 3; ++frame) messaging.beginFrame();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(readText(elsewhere / "keep.json"), R"({"from": "not a message"})");
    const auto warnings = log.texts(engine::LogLevel::Warning);
    // Three frames met the link, but it is reported once.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((temp / "inbox").string()), std::string::npos) << warnings[0];

    // Made a real folder again, it is read again.
    fs::remove(temp / "inbox");
    // Removing the link left its target alone; this write needs a new, real inbox folder.
    temp.write("inbox/m.json", R"({"from": "sender-1"})");
    messaging.beginFrame();
    ASSERT_EQ(messages.size(), 1u);
}

// The inbox is listed only when something arrived in it: however a message comes after quiet
// frames, even into an inbox made anew, it is delivered on the next frame.
TEST_F(MessagingTest, MessageArrivingAfterQuietFramesIsDeliveredOnTheNextFrame) {
    const std::string text = R"({"from": "sender-1"})";
    using Step = std::function<void(const TempFolder&)>;
    struct Case {
        const char* how;
        Step before;  // ahead of the quiet frames
        Step arrive;  // after them
    };
    const Case cases[] = {
        {"written in place", {}, [&](const TempFolder& t) { t.write("inbox/m.json", text); }},
        {"renamed from a name being written",
         [&](const TempFolder& t) { t.write("inbox/m.json.part", text); },
         [](const TempFolder& t) { fs::rename(t / "inbox/m.json.part", t / "inbox/m.json"); }},
        {"renamed in from elsewhere", [&](const TempFolder& t) { t.write("m.json", text); },
         [](const TempFolder& t) { fs::rename(t / "m.json", t / "inbox/m.json"); }},
        {"into an inbox removed and made again",
         {},
         [&](const TempFolder& t) {
             // Both steps fall between two frames, so the service gets no frame in which the inbox
             // is absent.
             fs::remove_all(t / "inbox");
             t.write("inbox/m.json", text);
         }},
        {"with an inbox moved in from elsewhere",
         [&](const TempFolder& t) { t.write("new-inbox/m.json", text); },
         [](const TempFolder& t) {
             // The message was written before the quiet frames, so nothing is written inside the
             // folder now; only the folder behind the name changes.
             fs::rename(t / "inbox", t / "old-inbox");
             fs::rename(t / "new-inbox", t / "inbox");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        messages.clear();
        Messaging messaging;
        start(messaging);
        if (c.before) c.before(temp);
        for (int frame = 0; frame < 3; ++frame) messaging.beginFrame();
        c.arrive(temp);
        messaging.beginFrame();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].from, "sender-1");
        EXPECT_FALSE(fs::exists(temp / "inbox/m.json"));
        // Only the last case leaves this folder; for the others remove_all finds nothing, which is
        // no error.
        fs::remove_all(temp / "old-inbox");
    }
}

TEST_F(MessagingTest, SenderIdIsLoggedWithControlCharactersEscaped) {
    Messaging messaging;
    start(messaging);
    // In a raw string the escapes reach the JSON parser, which turns them into a real line break,
    // a tab, one backslash and the byte 1.
    temp.write("inbox/m.json", R"({"from": "evil\nwarning: forged\t\\x\u0001"})");
    messaging.beginFrame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "evil\nwarning: forged\t\\x\x01");  // delivered as sent
    const auto lines = log.texts(engine::LogLevel::Info);
    // Raw again, so this is the escaped form: the backslash itself is doubled, which keeps a sent
    // "\x" apart from the "\x01" that stands for the byte.
    const std::string expected = R"(evil\nwarning: forged\t\\x\x01)";
    bool found = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        found = found || line.find(expected) != std::string::npos;
    }
    EXPECT_TRUE(found);
}

TEST_F(MessagingTest, RemovedListenerHearsNothingAndStopEndsDelivery) {
    Messaging messaging;
    int heard = 0;
    const int id = messaging.addMessageListener([&](const Message&) { ++heard; });
    start(messaging);
    temp.write("inbox/1.json", R"({"from": "a"})");
    messaging.beginFrame();
    messaging.removeMessageListener(id);
    temp.write("inbox/2.json", R"({"from": "b"})");
    messaging.beginFrame();
    messaging.stop();
    temp.write("inbox/3.json", R"({"from": "c"})");
    messaging.beginFrame();
    // File 1 reaches both listeners, file 2 only the fixture's, file 3 neither, hence 1 here and 2
    // below.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(fs::exists(temp / "inbox/3.json"));
}

}  // namespace
