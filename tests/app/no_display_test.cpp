// With no display the game stops at once and says why, instead of running where nobody sees it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.hpp"

namespace {

TEST(NoDisplayTest, TheGameEndsAtOnceNamingTheMissingDisplay) {
    struct Case {
        const char* name;
        const char* environment;  // the display variables as `env` sets them
    };
    const Case cases[] = {
        {"no video driver named", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
        {"x11 asked for", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const std::string errors = (data / "stderr.txt").string();
        // --frames bounds a run that would otherwise go on without a window.
        const std::string command = std::string(c.environment) + " " + TIDESPRINT_EXECUTABLE +
                                    " --data-dir " + data.path().string() + " --frames 300 2>" +
                                    errors;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(errors);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(text.find("no display to open the window on"), std::string::npos) << text;
        EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    }
}

}  // namespace
