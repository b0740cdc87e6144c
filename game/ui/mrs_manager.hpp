#pragma once
// Moves, rotates and scales its own object with up to three tweens, each with an optional fixed
// or per-cycle random start delay; started on every enabling or once at the start.
#include <string>

#include "engine/core/component.hpp"
#include "game/ui/movement_properties.hpp"
#include "game/ui/rotation_properties.hpp"
#include "game/ui/scale_properties.hpp"
#include "sdk/tween/tween.hpp"

namespace game {

class MRS_Manager : public engine::Component {
public:
    // --- lifecycle ---
    void onEnable() override;  // starts the tweens when isOnEnable
    void start() override;     // starts them otherwise, then keeps their handles

    // --- fields ---
    bool isOnEnable = false;           // start on each enabling, or once at the start
    MovementProperties movementProps;  // move settings
    RotationProperties rotationProps;  // rotate settings
    ScaleProperties scaleProps;        // scale settings
    bool canMove = false;              // the move delay loop runs
    bool canRorate = false;            // the rotate delay loop runs
    bool canScale = false;             // the scale delay loop runs
    bool setMoveDelay = false;         // the move loop may pick its next random delay
    bool setRotationDelay = false;     // the rotate loop may pick its next random delay
    bool setScaleDelay = false;        // the scale loop may pick its next random delay
    std::string xAxis = "x";           // argument names of the tween tables
    std::string yAxis = "y";
    std::string zAxis = "z";
    std::string easeType = "easetype";
    std::string isLocal = "islocal";
    std::string tweenTime = "time";
    std::string loopType = "loopType";
    std::string ignoreTimeScale = "ignoretimescale";
    sdk::TweenId moveTween = 0;    // the object's "move" tween found at the start
    sdk::TweenId rotateTween = 0;  // its "rotate" tween
    sdk::TweenId scaleTween = 0;   // its "scale" tween

private:
    // What one delay loop needs, whichever tween it serves.
    struct DelayPlan {
        bool fixed;
        float fixedValue;
        bool random;
        float minValue;
        float maxValue;
        float time;
        bool ignoreTimeScale;
    };

    void startTweens();
    void startMove();
    void startRotation();
    void startScale();
    engine::Routine delayLoop(DelayPlan plan, bool& running, bool& mayPick,
                              const sdk::TweenId& tween);
};

}  // namespace game
