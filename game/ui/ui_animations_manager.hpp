#pragma once
// Pops a list of interface items in one after another each time its object is enabled: a scale
// tween per item, an optional spin and an optional fade-in, then shows the items that wait.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class UIAnimationsManager : public engine::Component {
public:
    // Ease of the scale tween; the enumerator's name is the ease name handed to the tweens.
    enum class ScaleType {
        linear = 0,
        easeOutBack = 1,
        easeInBack = 2,
        easeInBounce = 3,
        easeOutBounce = 4,
        easeOutElastic = 5,
        easeInElastic = 6
    };
    // Spin after the pop: none, about x, about y, about z.
    enum class AnimationType {
        firstAnimType = 0,
        secondAnimType = 1,
        thirdAnimType = 2,
        forthAnimType = 3
    };

    static const char* scaleTypeName(ScaleType type);  // "easeOutBack"…; "linear" when unknown

    // --- lifecycle ---
    void onEnable() override;  // hides the items and starts the sequence
    void update() override;    // replays the sequence once reFresh is set

    // --- fields ---
    std::vector<engine::GameObject*> scaleAbleItems;  // items that pop in, in order
    std::vector<engine::GameObject*>
        nonScaleAbleItems;                    // hidden during the sequence, shown at its end
    bool isInitialDelay = false;              // wait initialDelay before the first item
    float initialDelay = 0.0f;                // seconds
    float scaleTime = 1.0f;                   // seconds of each scale (and spin) tween
    float nextScaleDelay = 0.3f;              // seconds between two items
    float appearTime = 1.0f;                  // seconds of the fade-in
    float noOfRotations = 2.0f;               // target angle handed to the spin tween
    bool alphaChange = false;                 // fade items in
    bool fromTo = false;                      // scale scaleFrom to scaleTo, not 0 to 1
    glm::vec3 scaleFrom{0.0f};                // start scale in fromTo mode
    glm::vec3 scaleTo{0.0f};                  // end scale in fromTo mode
    bool ignoreTime = false;                  // waits and tweens run in real time
    ScaleType scaleType = ScaleType::linear;  // ease of the scale tween
    AnimationType animationType = AnimationType::firstAnimType;  // spin axis
    bool reFresh = false;                                        // replay on the next frame
    std::string xAxis = "x";  // argument names of the tween tables
    std::string yAxis = "y";
    std::string zAxis = "z";
    std::string timeHash = "time";
    std::string easeType = "easeType";
    std::string ignoreTimeScale = "ignoretimescale";

private:
    void play();                                     // hide, reset and start the appearance
    engine::Routine appear();                        // the items one after another
    engine::Routine fade(engine::GameObject* item);  // raises the item's image alpha to 1
};

}  // namespace game
