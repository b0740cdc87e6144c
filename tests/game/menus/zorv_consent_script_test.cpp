// The consent dialog of the shipped scene across launches on one data folder.
#include "game/menus/zorv_consent_script.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "menus_world.hpp"
#include "sdk/ads/ad_service.hpp"

namespace {

using game::Zorv_ConsentScript;
using menustest::MenusWorld;

// Common start of the button paths. It ends in a slash, so click() only has to append the button's
// name.
constexpr const char* kCard = "Canvas/Consent/Dialog/Card/";

// Counts how often the dialog comes on screen.
struct ShownProbe : engine::Component {
    // Keeps a reference to the caller's counter, so the count can still be read after a scene
    // change has destroyed the probe with its dialog.
    explicit ShownProbe(int& shown) : shown(shown) {}
    void onEnable() override { ++shown; }
    int& shown;
};

// Opens the consent scene and lets the dialog start; the consent is gone if it moved straight on.
Zorv_ConsentScript* openConsent(MenusWorld& w, int& shown) {
    EXPECT_TRUE(w.scenes().loadScene("MyConsent"));
    w.frames(1);
    engine::GameObject* dialog = w.world().find("Canvas/Consent/Dialog");
    EXPECT_NE(dialog, nullptr);
    // The probe sits on the dialog itself, so it counts the dialog becoming active and not merely
    // being in the scene. With a stored acceptance the count stays 0.
    if (dialog) dialog->addComponent<ShownProbe>(shown);
    w.frames(1);
    return w.world().findObjectOfType<Zorv_ConsentScript>();
}

// For launches that must ask: the consent has to be still in the world and the dialog shown
// exactly once.
Zorv_ConsentScript& openConsent(MenusWorld& w) {
    int shown = 0;
    Zorv_ConsentScript* consent = openConsent(w, shown);
    EXPECT_NE(consent, nullptr);
    EXPECT_EQ(shown, 1);
    return *consent;
}

// Calls the button directly, without a hit test, so it checks what the button is wired to and not
// whether a finger could reach it.
void click(MenusWorld& w, const std::string& button) {
    engine::GameObject* object = w.world().find(kCard + button);
    ASSERT_NE(object, nullptr) << button;
    object->getComponent<engine::Button>()->click();
}

TEST(ConsentScript, TheGameOpensOnTheConsentSceneAndItLeadsToTheSplash) {
    MenusWorld w;
    ASSERT_FALSE(w.scenes().sceneNames().empty());
    EXPECT_EQ(w.scenes().sceneNames().front(), "MyConsent");
    EXPECT_TRUE(w.scenes().isRegistered("MySplashScreen"));
    EXPECT_EQ(openConsent(w).SplashScreen, "MySplashScreen");
}

TEST(ConsentScript, AcceptingOnceIsRememberedAndLaterLaunchesGoStraightOn) {
    MenusWorld w;
    Zorv_ConsentScript& consent = openConsent(w);
    ASSERT_NE(consent.dialog, nullptr);
    EXPECT_EQ(consent.dialog, w.world().find("Canvas/Consent/Dialog"));
    EXPECT_TRUE(consent.dialog->activeSelf());
    EXPECT_EQ(sdk::AdService::instance(), nullptr) << "nothing starts the ads before an answer";

    click(w, "AcceptButton");
    ASSERT_NE(sdk::AdService::instance(), nullptr);
    EXPECT_TRUE(sdk::AdService::instance()->consent());
    w.frames(1);
    EXPECT_EQ(w.scene(), "MySplashScreen");

    // Relaunching drops the runtime and resets the singletons, so the 1 read next can only have
    // come from the data folder.
    w.launch();
    EXPECT_EQ(engine::Preferences::instance().getInt("IsFirsttime"), 1)
        << "written to the file at once";
    int shown = 0;
    openConsent(w, shown);
    EXPECT_EQ(shown, 0);
    ASSERT_NE(sdk::AdService::instance(), nullptr);
    EXPECT_TRUE(sdk::AdService::instance()->consent()) << "the earlier answer still holds";
    EXPECT_EQ(w.scene(), "MySplashScreen");
}

TEST(ConsentScript, NoThanksGoesOnButAsksAgainNextLaunch) {
    MenusWorld w;
    openConsent(w);
    click(w, "NoThanksButton");
    ASSERT_NE(sdk::AdService::instance(), nullptr);
    // Either answer starts the ad service; only the consent flag it carries differs.
    EXPECT_FALSE(sdk::AdService::instance()->consent()) << "declining is not reported as consent";
    w.frames(1);
    EXPECT_EQ(w.scene(), "MySplashScreen");

    w.launch();
    // The key must be missing altogether, not stored as 0: a declined answer leaves nothing
    // behind, which is why the next launch asks again.
    EXPECT_FALSE(engine::Preferences::instance().hasKey("IsFirsttime"));
    Zorv_ConsentScript& again = openConsent(w);
    ASSERT_NE(again.dialog, nullptr);
    EXPECT_TRUE(again.dialog->activeSelf());
    EXPECT_EQ(w.scene(), "MyConsent");
}

TEST(ConsentScript, PolicyButtonsOpenTheirLinksOnlyAndRefuseOthers) {
    MenusWorld w;
    Zorv_ConsentScript& consent = openConsent(w);
    click(w, "PrivacyButton");
    click(w, "TermsButton");
    EXPECT_EQ(w.opened, (std::vector<std::string>{"https://tidesprint.example/privacy",
                                                  "https://tidesprint.example/terms"}));
    // Reading the policies is not an answer: the dialog stays, no ads start and nothing is stored.
    EXPECT_TRUE(consent.dialog->activeSelf());
    EXPECT_EQ(sdk::AdService::instance(), nullptr);
    EXPECT_FALSE(engine::Preferences::instance().hasKey("IsFirsttime"));

    engine::LogCapture log;
    // A link that is not a web address must be refused. The opener's list stays at the two earlier
    // entries and a single warning is logged.
    consent.PrivacyPolicyLink = "file:///etc/passwd";
    consent.openPrivacyPolicy();
    EXPECT_EQ(w.opened.size(), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

// Builds the controller on a bare object with no child to serve as dialog. The pointer stays null,
// and Yes() still has to load the next scene.
TEST(ConsentScript, WithoutAChildTheAnswersStillMoveOn) {
    MenusWorld w;
    w.standIn("Next");
    auto& consent = w.world().createObject("Consent").addComponent<Zorv_ConsentScript>();
    consent.SplashScreen = "Next";
    w.frames(1);
    EXPECT_EQ(consent.dialog, nullptr);
    consent.Yes();
    w.frames(1);
    EXPECT_EQ(w.scene(), "Next");
}

}  // namespace
