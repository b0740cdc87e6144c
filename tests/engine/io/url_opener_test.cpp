/*
 * Checks which strings engine::openUrl passes on to the installed opener. The fixture installs a
 * lambda that records each link and reports success, so a test can compare the return value with
 * what was recorded. A refused link must leave the record empty and log one warning.
 */
#include "engine/io/url_opener.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The installed lambda holds this fixture's address, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override { engine::setUrlOpener(nullptr); }

    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, OnlyWebLinksReachTheOpener) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.example/store/apps/details?id=com.a.b", true},
        {"http://tidesprint.example/privacy", true},
        {"HTTPS://tidesprint.example/terms", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://a.example/x\n--new-window", false},
        {"https://a.example/x y", false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // The rows share one fixture, so links recorded by the previous row have to go first.
        opened.clear();
        EXPECT_EQ(engine::openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.opens ? 0 : 1) << c.url;
    }
}

TEST_F(UrlOpenerTest, RefusalEscapesTheLinkInTheLog) {
    engine::LogCapture log;
    engine::openUrl("ftp://x\n[error] forged");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    EXPECT_TRUE(log.contains("\\n[error] forged"));
}

}  // namespace
