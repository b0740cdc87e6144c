// The consent dialog of the shipped scene across launches on one data folder.
#include "game/menus/zorv_consent_script.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "menus_world.hpp"
#include "sdk/ads/ad_service.hpp"

namespace {

using game::Zorv_ConsentScript;
using menustest::MenusWorld;

// Drives the consent dialog through a simulated game process and checks what an answer leaves
// behind: the ad service, the stored preference and the next scene. Tests open the scene with
// openConsent, press buttons on the dialog's card with click, and run a frame before they look at
// the active scene. Launching the MenusWorld again keeps only the data folder, which tells a
// remembered answer from one held in memory. The last test builds the script by hand on an object
// without children.
constexpr const char* kCard = "Canvas/Consent/Dialog/Card/";

// Counts how often the dialog comes on screen.
struct ShownProbe : engine::Component {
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
    // The probe goes on before the second frame, so a dialog on screen by the end of that frame is
    // counted and one kept hidden leaves the count at 0.
    if (dialog) dialog->addComponent<ShownProbe>(shown);
    w.frames(1);
    return w.world().findObjectOfType<Zorv_ConsentScript>();
}

// For launches without a stored acceptance: the dialog must come on exactly once and the script
// must still be in the world. A launch that should skip the dialog uses the other overload.
Zorv_ConsentScript& openConsent(MenusWorld& w) {
    int shown = 0;
    Zorv_ConsentScript* consent = openConsent(w, shown);
    EXPECT_NE(consent, nullptr);
    EXPECT_EQ(shown, 1);
    return *consent;
}

void click(MenusWorld& w, const std::string& button) {
    engine::GameObject* object = w.world().find(kCard + button);
    // A failed ASSERT leaves only this helper, so the calling test goes on after a missing button.
    ASSERT_NE(object, nullptr) << button;
    object->getComponent<engine::Button>()->click();
}

TEST(ConsentScript, TheGameOpensOnTheConsentSceneAndItLeadsToTheSplash) {
    MenusWorld w;
    ASSERT_FALSE(w.scenes().sceneNames().empty());
    EXPECT_EQ(w.scenes().sceneNames().front(), "MyConsent");
    EXPECT_TRUE(w.scenes().isRegistered("MySplashScreen"));
    // The target is read from the script as the scene file configured it, so the file and the
    // registry have to agree on the name.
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
    // The click itself starts the ads, before another frame runs. The change of scene needs the
    // frame below.
    ASSERT_NE(sdk::AdService::instance(), nullptr);
    EXPECT_TRUE(sdk::AdService::instance()->consent());
    w.frames(1);
    EXPECT_EQ(w.scene(), "MySplashScreen");

    w.launch();
    EXPECT_EQ(engine::Preferences::instance().getInt("IsFirsttime"), 1)
        << "written to the file at once";
    // The returned script is ignored, because by now the scene has moved on and taken it along.
    int shown = 0;
    openConsent(w, shown);
    EXPECT_EQ(shown, 0);
    // Nothing was clicked in this launch, so the service was started from the stored 1.
    ASSERT_NE(sdk::AdService::instance(), nullptr);
    EXPECT_TRUE(sdk::AdService::instance()->consent()) << "the earlier answer still holds";
    EXPECT_EQ(w.scene(), "MySplashScreen");
}

TEST(ConsentScript, NoThanksGoesOnButAsksAgainNextLaunch) {
    MenusWorld w;
    openConsent(w);
    click(w, "NoThanksButton");
    // Declining starts the ad service as well, but with consent off.
    ASSERT_NE(sdk::AdService::instance(), nullptr);
    EXPECT_FALSE(sdk::AdService::instance()->consent()) << "declining is not reported as consent";
    w.frames(1);
    EXPECT_EQ(w.scene(), "MySplashScreen");

    w.launch();
    // A refusal stores no key at all rather than a 0, so the next launch looks like a first one
    // and the dialog asks again.
    EXPECT_FALSE(engine::Preferences::instance().hasKey("IsFirsttime"));
    Zorv_ConsentScript& again = openConsent(w);
    ASSERT_NE(again.dialog, nullptr);
    EXPECT_TRUE(again.dialog->activeSelf());
    EXPECT_EQ(w.scene(), "MyConsent");
}

// The first line of a policy shipped with the game.
std::string firstLine(const std::string& asset) {
    auto text = engine::Assets::readText(asset);
    EXPECT_TRUE(text.has_value()) << asset;
    // Without a newline, find gives npos and substr takes the whole text. A missing asset gives an
    // empty string after the failed check above.
    return text ? text->substr(0, text->find('\n')) : std::string();
}

TEST(ConsentScript, PolicyButtonsShowTheShippedPoliciesInThePanelAndOpenNoLink) {
    struct Case {
        const char* button;
        const char* heading;
        const char* asset;
        const char* firstLine;
    };
    for (const Case& c :
         {Case{"PrivacyButton", "PRIVACY POLICY", "legal/privacy_policy.txt",
               "Tide Sprint Privacy Policy"},
          Case{"TermsButton", "TERMS OF USE", "legal/terms.txt", "Tide Sprint Terms of Use"}}) {
        SCOPED_TRACE(c.button);
        // A new world for each button gives it an unanswered dialog, a closed panel and an empty
        // list of opened links.
        MenusWorld w;
        Zorv_ConsentScript& consent = openConsent(w);
        ASSERT_NE(consent.policyPanel, nullptr);
        EXPECT_FALSE(consent.policyPanel->activeSelf());
        click(w, c.button);
        w.frames(1);
        EXPECT_TRUE(consent.policyPanel->activeSelf());
        ASSERT_NE(consent.policyTitle, nullptr);
        EXPECT_EQ(consent.policyTitle->text, c.heading);
        ASSERT_NE(consent.policyText, nullptr);
        // The asset and the panel are compared with the same line in turn, so a failure shows
        // whether the file or its display is wrong.
        EXPECT_EQ(firstLine(c.asset), c.firstLine);
        EXPECT_EQ(consent.policyText->text.substr(0, consent.policyText->text.find('\n')),
                  c.firstLine);
        EXPECT_TRUE(w.opened.empty()) << "no link leaves the game";

        // The close button sits on the policy sheet and not on the dialog's card, out of reach of
        // click().
        w.world()
            .find("Canvas/Consent/PolicyPanel/Sheet/CloseButton")
            ->getComponent<engine::Button>()
            ->click();
        EXPECT_FALSE(consent.policyPanel->activeSelf());
        EXPECT_TRUE(consent.dialog->activeSelf()) << "back on the dialog, still unanswered";
        // Reading a policy is no answer: no ads start and nothing is stored.
        EXPECT_EQ(sdk::AdService::instance(), nullptr);
        EXPECT_FALSE(engine::Preferences::instance().hasKey("IsFirsttime"));
    }
}

TEST(ConsentScript, APolicyOutsideTheAssetsIsRefusedAndNothingOpens) {
    MenusWorld w;
    Zorv_ConsentScript& consent = openConsent(w);
    // The capture begins after the scene is open, so the three warnings counted below are one for
    // each link.
    engine::LogCapture log;
    // A path that climbs out of the assets, an absolute path and a web address: none may be shown
    // in the panel or handed to the browser.
    for (const char* link : {"../../../../etc/passwd", "/etc/passwd", "https://example.com/p"}) {
        consent.PrivacyPolicyLink = link;
        consent.openPrivacyPolicy();
    }
    EXPECT_FALSE(consent.policyPanel->activeSelf());
    EXPECT_TRUE(w.opened.empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3);
}

// A finger drag of half the window's height moves the text as far.
TEST(ConsentScript, APhonePlayerScrollsThePolicyByDragging) {
    MenusWorld w;
    // The size is set before the scene opens, so the rectangles read below belong to a portrait
    // screen.
    w.runtime->ui.setViewportSize({540, 960});
    Zorv_ConsentScript& consent = openConsent(w);
    click(w, "PrivacyButton");
    w.frames(2);
    engine::ScrollRect& scroll = *consent.policyScroll;
    // With nothing to scroll, the drag could not move the text and the check below would mean
    // nothing.
    ASSERT_GT(scroll.maxOffset(), 0.0f) << "the policy is longer than its window";
    EXPECT_EQ(scroll.offset(), 0.0f);

    const auto* window = scroll.gameObject().getComponent<engine::RectTransform>();
    const engine::UiRect pixels = window->pixelRect();
    // The drag is in pixels but the offset is in canvas units. A window 400 pixels and 800 units
    // high has 2 units per pixel, so a drag of 200 pixels must scroll 400 units.
    const float unitsPerPixel = window->canvasRect().size().y / pixels.size().y;
    // The finger starts 20 pixels inside the lower edge and moves up by half the height. In a
    // window of 400 pixels that is from 380 to 180, so the whole drag stays inside.
    const glm::vec2 from{pixels.center().x, pixels.max.y - 20};
    const glm::vec2 to = from - glm::vec2(0, pixels.size().y / 2);
    auto& input = w.runtime->input;
    input.press(from);
    // Press, move and release get a frame each, so the scroll view sees a drag in progress.
    w.frames(1);
    input.moveTo(to);
    w.frames(1);
    input.release();
    w.frames(1);
    EXPECT_NEAR(scroll.offset(), pixels.size().y / 2 * unitsPerPixel, 1.0f);
    // The drag must not count as a tap that closes the panel.
    EXPECT_TRUE(consent.policyPanel->activeSelf());
    EXPECT_TRUE(w.opened.empty());

    // Shown again, a policy starts at its top.
    consent.closePolicy();
    consent.openTermPolicy();
    EXPECT_EQ(scroll.offset(), 0.0f);
}

TEST(ConsentScript, WithoutAChildTheAnswersStillMoveOn) {
    MenusWorld w;
    w.standIn("Next");
    // A bare object gives the script no dialog to find, so the pointer stays null and Yes() has to
    // work without it.
    auto& consent = w.world().createObject("Consent").addComponent<Zorv_ConsentScript>();
    consent.SplashScreen = "Next";
    w.frames(1);
    EXPECT_EQ(consent.dialog, nullptr);
    consent.Yes();
    w.frames(1);
    EXPECT_EQ(w.scene(), "Next");
}

}  // namespace
