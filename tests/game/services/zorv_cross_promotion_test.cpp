/*
 * Drives the cross-promotion panel from developer XML files and icons in a temporary asset folder,
 * and checks the game on show, the link it opens and the warnings logged. A panel reads its
 * account's list when it starts, then steps through the games one second later and every five
 * seconds after that. The list and its Initialized flag are static and shared by all panels, so
 * they have to be reset between tests along with the asset root and the URL opener. The last tests
 * read the shipped assets and the prefab instead.
 */
#include "game/services/zorv_cross_promotion.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogLevel;
using game::Developers;
using game::Promo;
using game::Zorv_CrossPromotion;

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=";

// One game as the developer file lists it; tests that do not care about the app id leave it at
// "100".
struct Entry {
    std::string name;
    std::string bundle;
    std::string app = "100";
};

// Escapes the two characters that would break element text, so "a&b<c" becomes "a&amp;b&lt;c".
// This lets a test put such characters into an id and have the reader see them unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

std::string gamesXml(const std::vector<Entry>& games) {
    std::string xml = "<?xml version=\"1.0\"?>\n<games>\n";
    for (const Entry& g : games)
        xml += "  <game><name>" + escaped(g.name) + "</name><bundleid>" + escaped(g.bundle) +
               "</bundleid><appid>" + g.app + "</appid></game>\n";
    return xml + "</games>\n";
}

// One panel built like the prefab: the component on the panel's root, both layouts below it.
struct Panel {
    Panel(engine::World& world, Developers developer, Promo type = Promo::Banner,
          bool enabled = true)
        : root(world.createObject("PromotionPanel")) {
        // The root is inactive while the panel is put together, so the component does not start
        // before its settings and references are filled in. Setting it active at the end lets it
        // start with all of them in place.
        root.setActive(false);
        GameObject& banner = world.createObject("BannerPanel", &root);
        GameObject& frame = world.createObject("FramePanel", &root);
        promo = &root.addComponent<Zorv_CrossPromotion>();
        promo->EnabePromotion = enabled;
        promo->Developr = developer;
        promo->PromoType = type;
        promo->PromotionPanel = &root;
        promo->BannerPanel = &banner;
        promo->FramePanel = &frame;
        promo->Icon_banner = &world.createObject("Icon", &banner).addComponent<engine::Image>();
        promo->Name_banner = &world.createObject("Name", &banner).addComponent<engine::Text>();
        promo->Icon_frame = &world.createObject("Icon", &frame).addComponent<engine::Image>();
        root.setActive(true);
    }
    // The name on the banner layout; the frame layout has none, so for that one promoName is read
    // instead.
    const std::string& name() const { return promo->Name_banner->text; }

    GameObject& root;
    Zorv_CrossPromotion* promo = nullptr;
};

class CrossPromotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the flag still set from an earlier test, a new panel would keep the old list and
        // never read this test's file.
        Zorv_CrossPromotion::Initialized = false;
        Zorv_CrossPromotion::PromoGames.clear();
        engine::Assets::setRoot(assets.path());
        // Stands in for the browser: links are recorded in opened and reported as opened
        // successfully.
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The panels go before the shared list is emptied, so none of them is left to step through
        // it.
        world.clear();
        Zorv_CrossPromotion::Initialized = false;
        Zorv_CrossPromotion::PromoGames.clear();
        engine::Assets::setRoot(previousRoot);
        engine::setUrlOpener(nullptr);
    }

    // The account name is the file's stem, which has to match the name that the panel's Developers
    // value stands for.
    void developerFile(const std::string& account, const std::string& xml) {
        assets.write("resources/CrossPromotion/Developers/" + account + ".xml", xml);
    }
    // A real icon copied under the account's icon folder.
    void icon(const std::string& account, const std::string& bundle) {
        const fs::path to =
            assets / ("resources/CrossPromotion/Icons/" + account + "/" + bundle + ".png");
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(TIDESPRINT_SOURCE_ASSETS) /
                          "resources/CrossPromotion/Icons/Halvane/com.halvane.reefracer.png",
                      to);
    }
    // Real-time frames up to a moment after the first frame.
    void runUntil(double seconds) {
        while (world.time().unscaledTime < seconds) world.frame(0.1f);
    }

    // Taken when the fixture is constructed, before SetUp changes the root, so TearDown can put it
    // back.
    fs::path previousRoot = engine::Assets::root();
    TempFolder assets;
    engine::LogCapture log;
    engine::World world;
    std::vector<std::string> opened;
};

