#pragma once
// Keeps one background-music object alive across scene loads; a scene entered again brings a
// duplicate, which removes itself at once.
#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class BgSoundController : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;      // becomes the keeper, or destroys its duplicate object
    void onDestroy() override;  // the keeper going leaves none behind

    // --- access ---
    static BgSoundController* Instance() {
        return instance;
    }  // the keeper, or null; never makes one
    // A scene with music of its own silences the music kept from an earlier one, which would
    // otherwise play on under it and ignore the music setting. Nothing when `own` is the keeper's.
    static void giveWayTo(const engine::AudioSource& own);
    // The kept source that already plays `own`'s track, or null: a scene with the same music
    // carries it on instead of starting its own copy from the beginning.
    static engine::AudioSource* carrying(const engine::AudioSource& own);

    // --- fields ---
    static BgSoundController* instance;  // the surviving music keeper
};

}  // namespace game
