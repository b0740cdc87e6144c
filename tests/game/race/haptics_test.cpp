/*
 * Checks that a haptic tap reaches the installed output only while the saved vibration setting is
 * on. The fixture installs an output that records each kind, and the tests compare that record.
 */
#include "game/race/haptics.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/state/save_data.hpp"

namespace game {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        wasOn_ = SaveData::Instance().isVibration;
        SetHapticOutput([this](HapticKind kind) { felt.push_back(kind); });
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so it must go before the fixture is
        // destroyed.
        SetHapticOutput({});
        SaveData::Instance().isVibration = wasOn_;
    }
    std::vector<HapticKind> felt;

private:
    bool wasOn_ = true;
};

TEST_F(HapticsTest, ATapReachesTheRumbleOnlyWhileVibrationIsOn) {
    SaveData::Instance().isVibration = true;
    HapticTap(HapticKind::Crash);
    SaveData::Instance().isVibration = false;
    // Dropped, not queued: a late delivery would make three entries below instead of two.
    HapticTap(HapticKind::Streak);
    SaveData::Instance().isVibration = true;
    HapticTap(HapticKind::Streak);
    EXPECT_EQ(felt, (std::vector<HapticKind>{HapticKind::Crash, HapticKind::Streak}));
}

TEST_F(HapticsTest, WithoutARumbleATapDoesNothing) {
    SetHapticOutput({});
    // With vibration on, the setting cannot be what stops the tap.
    SaveData::Instance().isVibration = true;
    HapticTap(HapticKind::Crash);  // must not call an empty function
    EXPECT_TRUE(felt.empty());
}

}  // namespace
}  // namespace game