TEST_F(CrossPromotionTest, RotatesAfterOneSecondThenEveryRepeatRateInRealTime) {
    developerFile("Halvane",
                  gamesXml({{"One", "com.a.one"}, {"Two", "com.a.two"}, {"Three", "com.a.three"}}));
    for (const char* bundle : {"com.a.one", "com.a.two", "com.a.three"}) icon("Halvane", bundle);
    Panel panel(world, Developers::Halvane);
    // With a time scale of zero the scaled clock stands still, so only a wait in real time can
    // carry the rotation on.
    world.time().timeScale = 0.0f;  // a paused game still rotates its promotion
    world.frame(0.1f);
    EXPECT_TRUE(panel.root.activeSelf());
    EXPECT_TRUE(panel.promo->BannerPanel->activeSelf());
    EXPECT_FALSE(panel.promo->FramePanel->activeSelf());

    // Still short of the first step at one second, so the banner has no name and there is no link
    // to open.
    runUntil(0.6);
    EXPECT_EQ(panel.name(), "");
    panel.promo->OpenPromoGame();  // nothing on screen yet
    EXPECT_TRUE(opened.empty());

    // Steps at 1 s, 1 s + 5 s, 1 s + 10 s, 1 s + 15 s.
    const std::vector<std::pair<double, std::string>> steps = {
        {1.5, "One"}, {5.5, "One"}, {6.5, "Two"}, {11.5, "Three"}, {16.5, "One"}};
    // With three games the index goes 0, 1, 2 and back to 0: One at 1 s, Two at 6 s, Three at 11
    // s, One again at 16 s. Each check falls half a second past a step or half a second before
    // one.
    for (const auto& [time, name] : steps) {
        runUntil(time);
        EXPECT_EQ(panel.name(), name) << "at " << time << " s";
        EXPECT_EQ(panel.promo->promoName, name);
    }
    ASSERT_NE(panel.promo->Icon_banner->sprite, nullptr);
    EXPECT_EQ(panel.promo->Icon_banner->sprite, Zorv_CrossPromotion::PromoGames[0].Icon);
    // The index is already that of the next game: One, at 0, is on show and Two, at 1, follows.
    EXPECT_EQ(panel.promo->index, 1);

    panel.promo->OpenPromoGame();
    // The link belongs to the game on show, not to the one that index points at.
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStore) + "com.a.one"});
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(CrossPromotionTest, AOneGameListShowsThatGameAtEveryStepOfTheFrameLayout) {
    developerFile("Halvane", gamesXml({{"Solo", "com.a.solo", "42"}}));
    icon("Halvane", "com.a.solo");
    Panel panel(world, Developers::Halvane, Promo::Frame);
    // A text put in beforehand shows whether the frame layout ever writes to the banner's label.
    panel.promo->Name_banner->text = "set by the designer";
    world.frame(0.1f);
    EXPECT_FALSE(panel.promo->BannerPanel->activeSelf());
    EXPECT_TRUE(panel.promo->FramePanel->activeSelf());

    for (double time : {1.5, 6.5, 11.5}) {
        runUntil(time);
        EXPECT_EQ(panel.promo->promoName, "Solo");
        // With a single game the index wraps from 0 straight back to 0 at every step.
        EXPECT_EQ(panel.promo->index, 0);
    }
    EXPECT_NE(panel.promo->Icon_frame->sprite, nullptr);
    // Only the icon of the chosen layout is filled.
    EXPECT_EQ(panel.promo->Icon_banner->sprite, nullptr);
    EXPECT_EQ(panel.name(), "set by the designer");  // the frame shows no name
    EXPECT_EQ(panel.promo->promoLink, std::string(kStore) + "com.a.solo");
    EXPECT_EQ(Zorv_CrossPromotion::PromoGames[0].AppID, "42");
}

