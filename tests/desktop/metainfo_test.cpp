// The software-centre listing tells what the game is today: its levels and its controls.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string, so the searches for expected text below
// then fail.
std::string readAll(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DesktopTest, TheListingNamesTheLevelsThereAreAndTheGamepad) {
    const std::string source = std::string(TIDESPRINT_SOURCE_ASSETS) + "/..";
    const std::map<size_t, std::string> words = {
        {10, "ten"}, {20, "twenty"}, {30, "thirty"}, {40, "forty"}, {50, "fifty"}};
    // The assertion stops the test before word is dereferenced when the table lacks the count.
    const auto word = words.find(TIDESPRINT_LEVEL_COUNT);
    ASSERT_NE(word, words.end()) << TIDESPRINT_LEVEL_COUNT << " levels: name them in this table";

    const std::string listing = readAll(source + "/desktop/org.tidesprint.TideSprint.metainfo.xml");
    EXPECT_NE(listing.find(word->second + " levels"), std::string::npos);
    // Catches an outdated count left elsewhere in the listing: with 20 levels, "twenty levels"
    // must appear and "ten levels" must not.
    for (const auto& [count, other] : words)
        if (other != word->second) {
            EXPECT_EQ(listing.find(other + " levels"), std::string::npos) << other;
        }
    EXPECT_NE(listing.find("<control>gamepad</control>"), std::string::npos);
}

}  // namespace
