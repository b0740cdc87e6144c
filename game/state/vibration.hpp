#pragma once
// The game's vibrations, each as long as its moment, and only with the vibration setting on.
namespace game {

inline constexpr int kCrashVibrationMs = 60;   // running into a hurdle
inline constexpr int kDrownVibrationMs = 120;  // falling into the water
inline constexpr int kWinVibrationMs = 200;    // the level won
inline constexpr int kStreakVibrationMs = 25;  // every third PERFECT in a row: a light tick

void vibrate(int milliseconds);  // nothing while the setting is off

}  // namespace game