TEST_F(CrossPromotionTest, PanelsShareTheListLoadedFirstAndEachStartsAtTheFirstGame) {
    developerFile("Halvane", gamesXml({{"Reef", "com.h.reef"}, {"Kelp", "com.h.kelp"}}));
    developerFile("Quorrel", gamesXml({{"Golem", "com.q.golem"}}));
    Panel first(world, Developers::Halvane);
    // This panel names another account, but the list is already loaded when it starts, so its own
    // file is never read and "Golem" never appears.
    Panel second(world, Developers::Quorrel);
    runUntil(1.5);
    EXPECT_EQ(first.name(), "Reef");
    EXPECT_EQ(second.name(), "Reef");

    // A scene loaded later: the list stays, the new panel's rotation begins again.
    runUntil(6.5);
    // The second step, at about 6 s, has moved the first panel on to the second game.
    EXPECT_EQ(first.name(), "Kelp");
    Panel later(world, Developers::Quorrel);
    world.frame(0.1f);
    runUntil(world.time().unscaledTime + 1.2);
    // Each panel keeps an index of its own: the new one begins at "Reef" while the first is at
    // "Kelp". Only the list is shared, and its size of 2 shows that it was neither read again nor
    // added to.
    EXPECT_EQ(later.name(), "Reef");
    EXPECT_EQ(Zorv_CrossPromotion::PromoGames.size(), 2u);
}

// Loading does not depend on the promotion being enabled, so a disabled panel that starts first
// still fills the list for the others. It only hides itself and never takes a step.
TEST_F(CrossPromotionTest, ADisabledPromotionIsHiddenAndStillLoadsTheList) {
    developerFile("Tindrel", gamesXml({{"Rivet", "com.t.rivet"}, {"Spark", "com.t.spark"}}));
    Panel panel(world, Developers::Tindrel, Promo::Banner, false);
    runUntil(12.0);
    EXPECT_FALSE(panel.root.activeSelf());
    EXPECT_EQ(panel.promo->promoName, "");
    EXPECT_EQ(panel.promo->index, 0);
    EXPECT_TRUE(Zorv_CrossPromotion::Initialized);
    EXPECT_EQ(Zorv_CrossPromotion::PromoGames.size(), 2u);
}

TEST_F(CrossPromotionTest, HidingThePanelStopsTheRotationAndShowingItAgainResumesIt) {
    developerFile("Halvane", gamesXml({{"One", "com.a.one"}, {"Two", "com.a.two"}}));
    Panel panel(world, Developers::Halvane);
    runUntil(1.5);
    panel.root.setActive(false);
    // More than 18 seconds hidden would be three further steps if the rotation went on.
    runUntil(20.0);
    EXPECT_EQ(panel.promo->promoName, "One");
    panel.root.setActive(true);
    runUntil(21.5);
    // The index outlives the pause, so the rotation goes on with the second game instead of
    // starting over.
    EXPECT_EQ(panel.name(), "Two");
    // The step after that is due about five seconds later, near 26 s. A loop left over from before
    // the panel was hidden would step in between and bring back "One".
    runUntil(25.0);
    EXPECT_EQ(panel.name(), "Two");  // one loop, not two
}

