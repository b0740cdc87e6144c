// The game's vibrations follow the player's setting; where they go is the platform's backend.
#include "game/state/vibration.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/haptics.hpp"
#include "game/state/save_data.hpp"

namespace {

// SaveData is one shared record, so wasOn takes the setting before a test changes it and TearDown
// puts it back for whatever runs next.
struct VibrationTest : ::testing::Test {
    std::vector<int> pulses;
    bool wasOn = SaveData::Instance().isVibration;
    void SetUp() override {
        engine::haptics::setBackend([this](int ms) { pulses.push_back(ms); });
    }
    void TearDown() override {
        // The backend installed in SetUp captures this fixture; clearing it here keeps a later
        // pulse from writing into a destroyed vector.
        engine::haptics::setBackend({});
        SaveData::Instance().isVibration = wasOn;
    }
};

TEST_F(VibrationTest, EachMomentPulsesWithTheSettingOnAndNothingWithItOff) {
    SaveData::Instance().isVibration = true;
    game::vibrate(game::kCrashVibrationMs);
    game::vibrate(game::kWinVibrationMs);
    EXPECT_EQ(pulses, (std::vector<int>{game::kCrashVibrationMs, game::kWinVibrationMs}));
    pulses.clear();
    SaveData::Instance().isVibration = false;
    game::vibrate(game::kDrownVibrationMs);
    EXPECT_TRUE(pulses.empty());
}

// The setting is on, so it cannot be the reason for silence: the call has to cope with the empty
// backend.
TEST_F(VibrationTest, WithoutABackendAPulseDoesNothing) {
    engine::haptics::setBackend({});
    SaveData::Instance().isVibration = true;
    game::vibrate(game::kCrashVibrationMs);  // no crash, nothing recorded
    EXPECT_TRUE(pulses.empty());
}

}  // namespace
