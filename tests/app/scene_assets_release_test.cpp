// What a scene shows goes when the player leaves it: once the next scene is in, the pictures and
// sounds of the old one are released unless something still on stage shows them too.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "support/fresh_game.hpp"

namespace {

// Textures and clips are held weakly so that this record doesn't keep alive the things whose
// release is being tested. The addresses in "all" serve to skip repeats and, later, to ask whether
// a scene shows a given object.
struct Shown {
    std::vector<std::weak_ptr<engine::Texture>> textures;
    std::vector<std::weak_ptr<engine::AudioClip>> clips;
    std::set<const void*> all;  // everything above, by address
};

Shown shownIn(engine::World& world) {
    Shown s;
    auto texture = [&](const std::shared_ptr<engine::Texture>& t) {
        // insert().second is true only the first time an address is seen, so a texture shared by
        // several images or materials is listed once.
        if (t && s.all.insert(t.get()).second) s.textures.push_back(t);
    };
    for (auto* image : world.findObjectsOfType<engine::Image>(true)) texture(image->sprite);
    for (auto* renderer : world.findObjectsOfType<engine::Renderer>(true))
        for (auto& material : renderer->materials)
            if (material) texture(material->mainTexture());
    for (auto* source : world.findObjectsOfType<engine::AudioSource>(true))
        if (source->clip && s.all.insert(source->clip.get()).second)
            s.clips.push_back(source->clip);
    return s;
}

TEST(SceneAssetsRelease, LeavingASceneReleasesWhatOnlyItShowed) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"MyMainMenu", "MyLevelSelection"},
        {"MyGamePlay", "MyMainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        // Folder, game and runtime are made anew for each row, so nothing loaded for one pair of
        // scenes is still held by them in the next.
        TempFolder data;
        FreshGame game(data);
        app::Runtime runtime(true);
        ASSERT_TRUE(runtime.scenes.loadRegistry());
        ASSERT_TRUE(runtime.scenes.loadScene(c.from));
        for (int f = 0; f < 3; ++f) runtime.world.frame(1.0f / 60);
        const Shown before = shownIn(runtime.world);
        // With no pictures recorded, the texture loop below would pass without checking a single
        // one.
        ASSERT_FALSE(before.textures.empty());

        ASSERT_TRUE(runtime.scenes.loadScene(c.to));
        for (int f = 0; f < 3; ++f) runtime.world.frame(1.0f / 60);
        const Shown after = shownIn(runtime.world);
        for (const auto& weak : before.textures) {
            // lock() gives null once the last owner is gone, which is the release wanted. A
            // picture still alive must be among those the new scene shows. Comparing addresses is
            // sound here because an object that can still be locked has been alive all along, so
            // its address can't have been reused.
            if (auto held = weak.lock()) {
                EXPECT_TRUE(after.all.count(held.get()))
                    << "picture " << held->path() << " is still held";
            }
        }
        for (const auto& weak : before.clips) {
            if (auto held = weak.lock()) {
                EXPECT_TRUE(after.all.count(held.get()))
                    << "sound " << held->path() << " is still held";
            }
        }
    }
}

}  // namespace
