// The main-menu scene file as a player meets it: taps land where a finger would, through the
// same hit test, and the panels, saved records and runners on the row follow.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/preferences.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/menus/zorv_player_selection.hpp"
#include "menu_fixture.hpp"
#include "support/daily_reward_claimed.hpp"

namespace {

// Fixture that loads the real "MyMainMenu" scene from the registry into a fresh MenuWorld for each
// test, then drives it by object path. at() finds an object, shown() asks whether it is active,
// and tap() goes through input and frames, so a test checks both what the scene reacts to and what
// it writes to the save file.
class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Preferences singleton outlives a single test, so the file is written first and then
        // reloaded; without the reload the scene could still read values held from before.
        w.data.write("preferences.json", dailyRewardClaimedToday());
        engine::Preferences::instance().reload();
        ASSERT_TRUE(w.runtime.scenes.loadRegistry());
        ASSERT_TRUE(w.runtime.scenes.loadScene("MyMainMenu"));
        w.frames(2);
    }

    // Throws instead of returning null, so a wrong path ends the test with the path in its message
    // rather than a crash on a null reference.
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = w.runtime.world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }

    // A finger's tap on the middle of the object; fails when something else would take it.
    void tap(const std::string& path) {
        // A fatal assertion here returns from tap() only. The calling test carries on, so the
        // first failure in its output is the one to read.
        ASSERT_TRUE(shown(path)) << path << " is not on screen";
        auto point = w.runtime.ui.screenCenterOf(at(path));
        ASSERT_TRUE(point) << path;
        engine::GameObject* hit = w.runtime.ui.hitTest(*point);
        ASSERT_NE(hit, nullptr) << "nothing takes a tap on " << path;
        // Not fatal: when another object covers the target, the press still goes to the same point
        // and the later expectations show what it did.
        EXPECT_EQ(hit->path(), path) << "the tap lands elsewhere";
        // Press and release each get a frame of their own, so the world sees the finger down and
        // then up instead of both within one frame.
        w.runtime.input.press(*point);
        w.frames(1);
        w.runtime.input.release();
        w.frames(1);
    }

    // Built before SetUp runs, so the temp folder and the runtime are there when SetUp writes the
    // preferences and loads the scene.
    menutest::MenuWorld w;
};

TEST_F(MainMenuSceneTest, ANewPlayerMakesAProfileThenBrowsesTheRunnersAndComesBack) {
    EXPECT_TRUE(shown("Canvas/ProfilePanel"));
    EXPECT_FALSE(shown("Canvas/MenuPanel"));

    tap("Canvas/ProfilePanel/Card/Avatar2");
    // The text is put straight into the field, as no keyboard is simulated. It is given in lower
    // case, so the saved "ANNA" shows that confirming converts it.
    at("Canvas/ProfilePanel/Card/NameField").getComponent<engine::InputField>()->setText("anna");
    tap("Canvas/ProfilePanel/Card/ConfirmButton");
    EXPECT_EQ(w.saved()["ProfileName"], "ANNA");
    EXPECT_EQ(w.saved()["SelectedAvatar"], 2);
    EXPECT_FALSE(shown("Canvas/ProfilePanel"));
    EXPECT_TRUE(shown("Canvas/MenuPanel"));
    w.frames(60);  // the buttons pop in
    EXPECT_EQ(at("Canvas/MenuPanel/Profile/Name").getComponent<engine::Text>()->text, "ANNA");
    EXPECT_EQ(at("Canvas/MenuPanel/CoinBar/Coins").getComponent<engine::Text>()->text, "000");

    tap("Canvas/MenuPanel/PlayButton");
    EXPECT_FALSE(shown("Canvas/MenuPanel"));
    EXPECT_TRUE(shown("Canvas/CharacterPanel"));
    // Two free runners, the others for rising prices.
    const auto players = w.saved()["Players"];
    ASSERT_EQ(players.size(), 6u);
    // Indices count from zero: runners 0 and 1 are unlocked, 2 to 5 are locked.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(players[i]["isLocked"], i >= 2) << i;
    auto& selection = *at("Canvas/CharacterPanel").getComponent<game::Zorv_PlayerSelection>();
    // Starts at 3 so that the first comparison is runner 3 against runner 2, the cheapest locked
    // one. The free runners' prices take no part in the rising order.
    for (size_t i = 3; i < selection.playerProps.size(); ++i)
        EXPECT_GT(selection.playerProps[i].unlockCoins, selection.playerProps[i - 1].unlockCoins);
    EXPECT_TRUE(shown("Canvas/CharacterPanel/NextButton"));
    // The first runner is selected, so there is nothing further to the left to browse to.
    EXPECT_FALSE(shown("Canvas/CharacterPanel/LeftButton"));

    tap("Canvas/CharacterPanel/RightButton");
    tap("Canvas/CharacterPanel/RightButton");
    // Thirty frames of 1/60 s give the row half a second to slide before positions are compared.
    w.frames(30);
    // The third runner stands at the origin before the camera, in its own skin.
    EXPECT_LT(glm::length(at("SelectionRow/Runner2").transform().position()), 1e-4f);
    EXPECT_TRUE(shown("SelectionRow/Runner2"));
    auto* torso =
        at("SelectionRow/Runner2/Body/Hips/Torso/TorsoMesh").getComponent<engine::MeshRenderer>();
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->material()->texture("_MainTex")->path(), "textures/skins/skin2.png");
    EXPECT_EQ(at("Canvas/CharacterPanel/CharacterName").getComponent<engine::Text>()->text,
              selection.playerProps[2].playerName);
    // A locked runner offers Buy in place of Next, the reverse of what the first runner showed
    // above.
    EXPECT_TRUE(shown("Canvas/CharacterPanel/BuyButton"));
    EXPECT_FALSE(shown("Canvas/CharacterPanel/NextButton"));

    tap("Canvas/CharacterPanel/BuyButton");
    tap("Canvas/CharacterPanel/BuyingPopup/Card/BuyWithCoinsButton");
    EXPECT_TRUE(shown("Canvas/CharacterPanel/BuyingPopup/Card/NotEnoughCoins"));
    // The object being active is not enough: the Text component has its own enabled flag, and the
    // message is visible only with both on.
    EXPECT_TRUE(at("Canvas/CharacterPanel/BuyingPopup/Card/NotEnoughCoins")
                    .getComponent<engine::Text>()
                    ->enabled());
    tap("Canvas/CharacterPanel/BuyingPopup/Card/CancelButton");
    EXPECT_FALSE(shown("Canvas/CharacterPanel/BuyingPopup"));

    tap("Canvas/CharacterPanel/BackButton");
    EXPECT_FALSE(shown("Canvas/CharacterPanel"));
    EXPECT_TRUE(shown("Canvas/MenuPanel"));
}

