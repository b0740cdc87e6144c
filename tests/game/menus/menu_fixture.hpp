/*
 * Builds menus object by object, without a scene file, so a test can reach each reference the
 * controllers use. MenuWorld owns the temp folder, the reset game state and the runtime, and
 * offers helpers to create objects, run frames and read the save. Menu and Selection each create
 * an inactive root, add the controller, wire its fields and then wait: open() activates the root
 * and runs one frame, which starts the controller. A test that wants a particular save or setting
 * therefore has to put it in place before open().
 */
#pragma once
// A headless world with a temp data folder and the menus built in code: the main menu with every
// panel, indicator and source it drives, and the character selection on a panel of its own.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/zorv_main_menu.hpp"
#include "game/menus/zorv_player_selection.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace menutest {

using Textures = std::vector<std::shared_ptr<engine::Texture>>;

// Each picture is a single opaque white pixel, so they differ by name and identity only: prefix
// "avatar" and count 6 give "avatar0" to "avatar5".
inline Textures pictures(int count, const std::string& prefix) {
    Textures out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            engine::Texture::fromPixels(prefix + std::to_string(i), 1, 1, {255, 255, 255, 255}));
    return out;
}

class MenuWorld {
public:
    MenuWorld() : runtime(true) {}
    // Clears the world in the destructor body, while the runtime, the game state and the temp
    // folder still exist; the members are destroyed only after it.
    ~MenuWorld() { runtime.world.clear(); }

    // The active flag is set before the caller can add a component. Passing false thus gives an
    // object whose components can be wired up before they start.
    engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr,
                               bool active = true) {
        engine::GameObject& o = runtime.world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    template <class T>
    T& with(const std::string& name, engine::GameObject* parent = nullptr) {
        return object(name, parent).addComponent<T>();
    }
    // The clip carries the object's name, which is what starts() counts by: source("click") is
    // later checked with starts("click").
    engine::AudioSource& source(const std::string& name, float seconds = 0.3f) {
        auto& s = with<engine::AudioSource>(name);
        s.clip = engine::AudioClip::make(name, seconds);
        return s;
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) runtime.world.frame(dt);
    }

    // --- the save file ---
    std::filesystem::path saveFile() const { return data / Zorv_SaveLoad::kFileName; }
    // Reads the file and not the live SaveData, so it shows what was really saved. The last
    // argument turns parse exceptions off: broken text gives a discarded value instead of a throw.
    nlohmann::json saved() const {
        return nlohmann::json::parse(readText(saveFile()), nullptr, false);
    }
    // Goes straight to disk and leaves SaveData::Instance() as it was, so the record counts only
    // once the game loads it.
    void writeSave(const SaveData& record) const { writeText(saveFile(), record.toText()); }

    // Times a clip was started, by the silent backend of headless runs.
    int starts(const std::string& clip) const {
        // Each matching event adds one, as the comparison converts to 0 or 1. Without a silent
        // backend the answer is 0, the same as for a clip that was not started.
        int count = 0;
        if (auto* silent = engine::Audio::silent())
            for (const auto& e : silent->events()) count += e.clip == clip;
        return count;
    }

    // The order of these three members matters: the game state is reset onto the folder before the
    // runtime is built, and destruction runs the other way, with the folder going last.
    TempFolder data;
    FreshGame fresh{data};
    app::Runtime runtime;
};

// The main menu with everything it drives; started by activating `root`.
struct Menu {
    explicit Menu(MenuWorld& w) {
        root = &w.object("MainMenu", nullptr, false);
        menu = &root->addComponent<game::Zorv_MainMenu>();
        auto& ui = menu->menu_UI;
        ui.profileImg = &w.with<engine::Image>("ProfileImg");
        ui.ReplaceableAvatar = &w.with<engine::Image>("ReplaceableAvatar");
        ui.profileName = &w.with<engine::Text>("ProfileName");
        ui.totalCoins = &w.with<engine::Text>("TotalCoins");
        // Help and Exit start active, the menu and profile panels inactive, so a panel found in
        // another state was switched by the menu. The first entry spells out std::pair to fix the
        // element type for the bare braces after it.
        for (auto [field, name] : {std::pair{&ui.HelpScreen, "Help"},
                                   {&ui.ExitDialogue, "Exit"},
                                   {&ui.menuPanel, "MenuPanel"},
                                   {&ui.profilePanel, "ProfilePanel"}}) {
            *field = &w.object(name);
            (*field)->setActive(std::string(name) != "MenuPanel" &&
                                std::string(name) != "ProfilePanel");
        }
        // Needs ui.profilePanel as its parent, so it has to come after the loop that fills that
        // pointer.
        engine::GameObject& nameField = w.object("NameField", ui.profilePanel);
        field = &nameField.addComponent<engine::InputField>();
        ui.inputName = &w.with<engine::Text>("Typed", &nameField);
        // The field and the menu share one Text, so what type() enters is what the menu finds in
        // inputName.
        field->textComponent = ui.inputName;

        auto& s = menu->settingsProps;
        // Ten separate objects under one name. A lookup by name can't tell them apart; use the
        // fields of settingsProps.
        for (auto* indicator :
             {&s.soundOn, &s.soundOff, &s.musicOn, &s.musicOff, &s.vibrationOn, &s.vibrationOff,
              &s.leftControlOn, &s.leftControlOff, &s.rightControlOn, &s.rightControlOff})
            *indicator = &w.object("Indicator");
        menu->bgMusic = &w.source("music", 8.0f);
        menu->bgMusic->loop = true;
        menu->bgMusic->setEnabled(false);  // as the scene has it: the settings start it
        menu->defaultBtn_SFX = &w.source("click");
        menu->playBtn_SFX = &w.source("play");
        // The avatars are declared further down but already filled, since member initialisers run
        // before the constructor body.
        menu->playerAvatars = avatars;
    }
    void open(MenuWorld& w) {
        root->setActive(true);
        w.frames(1);
    }
    void type(const std::string& name) { field->setText(name); }

