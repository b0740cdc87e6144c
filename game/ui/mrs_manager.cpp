/*
 * Turns three groups of settings into move, rotate and scale tweens on the component's own object,
 * and runs a delay routine beside each. Either onEnable() or start() launches them, depending on
 * isOnEnable; start() then looks up the tweens' handles by type. The routines share the
 * component's flags and handles by reference, so they see a handle as soon as start() has stored
 * it.
 */
#include "game/ui/mrs_manager.hpp"

#include <cstring>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "sdk/tween/tweens.hpp"

namespace game {

void MRS_Manager::onEnable() {
    if (isOnEnable) startTweens();
}

void MRS_Manager::start() {
    if (!isOnEnable) startTweens();
    sdk::Tweens* tweens = sdk::Tweens::current();
    if (!tweens) return;
    for (sdk::Tween* t : tweens->tweensOf(gameObject())) {
        // If the object has several tweens of one type, the last one listed supplies the handle.
        if (std::strcmp(t->type(), "move") == 0)
            moveTween = t->id();
        else if (std::strcmp(t->type(), "rotate") == 0)
            rotateTween = t->id();
        else if (std::strcmp(t->type(), "scale") == 0)
            scaleTween = t->id();
    }
}

void MRS_Manager::startTweens() {
    if (movementProps.moveNow == TweenNow::yes) startMove();
    if (rotationProps.rotateNow == TweenNow::yes) startRotation();
    if (scaleProps.scaleNow == TweenNow::yes) startScale();
}

void MRS_Manager::startMove() {
    const MovementProperties& p = movementProps;
    canMove = true;
    setMoveDelay = true;
    if (sdk::Tweens* tweens = sdk::Tweens::current())
        tweens->moveTo(gameObject(), {{xAxis, p.movePosition.x},
                                      {yAxis, p.movePosition.y},
                                      {zAxis, p.movePosition.z},
                                      {tweenTime, p.moveTime},
                                      {isLocal, p.isLocal},
                                      {ignoreTimeScale, p.ignoreTimeScale},
                                      {easeType, tweenEaseName(p.easeType)},
                                      {loopType, tweenLoopName(p.loopType)}});
    // The plan is a copy, so later edits to movementProps do not reach a running loop, while
    // canMove, setMoveDelay and moveTween are references and stay live.
    startRoutine(
        delayLoop({p.fixMoveDelay, p.fixMoveDelayValue, p.randomMoveDelay, p.minMoveDelayValue,
                   p.maxMoveDelayValue, p.moveTime, p.ignoreTimeScale},
                  canMove, setMoveDelay, moveTween));
}

void MRS_Manager::startRotation() {
    const RotationProperties& p = rotationProps;
    canRorate = true;
    setRotationDelay = true;
    if (sdk::Tweens* tweens = sdk::Tweens::current()) {
        sdk::TweenArgs args{
            {xAxis, p.rotationAngle.x}, {yAxis, p.rotationAngle.y}, {zAxis, p.rotationAngle.z}};
        // Passed in addition to the x, y and z angles, not in place of them.
        if (p.rotationType == RotationProperties::RotationType::rotations)
            args.set("rotation", 360);
        args.set(tweenTime, p.rotationTime);
        args.set(isLocal, p.isLocal);
        args.set(ignoreTimeScale, p.ignoreTimeScale);
        args.set(easeType, tweenEaseName(p.easeType));
        args.set(loopType, tweenLoopName(p.loopType));
        tweens->rotateTo(gameObject(), args);
    }
    // DelayPlan is filled by position, so these values must keep the order of its fields.
    startRoutine(delayLoop(
        {p.fixRotationDelay, p.fixRotationDelayValue, p.randomRotationDelay,
         p.minRotationDelayValue, p.maxRotationDelayValue, p.rotationTime, p.ignoreTimeScale},
        canRorate, setRotationDelay, rotateTween));
}

void MRS_Manager::startScale() {
    const ScaleProperties& p = scaleProps;
    canScale = true;
    setScaleDelay = true;
    if (sdk::Tweens* tweens = sdk::Tweens::current())
        tweens->scaleTo(gameObject(), {{xAxis, p.scaleValue.x},
                                       {yAxis, p.scaleValue.y},
                                       {zAxis, p.scaleValue.z},
                                       {tweenTime, p.scaleTime},
                                       {isLocal, p.isLocal},
                                       {ignoreTimeScale, p.ignoreTimeScale},
                                       {easeType, tweenEaseName(p.easeType)},
                                       {loopType, tweenLoopName(p.loopType)}});
    // This loop has its own flags and handle, so it runs independently of the move and rotate
    // loops.
    startRoutine(
        delayLoop({p.fixScaleDelay, p.fixScaleDelayValue, p.randomScaleDelay, p.minScaleDelayValue,
                   p.maxScaleDelayValue, p.scaleTime, p.ignoreTimeScale},
                  canScale, setScaleDelay, scaleTween));
}

// The handles are read on every pass: at the first enabling they are not known yet.
engine::Routine MRS_Manager::delayLoop(DelayPlan plan, bool& running, bool& mayPick,
                                       const sdk::TweenId& tween) {
    // Without a delay switched on, or on real time, the routine ends at once and leaves the
    // running flag true.
    if (!(plan.fixed || plan.random) || plan.ignoreTimeScale) co_return;
    // Looks the tween up by handle at each use, so no Tween pointer is kept across a wait.
    auto found = [&tween]() -> sdk::Tween* {
        sdk::Tweens* tweens = sdk::Tweens::current();
        return tweens && tween ? tweens->get(tween) : nullptr;
    };
    while (running) {
        // Tested first, so a positive fixed delay wins if both kinds are switched on.
        if (plan.fixed && plan.fixedValue > 0.0f) {
            // start() stores the handles only after startTweens(), so the lookup has to come after
            // a short wait.
            co_await engine::WaitForSeconds{0.05f};
            if (sdk::Tween* t = found()) t->setDelay(plan.fixedValue);
            running = false;
            co_return;
        }
        if (plan.random && plan.minValue >= 0.0f && plan.maxValue > 0.0f) {
            if (sdk::Tween* t = found(); mayPick && t) {
                mayPick = false;
                // With limits 1 and 2 the draw runs from 1 to about 2.01.
                const float r = engine::Random::range(plan.minValue, plan.maxValue + 0.01f);
                t->setDelay(r);
                // Covers the delay and one pass: r = 1.5 with a time of 1 waits 2.5 s before the
                // next pick. Clearing the running flag meanwhile takes effect only after this
                // wait.
                co_await engine::WaitForSeconds{r + plan.time};
                mayPick = true;
            }
            // Also reached when the tween is not found yet; yielding a frame here keeps the loop
            // from spinning without end.
            co_await engine::NextFrame{};
            continue;
        }
        // Neither delay has usable values, for example a random maximum of 0, so the loop ends.
        running = false;
        co_return;
    }
}

}  // namespace game