TEST_F(MainMenuSceneTest, SettingsTogglesAndTheResetConfirmation) {
    // Set in memory only. The confirm and toggle taps below save the record, so the file holds 40
    // by the time the reset is offered.
    SaveData::Instance().Coins = 40;
    tap("Canvas/ProfilePanel/Card/ConfirmButton");
    w.frames(60);
    tap("Canvas/MenuPanel/SettingsButton");
    tap("Canvas/SettingsPanel/Card/Music/Toggle");
    EXPECT_EQ(w.saved()["isMusic"], false);
    EXPECT_TRUE(shown("Canvas/SettingsPanel/Card/Music/Toggle/Off"));
    EXPECT_FALSE(shown("Canvas/SettingsPanel/Card/Music/Toggle/On"));
    tap("Canvas/SettingsPanel/Card/Controls/Left");
    EXPECT_EQ(w.saved()["isRightControls"], false);
    EXPECT_TRUE(shown("Canvas/SettingsPanel/Card/Controls/Left/On"));
    EXPECT_TRUE(shown("Canvas/SettingsPanel/Card/Controls/Right/Off"));

    tap("Canvas/SettingsPanel/Card/ResetButton");
    tap("Canvas/SettingsPanel/ResetConfirm/Card/NoButton");
    EXPECT_EQ(w.saved()["Coins"], 40);
    tap("Canvas/SettingsPanel/Card/ResetButton");
    tap("Canvas/SettingsPanel/ResetConfirm/Card/YesButton");
    // The reset puts the whole record back to its defaults: the coins go from 40 to 0, and the
    // music switched off above is on again. The player is then sent back to making a profile.
    EXPECT_EQ(w.saved()["Coins"], 0);
    EXPECT_EQ(w.saved()["isMusic"], true);
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(shown("Canvas/ProfilePanel"));
}

TEST_F(MainMenuSceneTest, HelpAndExitDialoguesOpenAndClose) {
    tap("Canvas/ProfilePanel/Card/ConfirmButton");
    w.frames(60);
    tap("Canvas/MenuPanel/HelpButton");
    EXPECT_TRUE(shown("Canvas/HelpScreen"));
    tap("Canvas/HelpScreen/Card/CloseButton");
    EXPECT_FALSE(shown("Canvas/HelpScreen"));
    tap("Canvas/MenuPanel/ExitButton");
    tap("Canvas/ExitDialogue/Card/NoButton");
    EXPECT_FALSE(shown("Canvas/ExitDialogue"));
    // Quitting is a flag on the world, so the test can check that No leaves it unset and Yes sets
    // it while the process runs on.
    EXPECT_FALSE(w.runtime.world.quitRequested());
    tap("Canvas/MenuPanel/ExitButton");
    tap("Canvas/ExitDialogue/Card/YesButton");
    EXPECT_TRUE(w.runtime.world.quitRequested());
}

}  // namespace
