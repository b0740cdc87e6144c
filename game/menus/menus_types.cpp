/*
 * Registers the consent dialog and the splash screen with engine::TypeRegistry, binding the text
 * keys of scene data to C++ members. The consent controller exposes fields and the operations that
 * answer the dialog or open and close a policy. The splash side is built up in steps: the blink
 * enumeration, then the settings record that has a field of that type, then the controller.
 */
#include "game/menus/menus_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/splash_properties.hpp"
#include "game/menus/zorv_consent_script.hpp"
#include "game/menus/zorv_splash_screen.hpp"

namespace game {

void registerMenusTypes() {
    auto& r = engine::TypeRegistry::instance();

    using C = Zorv_ConsentScript;
    r.component<C>("Zorv_ConsentScript")
        .field("PrivacyPolicyLink", &C::PrivacyPolicyLink)
        .field("TermConditionsLink", &C::TermConditionsLink)
        .field("SplashScreen", &C::SplashScreen)
        .field("policyPanel", &C::policyPanel)
        .field("policyTitle", &C::policyTitle)
        .field("policyText", &C::policyText)
        .field("policyScroll", &C::policyScroll)
        .operation("Yes", &C::Yes)
        .operation("No", &C::No)
        .operation("openPrivacyPolicy", &C::openPrivacyPolicy)
        .operation("openTermPolicy", &C::openTermPolicy)
        .operation("closePolicy", &C::closePolicy);

    using P = SplashProperties;
    // The enumeration is nested in SplashProperties but registered under the plain name BlinkType.
    // The texts stand for its values, so "inLoop" gives 1, and a new enumerator needs its own pair
    // here.
    r.enumeration<P::BlinkType>(
        "BlinkType", {{"onlyOnce", P::BlinkType::onlyOnce}, {"inLoop", P::BlinkType::inLoop}});
    r.record<P>("SplashProperties")
        .field("splashImage", &P::splashImage)
        .field("fillBar", &P::fillBar)
        .field("canBlink", &P::canBlink)
        .field("blinkType", &P::blinkType)
        .field("blinkSpeed", &P::blinkSpeed)
        .field("waitTime", &P::waitTime)
        .field("nextScene", &P::nextScene)
        .field("playBgMusic", &P::playBgMusic)
        .field("bgMusic", &P::bgMusic)
        .field("sameBGMInNextScene", &P::sameBGMInNextScene);

    using S = Zorv_SplashScreen;
    r.component<S>("Zorv_SplashScreen")
        .field("splashProps", &S::splashProps)
        .field("maxAlpha", &S::maxAlpha)
        .field("alphaDifference", &S::alphaDifference)
        .field("maxValue", &S::maxValue);
}

}  // namespace game
