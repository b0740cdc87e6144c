#pragma once
// Tags carried by the runners and the track's trigger volumes; they are scene data, so the
// spellings stay as they are (trunLeftTag, trunRightTag).
#include <string_view>

struct Tags {
    static constexpr std::string_view playerTag = "Player";            // the human runner
    static constexpr std::string_view aITag = "AI";                    // the AI runners
    static constexpr std::string_view savePointTag = "SavePoint";      // a respawn position
    static constexpr std::string_view trunLeftTag = "TurnLeft";        // a left turn trigger
    static constexpr std::string_view trunRightTag = "TurnRight";      // a right turn trigger
    static constexpr std::string_view swimEnterTag = "SwimEnter";      // entry of a water stretch
    static constexpr std::string_view swimExitTag = "SwimExit";        // exit of a water stretch
    static constexpr std::string_view movingTrackTag = "MovingTrack";  // carries the runner along
    static constexpr std::string_view movingExitTag = "MovingExit";    // end of a moving piece
    static constexpr std::string_view exitTag = "Exit";                // end of an action zone
    static constexpr std::string_view deadZoneTag = "DeadZone";        // kills the runner
    static constexpr std::string_view finishTag = "Finish";            // the finish line
    static constexpr std::string_view hurdleTag = "Hurdle";            // solid; tested on contact
    static constexpr std::string_view stopZoneTag = "StopZone";        // halts an AI runner
    static constexpr std::string_view moveZoneTag = "MoveZone";        // releases a halted AI
};
