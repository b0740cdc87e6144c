/*
 * Turns clip JSON into immutable keyframe tracks and works out a pose from them at a given play
 * time. load() resolves the asset path and goes through a shared cache to parse(), which validates
 * times, converts euler angles to quaternions and sorts keys, tracks and events. sample() depends
 * on that sorting: it maps the play time into the clip with clipTime(), then interpolates each
 * track between the two keys around it. Failures in reading or parsing come back as error text,
 * not as exceptions.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/json_fields.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/asset_cache.hpp"
#include "engine/io/assets.hpp"

namespace engine {

namespace {

// Animators hold their clips; a clip no animator plays is read again when one needs it.
AssetCache<const AnimationClip>& cache() {
    // A function-local static is built on first use, so the order in which globals are initialised
    // does not matter.
    static AssetCache<const AnimationClip> c;
    return c;
}

void checkTime(const JsonFields& f, std::string_view key, float time, float length) {
    // Both ends are allowed: in a clip of length 2, times 0 and 2 pass and 2.1 fails.
    if (time < 0.0f || time > length)
        f.fail(key,
               std::to_string(time) + " is outside the clip (0 to " + std::to_string(length) + ")");
}

// Needs at least one key, sorted by time; sample() checks for empty lists before calling. The
// search finds the first key later than t, so with keys at 0 and 0.4 and t = 0.1 the weight is
// 0.25. Where two keys share a time, the later one in the list takes over from that time on, which
// gives an instant jump.
template <class Key>
auto sampleKeys(const std::vector<Key>& keys, float t, auto member, auto mix) {
    // Past either end the nearest key holds.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().*member;
    if (next == keys.end()) return keys.back().*member;
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float w = span > 0.0f ? (t - a.time) / span : 1.0f;
    return mix(a.*member, b.*member, w);
}

}  // namespace

AnimationClip::Result AnimationClip::parse(std::string_view path, std::string_view text) {
    auto clip = std::make_shared<AnimationClip>();
    clip->path_ = std::string(path);
    try {
        const nlohmann::json root = parseJsonText(text);
        const JsonFields top(root, "", {"length", "loop", "tracks", "events"});
        clip->length_ = top.number("length");
        // clipTime() and the animator divide by the length, so zero must never get through.
        if (clip->length_ <= 0.0f) top.fail("length", "must be above 0");
        clip->loop_ = top.boolean("loop", false);

        const nlohmann::json& tracks =
            top.has("tracks") ? top.object("tracks") : nlohmann::json::object();
        for (auto it = tracks.begin(); it != tracks.end(); ++it) {
            AnimationTrack track{it.key(), {}, {}};
            const std::string trackPlace = "track '" + it.key() + "'";
            if (!it->is_array()) throw LoadFailure{trackPlace + ": expected an array of keyframes"};
            for (size_t i = 0; i < it->size(); ++i) {
                const JsonFields key((*it)[i], trackPlace + " keyframe " + std::to_string(i),
                                     {"t", "position", "euler"});
                const float t = key.number("t");
                checkTime(key, "t", t, clip->length_);
                if (key.has("position")) track.positions.push_back({t, key.vec3("position")});
                if (key.has("euler"))
                    track.rotations.push_back({t, quatFromEuler(key.vec3("euler"))});
            }
            auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
            // Stable, so keys with equal times keep their file order, and that order decides which
            // one holds after a jump.
            std::stable_sort(track.positions.begin(), track.positions.end(), byTime);
            std::stable_sort(track.rotations.begin(), track.rotations.end(), byTime);
            clip->tracks_.push_back(std::move(track));
        }
        // sample() walks the tracks in this order, so the parts of a pose come out sorted by name.
        std::sort(clip->tracks_.begin(), clip->tracks_.end(),
                  [](const AnimationTrack& a, const AnimationTrack& b) { return a.part < b.part; });

        const nlohmann::json& events = top.optionalArray("events");
        for (size_t i = 0; i < events.size(); ++i) {
            const JsonFields ev(events[i], "event " + std::to_string(i),
                                {"time", "function", "int"});
            AnimationEvent event{ev.number("time"), ev.text("function"), ev.optionalInt("int")};
            checkTime(ev, "time", event.time, clip->length_);
            clip->events_.push_back(std::move(event));
        }
        // The animator stops scanning at the first event beyond its step, which is only right
        // while events are in time order. Events at the same time fire in file order.
        std::stable_sort(
            clip->events_.begin(), clip->events_.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    } catch (const LoadFailure& failure) {
        return tl::unexpected(std::string(path) + ": " + failure.message);
    } catch (const std::exception& e) {
        return tl::unexpected(std::string(path) + ": " + e.what());
    }
    return clip;
}

AnimationClip::Result AnimationClip::load(std::string_view path) {
    auto resolved = Assets::resolve(path);
    if (!resolved) return tl::unexpected(resolved.error());
    // Keyed by the resolved path, so two spellings of one file share a clip. parse() still gets
    // the path as passed in, which is what its error messages show.
    return cache().get(resolved->string(), [&]() -> Result {
        auto text = Assets::readText(path);
        if (!text) return tl::unexpected(text.error());
        return parse(path, *text);
    });
}

void AnimationClip::clearCache() { cache().clear(); }

double AnimationClip::clipTime(double playTime) const {
    if (playTime <= 0.0) return 0.0;
    if (!loop_) return std::min(playTime, static_cast<double>(length_));
    // An exact multiple of the length wraps to the start: with length 0.5, a play time of 1.25
    // gives 0.25 and 1.0 gives 0, not the last frame.
    return std::fmod(playTime, static_cast<double>(length_));
}

Pose AnimationClip::sample(double playTime) const {
    // Wrapped as a double and narrowed afterwards, so a play head that has run for a long time
    // loses no precision between keys.
    const float t = static_cast<float>(clipTime(playTime));
    Pose pose;
    pose.parts.reserve(tracks_.size());
    for (const AnimationTrack& track : tracks_) {
        PartPose part{track.part, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false, false};
        if (!track.positions.empty()) {
            part.position =
                sampleKeys(track.positions, t, &PositionKey::position,
                           [](glm::vec3 a, glm::vec3 b, float w) { return glm::mix(a, b, w); });
            part.hasPosition = true;
        }
        if (!track.rotations.empty()) {
            // glm::slerp takes the shorter way round, so two keys 270 degrees apart play as a 90
            // degree turn in the opposite direction. A larger turn needs keys in between.
            part.rotation =
                sampleKeys(track.rotations, t, &RotationKey::rotation,
                           [](glm::quat a, glm::quat b, float w) { return glm::slerp(a, b, w); });
            part.hasRotation = true;
        }
        // A track without keys adds no part, which leaves that object's transform untouched.
        if (part.hasPosition || part.hasRotation) pose.parts.push_back(std::move(part));
    }
    return pose;
}

}  // namespace engine