    Textures avatars = pictures(6, "avatar");
    engine::GameObject* root = nullptr;
    game::Zorv_MainMenu* menu = nullptr;
    engine::InputField* field = nullptr;
};

// The character selection on its panel, with a row of models; started by activating `panel`.
struct Selection {
    // One character as a row of plain values; a free one has locked false and price 0.
    struct Entry {
        const char* name;
        int health, damage, range;
        bool locked;
        int price;
    };

    // Wires a full selection screen and one model per entry. The index of an entry is also its
    // index in playerProps and the number in its model's name, so tests can use one number for the
    // three.
    Selection(MenuWorld& w, const std::vector<Entry>& entries) {
        panel = &w.object("CharacterPanel", nullptr, false);
        selection = &panel->addComponent<game::Zorv_PlayerSelection>();
        auto& ui = selection->uIElements;
        ui.buyBtn = &w.with<engine::Button>("Buy", panel);
        ui.nextBtn = &w.with<engine::Button>("Next", panel);
        ui.profileImg = &w.with<engine::Image>("Avatar", panel);
        ui.loadingFillBar = &w.with<engine::Image>("LoadingFill", panel);
        ui.profileName = &w.with<engine::Text>("Name", panel);
        ui.requiredCoins = &w.with<engine::Text>("Price", panel);
        ui.loadProgressText = &w.with<engine::Text>("Progress", panel);
        ui.totalCoins = &w.with<engine::Text>("Coins", panel);
        ui.notEnoughCoins = &w.with<engine::Text>("NotEnough", panel);
        ui.notEnoughCoins->setEnabled(false);
        // The popup and the loading panel start closed, so finding one open means the controller
        // opened it.
        ui.buyingPopup = &w.object("Popup", panel, false);
        ui.rightBtn = &w.object("Right", panel);
        ui.leftBtn = &w.object("Left", panel);
        ui.loadingPanel = &w.object("Loading", panel, false);
        auto& stats = selection->playerStats;
        stats.playerName = &w.with<engine::Text>("CharacterName", panel);
        stats.healthFill = &w.with<engine::Image>("Health", panel);
        stats.damageFill = &w.with<engine::Image>("Damage", panel);
        stats.rangeFill = &w.with<engine::Image>("Range", panel);
        auto& sounds = selection->soundProps;
        sounds.defaultBtnSFX = &w.source("select_click");
        sounds.nextBtnSFX = &w.source("next");
        sounds.backBtnSFX = &w.source("back");
        sounds.selectionBtnSFX = &w.source("browse");
        sounds.purchasingSFX = &w.source("purchase");
        selection->playerAvatars = pictures(6, "selection_avatar");

        // The row stands outside the panel, so its own active flag doesn't depend on the panel's;
        // each model starts inactive until it is chosen to be shown.
        row = &w.object("Row");
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            engine::GameObject& model = w.object("Model" + std::to_string(i), row, false);
            // Models stand five units apart towards negative x: model 2 is at -10, so a row moved
            // to x = 10 has it at the origin.
            model.transform().setLocalPosition({-5.0f * static_cast<float>(i), 0, 0});
            selection->playerProps.push_back(
                {e.name, e.health, e.damage, e.range, &model, e.locked, e.price, false});
        }
        selection->selectionSlider = row;
    }
    void open(MenuWorld& w) {
        panel->setActive(true);
        w.frames(1);
    }
    // Looks at the object's own flag and not at its parents, so the answer is the same whether or
    // not the panel is open.
    bool shown(engine::GameObject* o) const { return o->activeSelf(); }
    bool buyOffered() const { return selection->uIElements.buyBtn->gameObject().activeSelf(); }
    bool nextOffered() const { return selection->uIElements.nextBtn->gameObject().activeSelf(); }

    engine::GameObject* panel = nullptr;
    engine::GameObject* row = nullptr;
    game::Zorv_PlayerSelection* selection = nullptr;
};

// Two free characters and three for sale, as a scene would configure them.
inline const std::vector<Selection::Entry> kRoster = {
    {"BLAZE", 70, 60, 50, false, 0},  {"SKY", 60, 55, 75, false, 0},
    {"FERN", 100, 50, 0, true, 150},  {"SUNNY", 65, 80, 55, true, 300},
    {"EMBER", 90, 85, 80, true, 800},
};

}  // namespace menutest