// A file that ships broken: one warning, no games, the panel out of the way, nothing fails.
TEST_F(CrossPromotionTest, AMissingOrBrokenDeveloperFileHidesThePanel) {
    // The first four cannot give a list of games: no file, no content, an unclosed element, no
    // root element. The last is well-formed and merely lists nothing.
    const std::vector<std::pair<const char*, const char*>> files = {
        {"missing", nullptr},
        {"empty", ""},
        {"cut off", "<games><game><name>A</name>"},
        {"comment only", "<?xml version=\"1.0\"?><!-- nothing yet -->"},
        {"empty list", "<games>\n  <!-- games come here -->\n</games>"},
    };
    for (const auto& [label, xml] : files) {
        SCOPED_TRACE(label);
        // Each case needs the flag cleared, or its panel would take the previous case's empty list
        // as already loaded.
        Zorv_CrossPromotion::Initialized = false;
        Zorv_CrossPromotion::PromoGames.clear();
        // Removes the previous case's file, so that "missing" and each later case see only what
        // they write themselves.
        fs::remove_all(assets / "resources");
        if (xml) developerFile("Vessard", xml);
        log.clear();

        Panel panel(world, Developers::Vessard);
        // Seven seconds cover the first step and the one after it, so a rotation over an empty
        // list would have shown itself.
        runUntil(world.time().unscaledTime + 7.0);
        EXPECT_FALSE(panel.root.activeSelf());
        EXPECT_TRUE(Zorv_CrossPromotion::PromoGames.empty());
        // A failed load counts as done as well, so later panels do not read the file and warn
        // again.
        EXPECT_TRUE(Zorv_CrossPromotion::Initialized);
        // Called by hand, since the hidden panel no longer does so: with an empty list both calls
        // have to return without touching the link or the index.
        panel.promo->RepeatPromo();
        panel.promo->OpenPromoGame();
        EXPECT_EQ(panel.promo->promoLink, "");
        EXPECT_EQ(panel.promo->index, 0);
        // An empty list is a valid file and logs nothing; each of the others logs exactly one
        // warning.
        EXPECT_EQ(log.count(LogLevel::Warning), std::string(label) == "empty list" ? 0 : 1);
        world.destroy(panel.root);
        world.frame(0.1f);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(CrossPromotionTest, ReadsGamesByElementNameAndSkipsCommentsAndIncompleteEntries) {
    // The elements stand in a different order in each entry and the root is not called "games", so
    // only the child names can guide the reader. The first entry has padded values, an entity and
    // a second name; the next two lack a bundle id or have a blank name; the last has an empty app
    // id.
    developerFile("Pellumin", R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Pellumin's games -->
<list>
  <!-- the favourite first -->
  <entry><appid>7</appid><bundleid> com.p.lumen </bundleid><name>
      Lumen &amp; Drift
  </name><name>second name</name></entry>
  stray text
  <entry><name>No Bundle</name><appid>8</appid></entry>
  <entry><name></name><bundleid>com.p.blank</bundleid><appid>9</appid></entry>
  <?designer note?>
  <entry><name>Prism</name><bundleid>com.p.prism</bundleid><appid></appid></entry>
</list>
)");
    icon("Pellumin", "com.p.lumen");
    Panel panel(world, Developers::Pellumin);
    world.frame(0.1f);

    const auto& games = Zorv_CrossPromotion::PromoGames;
    // The entries without a bundle id or a name are dropped. An empty app id is no reason to drop
    // one, so "Prism" stays.
    ASSERT_EQ(games.size(), 2u);
    // Surrounding line breaks and spaces are trimmed, the entity is decoded, and the first of the
    // two name elements wins.
    EXPECT_EQ(games[0].Name, "Lumen & Drift");
    EXPECT_EQ(games[0].BundleID, "com.p.lumen");
    EXPECT_EQ(games[0].AppID, "7");
    EXPECT_NE(games[0].Icon, nullptr);
    EXPECT_EQ(games[1].Name, "Prism");
    EXPECT_EQ(games[1].Icon, nullptr);  // none shipped: kept, without an icon
    // Two incomplete entries and one missing icon.
    EXPECT_EQ(log.count(LogLevel::Warning), 3);

    // The second game is on show from about 6 s and has no icon, so the image is switched off.
    // Near 11 s the first game returns, and the image has to be switched on again.
    runUntil(6.5);
    EXPECT_EQ(panel.name(), "Prism");
    EXPECT_EQ(panel.promo->Icon_banner->sprite, nullptr);
    EXPECT_FALSE(panel.promo->Icon_banner->enabled());  // no blank tile where the icon goes
    runUntil(11.5);
    EXPECT_TRUE(panel.promo->Icon_banner->enabled());
}

// The bundle id becomes a file name below the icons and a link: only package ids get through.
TEST_F(CrossPromotionTest, BundleIdsThatAreNotPackageIdsAreSkippedWithAWarning) {
    // Each breaks the form of a package id in its own way: path separators, a leading, trailing or
    // doubled dot, no text at all, a line break, a space, a character with a meaning in a URL,
    // percent signs, and a letter outside ASCII.
    const std::vector<std::string> bad = {"../../../prefabs/ui/evil",
                                          "com/evil",
                                          "..",
                                          ".hidden",
                                          "com..evil",
                                          "com.evil.",
                                          "",
                                          "com.evil\nFake log line",
                                          "com evil",
                                          "com.evil&id=other",
                                          "%2e%2e",
                                          "com.\xC3\xA9vil"};
    // The good id mixes upper case, an underscore and a digit, all of which have to be accepted.
    std::vector<Entry> entries = {{"Good", "com.Good_2.game9"}};
    for (const std::string& b : bad) entries.push_back({"Bad", b});
    developerFile("Halvane", gamesXml(entries));
    // Where a path made from "../../../prefabs/ui/evil" would lead.
    assets.write("prefabs/ui/evil.png", "not read");

    Panel panel(world, Developers::Halvane);
    world.frame(0.1f);
    // Were the relative path let through, it would lead to the file written above, outside the
    // icon folder.
    ASSERT_EQ(Zorv_CrossPromotion::PromoGames.size(), 1u);
    EXPECT_EQ(Zorv_CrossPromotion::PromoGames[0].BundleID, "com.Good_2.game9");
    // One per bad id, and the good game's missing icon.
    EXPECT_EQ(log.count(LogLevel::Warning), static_cast<int>(bad.size()) + 1);
    // The id with a line break is quoted in its warning, so the break has to be escaped to keep
    // the message on one line.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_TRUE(log.contains("com.evil\\nFake log line"));
}

// An icon name past the file system's limit is a missing icon, not an abort.
TEST_F(CrossPromotionTest, ABundleIdTooLongForAFileNameShowsTheGameWithoutItsIcon) {
    // 4 + 252 makes 256 characters, already over the usual limit of 255 for a file name before
    // ".png" is added.
    const std::string longId = "com." + std::string(252, 'a');
    developerFile("Halvane", gamesXml({{"Long", longId}, {"Short", "com.a.short"}}));
    icon("Halvane", "com.a.short");  // the folder is there, so the long name is what fails
    Panel panel(world, Developers::Halvane);
    runUntil(1.5);
    EXPECT_EQ(panel.name(), "Long");
    ASSERT_EQ(Zorv_CrossPromotion::PromoGames.size(), 2u);
    // Only the icon is lost: the long entry stays in the list, and the entry after it still gets
    // its own icon.
    EXPECT_EQ(Zorv_CrossPromotion::PromoGames[0].Icon, nullptr);
    EXPECT_NE(Zorv_CrossPromotion::PromoGames[1].Icon, nullptr);
    // The operating system's own error text is passed on in the log.
    EXPECT_TRUE(log.contains("File name too long"));
    EXPECT_TRUE(log.contains("no icon for " + longId));
}

TEST_F(CrossPromotionTest, AValueThatNamesNoAccountReadsNothing) {
    developerFile("Halvane", gamesXml({{"One", "com.a.one"}}));
    // The cast makes a value outside the named accounts, as an enum loaded from a number could
    // hold. It gives no file name, so nothing is read, the panel hides and one warning is logged.
    Panel panel(world, static_cast<Developers>(7));
    world.frame(0.1f);
    EXPECT_TRUE(Zorv_CrossPromotion::PromoGames.empty());
    EXPECT_TRUE(panel.promo->DeveloperFile.empty());
    EXPECT_FALSE(panel.root.activeSelf());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

// The shipped files: every account has its games, each with a valid id and an icon.
TEST(CrossPromotionContent, EveryAccountShipsThreeOrFourGamesWithIcons) {
    const fs::path previous = engine::Assets::root();
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    engine::LogCapture log;
    for (Developers d : {Developers::Halvane, Developers::Quorrel, Developers::Tindrel,
                         Developers::Pellumin, Developers::Vessard}) {
        SCOPED_TRACE(std::string(game::developerName(d)));
        // A bare component without a world or panel is enough here, because GetGames is called
        // directly and not through the start of a panel.
        Zorv_CrossPromotion reader;
        reader.Developr = d;
        reader.GetGames();
        const auto& games = Zorv_CrossPromotion::PromoGames;
        // The list is not cleared between accounts, so the upper limit of 4 also shows that
        // GetGames replaces it: two accounts of at least three games each would add up to six.
        EXPECT_GE(games.size(), 3u);
        EXPECT_LE(games.size(), 4u);
        for (const auto& g : games) {
            EXPECT_NE(g.Icon, nullptr) << g.BundleID;
            EXPECT_FALSE(g.AppID.empty()) << g.BundleID;
        }
    }
    // Checked once for all accounts: no entry was skipped and no icon was missing.
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    Zorv_CrossPromotion::Initialized = false;
    Zorv_CrossPromotion::PromoGames.clear();
    engine::Assets::setRoot(previous);
}

// The prefab as the menu will hold it: under a Canvas, its PLAY button opens the game on screen.
TEST(CrossPromotionPrefab, ShowsTheFirstHalvaneGameAndItsButtonOpensTheStorePage) {
    // The runtime registers the component types, which has to happen before the prefab is
    // instantiated by their names.
    app::Runtime runtime(true);
    const fs::path previous = engine::Assets::root();
    engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    Zorv_CrossPromotion::Initialized = false;
    Zorv_CrossPromotion::PromoGames.clear();
    std::vector<std::string> opened;
    // Replaced so that the click below records the link instead of opening a real browser.
    engine::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    GameObject& canvas = runtime.world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto made = engine::instantiatePrefab("prefabs/ui/cross_promotion.json", runtime.world.scene(),
                                          &canvas);
    ASSERT_TRUE(made) << made.error();
    auto* promo = (*made)->getComponent<Zorv_CrossPromotion>();
    ASSERT_NE(promo, nullptr);
    // 90 frames of 1/60 s make 1.5 s: past the first step at 1 s and well before the second at 6
    // s, so the first game is on show.
    for (int i = 0; i < 90; ++i) runtime.world.frame(1.0f / 60);

    EXPECT_EQ(promo->Developr, Developers::Halvane);
    EXPECT_FLOAT_EQ(promo->RepeatRate, 5.0f);
    EXPECT_TRUE(promo->BannerPanel->activeInHierarchy());
    EXPECT_FALSE(promo->FramePanel->activeInHierarchy());
    EXPECT_EQ(promo->Name_banner->text, "Reef Racer");
    EXPECT_NE(promo->Icon_banner->sprite, nullptr);
    GameObject* play = (*made)->find("BannerPanel/PlayButton");
    ASSERT_NE(play, nullptr);
    // Clicking the prefab's own button tests the wiring stored in the file, not just the method
    // behind it.
    play->getComponent<engine::Button>()->click();
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStore) + "com.halvane.reefracer"});

    // The world is cleared before the shared state and the asset root are put back, as in the
    // fixture's TearDown.
    runtime.world.clear();
    engine::setUrlOpener(nullptr);
    Zorv_CrossPromotion::Initialized = false;
    Zorv_CrossPromotion::PromoGames.clear();
    engine::Assets::setRoot(previous);
}

// Zero would leave no wait between two steps, so the value is refused while the scene loads,
// before a panel can run with it.
TEST(CrossPromotionPrefab, ARepeatRateOfZeroIsALoadError) {
    app::Runtime runtime(true);  // registers the types
    TempFolder folder;
    folder.write("scene.json", R"({ "objects": [ { "name": "Promo", "components": [
        { "type": "Zorv_CrossPromotion", "RepeatRate": 0 } ] } ] })");
    auto scene = engine::loadSceneFile((folder / "scene.json").string(), "Menu");
    ASSERT_FALSE(scene);
    // The message has to name both the field and the object that holds it, so that the faulty
    // entry can be found in a large scene.
    EXPECT_NE(scene.error().find("RepeatRate"), std::string::npos) << scene.error();
    EXPECT_NE(scene.error().find("Promo"), std::string::npos) << scene.error();
}

}  // namespace
