#pragma once
// The five scenes. A scene is registered and loaded under its member's name, never its number.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

enum class Scenes : int32_t {
    MySplashScreen = 0,
    MyMainMenu = 1,
    MyLevelSelection = 2,
    MyPlayerSelection = 3,
    MyGamePlay = 4,
};

inline constexpr std::array<std::pair<Scenes, std::string_view>, 5> kSceneNames{{
    {Scenes::MySplashScreen, "MySplashScreen"},
    {Scenes::MyMainMenu, "MyMainMenu"},
    {Scenes::MyLevelSelection, "MyLevelSelection"},
    {Scenes::MyPlayerSelection, "MyPlayerSelection"},
    {Scenes::MyGamePlay, "MyGamePlay"},
}};

// The member's name, the name its scene is registered under; "" for a value outside the five.
constexpr std::string_view sceneName(Scenes scene) {
    for (const auto& [member, name] : kSceneNames)
        if (member == scene) return name;
    return {};
}

// The member of that exact name (case counts).
constexpr std::optional<Scenes> parseScene(std::string_view name) {
    for (const auto& [member, text] : kSceneNames)
        if (text == name) return member;
    return std::nullopt;
}
