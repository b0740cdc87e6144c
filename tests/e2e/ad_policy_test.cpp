// A first launch as a new player meets the ads: a pause in the first race, two races won, and
// no interstitial before the third race is left; the banner waits for the results, and the
// interstitial is asked for only as the player leaves them, never while they come up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

// The game runs once for the whole suite, and the tests only read what that run left: its exit
// state, its snapshots by label and its data folder. All of this is static because each test gets
// a fixture object of its own.
class FirstRaces : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new TempFolder;
        const auto reportFile = *data / "report.json";
        const std::string command =
            std::string(TIDESPRINT_EXECUTABLE) + " --headless --seed 4 --data-dir " +
            data->path().string() + " --script " + TIDESPRINT_E2E +
            "/first_races_no_interstitial.json --report " + reportFile.string() + " 2>/dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only
        // after WIFEXITED has confirmed a normal exit.
        exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::ifstream in(reportFile);
        // With exceptions off, a missing or broken report parses to a discarded value. That is no
        // array, so the snapshots stay empty.
        const Json report = Json::parse(in, nullptr, false);
        if (report.is_array())
            for (const Json& s : report) snapshots[s["label"]] = s;
    }
    static void TearDownTestSuite() {
        delete data;
        snapshots.clear();
    }

    // An unknown label gives a null value instead of adding an entry, and the caller's is_object()
    // check then reports it by name. The value is static, so the returned reference stays valid.
    static const Json& at(const std::string& label) {
        static const Json none;
        auto it = snapshots.find(label);
        return it == snapshots.end() ? none : it->second;
    }
    // The snapshot is const, so the lookup can't add a missing key: "active" has to be there
    // already.
    static bool active(const Json& s, const std::string& path) {
        const auto& list = s["active"];
        return std::find(list.begin(), list.end(), path) != list.end();
    }
    static bool logged(const Json& s, const std::string& text) {
        for (const auto& line : s["log"])
            if (line.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    static inline TempFolder* data = nullptr;
    static inline bool exitedCleanly = false;
    static inline std::map<std::string, Json> snapshots;
};

TEST_F(FirstRaces, NoInterstitialBeforeTheThirdRaceIsLeftAndNoBannerBeforeTheResults) {
    ASSERT_TRUE(exitedCleanly);
    struct Case {
        const char* label;
        bool interstitial;
        bool banner;
        const char* declined;  // what the service logged when it said no, if it was asked
    };
    for (const Case& c : {
             Case{"main-menu", false, true, "placement 0: 0 of the first 2 races finished"},
             Case{"level-selection", false, true, "placement 2: 0 of the first 2 races finished"},
             Case{"race-1-ready", false, false, nullptr},
             Case{"race-1-running", false, false, nullptr},
             Case{"race-1-paused", false, false, "placement 6 (Pause) shows none"},
             Case{"race-1-won", false, true, nullptr}, Case{"race-2-won", false, true, nullptr},
             // Still race 2's scene, loading the next: its results' banner is up.
             Case{"race-3-ready", false, true, "placement 3: 1 of the first 2 races finished"},
             Case{"race-3-running", false, false, nullptr},
             Case{"race-3-won", false, true, nullptr},   // the results in front of the player
             Case{"race-3-left", true, false, nullptr},  // two races behind: one shows
         }) {
        const Json& s = at(c.label);
        ASSERT_TRUE(s.is_object()) << "no snapshot " << c.label;
        EXPECT_EQ(active(s, "AdService/AdCanvas/FullScreen"), c.interstitial) << c.label;
        EXPECT_EQ(active(s, "AdService/AdCanvas/Banner"), c.banner) << c.label;
        if (c.declined) {
            EXPECT_TRUE(logged(s, c.declined)) << c.label << ": " << s["log"].dump();
        }
    }
    EXPECT_EQ(at("race-1-paused")["timeScale"], 0.0);
    EXPECT_EQ(at("race-3-won")["GameManager"]["winRank"], 1);
    // Asked for on leaving each race's results, never while they come up or are up.
    for (const char* label : {"race-3-running", "race-3-won"})
        EXPECT_FALSE(logged(at(label), "Show Ad Called ----------> Sequence ID : 3")) << label;
    EXPECT_TRUE(logged(at("race-3-left"), "Show Ad Called ----------> Sequence ID : 3"));
    EXPECT_TRUE(active(at("race-3-left"), "Canvas/LoadingPanel"));  // over the load
}

TEST_F(FirstRaces, TheFinishedRacesOutlastTheProcess) {
    std::ifstream in(*data / "preferences.json");
    // The file is read after the process has ended. It says 3 because the third race is counted
    // too, although its interstitial needed only the two before it.
    EXPECT_EQ(Json::parse(in, nullptr, false)["AdService.racesFinished"], 3);
}

}  // namespace
