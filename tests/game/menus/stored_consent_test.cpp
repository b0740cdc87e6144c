// A run that opens past the consent dialog: ads only after a stored acceptance.
#include "game/menus/stored_consent.hpp"

#include <gtest/gtest.h>

#include "../race/runner_fixture.hpp"
#include "engine/io/preferences.hpp"
#include "game/menus/zorv_consent_script.hpp"
#include "sdk/ads/ad_service.hpp"

namespace {

TEST(StoredConsentTest, AStoredAcceptanceStartsTheAdsAndNoAnswerOrTheDialogOnScreenStartsNone) {
    struct Case {
        const char* what;
        bool accepted;  // "IsFirsttime" stored as 1
        bool dialog;    // the consent dialog is in the scene
        bool started;
    };
    for (const Case& c :
         {Case{"never asked", false, false, false}, Case{"accepted before", true, false, true},
          Case{"the dialog asks", true, true, false}}) {
        racetest::RunnerWorld w{false};
        auto& store = engine::Preferences::instance();
        store.reload();
        if (c.accepted) store.setInt(game::Zorv_ConsentScript::kFirstTimeKey, 1);
        engine::World& world = w.runtime.world;
        if (c.dialog) world.createObject("Consent").addComponent<game::Zorv_ConsentScript>();
        game::startAdsFromStoredConsent(world);
        sdk::AdService* ads = sdk::AdService::instance();
        EXPECT_EQ(ads != nullptr, c.started) << c.what;
        if (ads) {
            EXPECT_TRUE(ads->consent()) << c.what;
        }
    }
}

}  // namespace
