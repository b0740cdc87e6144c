#pragma once
// The first screen: on a first launch it asks whether the player accepts the privacy policy and
// the terms. Either answer starts the ad service and moves on to the splash scene; only an
// acceptance is remembered, so a declined dialog comes back on the next launch.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class Zorv_ConsentScript : public engine::Component {
public:
    static constexpr const char* kFirstTimeKey = "IsFirsttime";  // 1 once the player accepted

    // --- lifecycle ---
    void start() override;  // shows the dialog on a first launch, else moves straight on

    // --- operations (the dialog's buttons) ---
    void Yes();                // accepts: remembered, then on to the splash
    void No();                 // declines for now: on to the splash, asked again next launch
    void openPrivacyPolicy();  // shows PrivacyPolicyLink in the policy panel
    void openTermPolicy();     // shows TermConditionsLink in the policy panel
    void closePolicy();        // back to the dialog

    // --- fields ---
    // The policies ship with the game as text assets (the game has no network), read by these
    // names and shown over the dialog.
    std::string PrivacyPolicyLink;               // shown by the privacy-policy button
    std::string TermConditionsLink;              // shown by the terms button
    std::string SplashScreen = "SplashScreen";   // name of the scene loaded after the dialog
    engine::GameObject* dialog = nullptr;        // the dialog panel: this object's first child
    engine::GameObject* policyPanel = nullptr;   // the panel a policy is read in
    engine::Text* policyTitle = nullptr;         // its heading
    engine::Text* policyText = nullptr;          // the policy itself
    engine::ScrollRect* policyScroll = nullptr;  // the window the policy scrolls in

private:
    void showPolicy(const std::string& heading, const std::string& asset);
    void leave();  // hides the dialog and loads the splash
};

}  // namespace game
