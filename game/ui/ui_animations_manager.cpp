/*
 * Plays a staggered entrance with coroutines. play() puts the items into their start state and
 * launches appear(), which activates them in list order, starts their tweens and, if wanted, a
 * separate fade() for each. The waits go through WaitFor, which picks real or game time from
 * ignoreTime. Items are held as plain pointers and must stay valid while a routine still uses
 * them.
 */
#include "game/ui/ui_animations_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "sdk/tween/tweens.hpp"

namespace game {

namespace {

// Waits in real time or in game time, chosen when the routine runs.
struct WaitFor {
    float seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    // await_ready() is false even for 0 seconds, so the coroutine suspends at each wait. This call
    // leaves the wait in the promise and returns; the coroutine goes on once its handle is
    // resumed.
    void await_suspend(engine::Routine::Handle h) const {
        h.promise().wait = engine::detail::makeWait(
            realTime ? engine::RoutineWait::Kind::RealTime : engine::RoutineWait::Kind::GameTime,
            seconds);
    }
    void await_resume() const noexcept {}
};

void setImageColor(engine::GameObject& item, glm::vec4 rgba) {
    if (auto* image = item.getComponent<engine::Image>()) image->color = rgba;
}

}  // namespace

const char* UIAnimationsManager::scaleTypeName(ScaleType type) {
    switch (type) {
        case ScaleType::linear:
            return "linear";
        case ScaleType::easeOutBack:
            return "easeOutBack";
        case ScaleType::easeInBack:
            return "easeInBack";
        case ScaleType::easeInBounce:
            return "easeInBounce";
        case ScaleType::easeOutBounce:
            return "easeOutBounce";
        case ScaleType::easeOutElastic:
            return "easeOutElastic";
        case ScaleType::easeInElastic:
            return "easeInElastic";
    }
    return "linear";
}

void UIAnimationsManager::onEnable() { play(); }

void UIAnimationsManager::update() {
    if (!reFresh) return;
    // Cleared first, so setting the flag once gives one replay.
    reFresh = false;
    stopAllRoutines();  // a replay starts over instead of running beside the old sequence
    play();
}

void UIAnimationsManager::play() {
    if (!scaleAbleItems.empty()) {
        sdk::Tweens* tweens = sdk::Tweens::current();
        for (engine::GameObject* item : scaleAbleItems) {
            if (!item) continue;
            if (tweens) {
                auto attached = tweens->tweensOf(*item);
                if (!attached.empty()) tweens->remove(attached.front()->id());
            }
            item->transform().setLocalScale(fromTo ? scaleFrom : glm::vec3(0.0f));
            // The image turns transparent just in the modes that change it again later: appear()
            // sets it white in fromTo mode, and fade() raises the alpha. In plain scaling its
            // colour stays untouched.
            if (fromTo || alphaChange) setImageColor(*item, glm::vec4(0.0f));
            item->setActive(false);
        }
        startRoutine(appear());
    }
    for (engine::GameObject* item : nonScaleAbleItems)
        if (item) item->setActive(false);
}

engine::Routine UIAnimationsManager::appear() {
    if (isInitialDelay) co_await WaitFor{initialDelay, ignoreTime};
    for (engine::GameObject* item : scaleAbleItems) {
        if (item) {
            item->setActive(true);
            if (fromTo) setImageColor(*item, glm::vec4(1.0f));
            if (sdk::Tweens* tweens = sdk::Tweens::current()) {
                const glm::vec3 target = fromTo ? scaleTo : glm::vec3(1.0f);
                tweens->scaleTo(*item, {{xAxis, target.x},
                                        {yAxis, target.y},
                                        {zAxis, target.z},
                                        {timeHash, scaleTime},
                                        {ignoreTimeScale, ignoreTime},
                                        {easeType, scaleTypeName(scaleType)}});
                const std::string* axis = nullptr;
                switch (animationType) {
                    case AnimationType::secondAnimType:
                        axis = &xAxis;
                        break;
                    case AnimationType::thirdAnimType:
                        axis = &yAxis;
                        break;
                    case AnimationType::forthAnimType:
                        axis = &zAxis;
                        break;
                    case AnimationType::firstAnimType:
                        break;
                }
                // firstAnimType leaves axis null and so skips the spin. The spin takes scaleTime
                // like the pop, so both last equally long.
                if (axis)
                    tweens->rotateTo(*item, {{*axis, noOfRotations},
                                             {timeHash, scaleTime},
                                             {easeType, sdk::TweenArgs::Value(&sdk::easeLinear)}});
            }
            // Runs beside this routine, so the next item does not wait for it: with a 1 s fade and
            // 0.3 s between items, the fourth starts at 0.9 s while the first is still fading.
            if (alphaChange) startRoutine(fade(item));
        }
        // A null entry costs this wait too, and the last entry is followed by one: three entries
        // at 0.3 s put the waiting items about 0.9 s after the first.
        co_await WaitFor{nextScaleDelay, ignoreTime};
    }
    for (engine::GameObject* item : nonScaleAbleItems)
        if (item) item->setActive(true);
}

engine::Routine UIAnimationsManager::fade(engine::GameObject* item) {
    // An appearTime of 1 makes 60 steps, 1/60 s apart, that add 1/60 alpha each.
    const float steps = appearTime * 60.0f;
    const float appearDelta = 1.0f / steps;
    for (int i = 0; steps > static_cast<float>(i); ++i) {
        co_await WaitFor{appearTime / 60.0f, ignoreTime};
        if (auto* image = item->getComponent<engine::Image>())
            image->color = glm::vec4(1.0f, 1.0f, 1.0f, image->color.a + appearDelta);
    }
}

}  // namespace game
