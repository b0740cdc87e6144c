/*
 * Turns a clip's JSON text into keyframe tracks and events ordered by time, then samples the
 * tracks at a play time. load goes through a shared cache and hands the text to parse, which does
 * the checks and precomputation up front, so sampling can rely on sorted keys and ready rotation
 * spans. Both sampling methods map the play time into the clip with clipTime, then run sampleTrack
 * on each track.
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
    static AssetCache<const AnimationClip> c;
    return c;
}

// Both ends are allowed. In a looping clip a key at length is approached but not reached, since
// clipTime wraps length to 0.
void checkTime(const JsonFields& f, std::string_view key, float time, float length) {
    if (time < 0.0f || time > length)
        f.fail(key,
               std::to_string(time) + " is outside the clip (0 to " + std::to_string(length) + ")");
}

// Binary search, so keys must be sorted by time. With keys at 0, 1 and 2 and t = 1.25, next is the
// key at 2, index becomes 1 and the weight is 0.25. Where keys share a time, the last of them
// counts from that time on.
template <class Key>
float segmentOf(const std::vector<Key>& keys, float t, size_t& index) {
    // Past either end the nearest key holds: index names it and the weight is 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) {
        index = 0;
        return 0.0f;
    }
    if (next == keys.end()) {
        index = keys.size() - 1;
        return 0.0f;
    }
    index = static_cast<size_t>(next - keys.begin()) - 1;
    const float span = next->time - (next - 1)->time;
    return span > 0.0f ? (t - (next - 1)->time) / span : 1.0f;
}

RotationSpan spanBetween(glm::quat a, glm::quat b) {
    // As glm::slerp does it: the short way round, and a straight blend where the keys nearly
    // coincide.
    RotationSpan span;
    float cosAngle = glm::dot(a, b);
    span.to = b;
    // q and -q are the same rotation; a negative dot product means the blend would go the long way
    // round, so the target is negated.
    if (cosAngle < 0.0f) {
        span.to = -b;
        cosAngle = -cosAngle;
    }
    // inverseSin stays 0 here, which tells slerpSpan to blend straight. Going on would divide by a
    // sine near 0, or take acos of a value rounded above 1.
    if (cosAngle > 1.0f - glm::epsilon<float>()) return span;
    span.angle = std::acos(cosAngle);
    span.inverseSin = 1.0f / std::sin(span.angle);
    return span;
}

glm::quat slerpSpan(glm::quat a, const RotationSpan& span, float w) {
    if (span.inverseSin == 0.0f)
        return {a.w + (span.to.w - a.w) * w, a.x + (span.to.x - a.x) * w,
                a.y + (span.to.y - a.y) * w, a.z + (span.to.z - a.z) * w};
    return (std::sin((1.0f - w) * span.angle) * a + std::sin(w * span.angle) * span.to) *
           span.inverseSin;
}

template <class Key, class Value>
Value lerpKeys(const std::vector<Key>& keys, float t, Value Key::*member) {
    size_t i = 0;
    const float w = segmentOf(keys, t, i);
    // A weight of 0 may mean that i is the last key, so keys[i + 1] must not be read.
    if (w == 0.0f) return keys[i].*member;
    return keys[i].*member + (keys[i + 1].*member - keys[i].*member) * w;
}

// Writes a channel and raises its flag if the track keys it; other fields of part stay as they
// were. The empty checks matter because segmentOf gives index 0 even for an empty list.
void sampleTrack(const AnimationTrack& track, float t, PartPose& part) {
    if (!track.positions.empty()) {
        part.position = lerpKeys(track.positions, t, &PositionKey::position);
        part.hasPosition = true;
    }
    if (!track.rotations.empty()) {
        size_t i = 0;
        const float w = segmentOf(track.rotations, t, i);
        // A non-zero weight means a key follows rotations[i], so spans[i] exists although spans is
        // one shorter.
        part.rotation = w == 0.0f ? track.rotations[i].rotation
                                  : slerpSpan(track.rotations[i].rotation, track.spans[i], w);
        part.hasRotation = true;
    }
    if (!track.scales.empty()) {
        part.scale = lerpKeys(track.scales, t, &ScaleKey::scale);
        part.hasScale = true;
    }
    if (!track.alphas.empty()) {
        part.alpha = lerpKeys(track.alphas, t, &AlphaKey::alpha);
        part.hasAlpha = true;
    }
}

}  // namespace

AnimationClip::Result AnimationClip::parse(std::string_view path, std::string_view text) {
    auto clip = std::make_shared<AnimationClip>();
    clip->path_ = std::string(path);
    try {
        const nlohmann::json root = parseJsonText(text);
        const JsonFields top(root, "", {"length", "loop", "tracks", "events"});
        clip->length_ = top.number("length");
        // clipTime takes a remainder by length and the animator divides by it, so 0 can't be let
        // in.
        if (clip->length_ <= 0.0f) top.fail("length", "must be above 0");
        clip->loop_ = top.boolean("loop", false);

        const nlohmann::json& tracks =
            top.has("tracks") ? top.object("tracks") : nlohmann::json::object();
        for (auto it = tracks.begin(); it != tracks.end(); ++it) {
            AnimationTrack track{it.key(), {}, {}, {}, {}, {}};
            const std::string trackPlace = "track '" + it.key() + "'";
            if (!it->is_array()) throw LoadFailure{trackPlace + ": expected an array of keyframes"};
            for (size_t i = 0; i < it->size(); ++i) {
                const JsonFields key((*it)[i], trackPlace + " keyframe " + std::to_string(i),
                                     {"t", "position", "euler", "scale", "alpha"});
                const float t = key.number("t");
                checkTime(key, "t", t, clip->length_);
                if (key.has("position")) track.positions.push_back({t, key.vec3("position")});
                if (key.has("euler"))
                    track.rotations.push_back({t, quatFromEuler(key.vec3("euler"))});
                if (key.has("scale")) track.scales.push_back({t, key.vec3("scale")});
                if (key.has("alpha")) {
                    const float alpha = key.number("alpha");
                    if (alpha < 0.0f || alpha > 1.0f) key.fail("alpha", "must be from 0 to 1");
                    track.alphas.push_back({t, alpha});
                }
            }
            auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
            // segmentOf needs time order. Stable sorting keeps file order among equal times, so
            // two keys at 0.3 make a jump: the pose heads for the first until 0.3 and takes the
            // second from there.
            std::stable_sort(track.positions.begin(), track.positions.end(), byTime);
            std::stable_sort(track.rotations.begin(), track.rotations.end(), byTime);
            std::stable_sort(track.scales.begin(), track.scales.end(), byTime);
            std::stable_sort(track.alphas.begin(), track.alphas.end(), byTime);
            // Spans pair neighbours, so they are built after the sort. Writing i + 1 < size() also
            // works for an empty list, where size() - 1 would wrap around.
            for (size_t i = 0; i + 1 < track.rotations.size(); ++i)
                track.spans.push_back(
                    spanBetween(track.rotations[i].rotation, track.rotations[i + 1].rotation));
            clip->tracks_.push_back(std::move(track));
        }
        // Settles the track order that the slots given to sampleInto are matched against by index.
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
        // The animator stops at the first event past its step, which needs time order; events at
        // one time fire in file order.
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
    return cache().get(resolved->string(), [&]() -> Result {
        auto text = Assets::readText(path);
        if (!text) return tl::unexpected(text.error());
        return parse(path, *text);
    });
}

void AnimationClip::clearCache() { cache().clear(); }

// With a length of 0.5, 1.2 becomes 0.2 when looping and 0.5 when not. Exactly 0.5 wraps to 0 in a
// loop but holds the last frame otherwise.
double AnimationClip::clipTime(double playTime) const {
    if (playTime <= 0.0) return 0.0;
    if (!loop_) return std::min(playTime, static_cast<double>(length_));
    return std::fmod(playTime, static_cast<double>(length_));
}

Pose AnimationClip::sample(double playTime) const {
    // Wrapped as a double and narrowed after, so a long play time keeps its precision.
    const float t = static_cast<float>(clipTime(playTime));
    Pose pose;
    pose.parts.reserve(tracks_.size());
    for (const AnimationTrack& track : tracks_) {
        PartPose part;
        part.part = track.part;
        sampleTrack(track, t, part);
        if (part.hasPosition || part.hasRotation || part.hasScale || part.hasAlpha)
            pose.parts.push_back(std::move(part));
    }
    return pose;
}

// slots needs an entry per track, each a valid index into out.
void AnimationClip::sampleInto(double playTime, std::span<const int> slots,
                               std::span<PartPose> out) const {
    const float t = static_cast<float>(clipTime(playTime));
    for (size_t i = 0; i < tracks_.size(); ++i) sampleTrack(tracks_[i], t, out[slots[i]]);
}

}  // namespace engine
