#pragma once
// The store every file loader keeps (textures, sounds, materials, animation clips): a file read
// once is shared for as long as something holds it, and a file that keeps failing is reported
// the first time only. Keys are resolved file paths, so tests that point the assets root
// elsewhere never collide.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

#include "engine/core/log.hpp"

namespace engine {

template <class T>
class AssetCache {
public:
    using Result = tl::expected<std::shared_ptr<T>, std::string>;

    // The held asset of `key`, else what `load()` (returning a Result) makes of it. The load runs
    // unlocked, so it may use other caches (a material loads its textures) or warn.
    template <class Load>
    Result get(const std::string& key, Load&& load) {
        if (auto held = find(key)) return held;
        Result loaded = load();
        if (!loaded) return loaded;
        std::lock_guard lock(mutex_);
        std::weak_ptr<T>& slot = held_[key];
        if (auto first = slot.lock()) return first;  // another thread read it meanwhile
        slot = *loaded;
        return loaded;
    }

    std::shared_ptr<T> find(const std::string& key) const {
        std::lock_guard lock(mutex_);
        auto it = held_.find(key);
        return it == held_.end() ? nullptr : it->second.lock();
    }

    // A warning the first time `key` fails; later failures of the same file stay quiet.
    void warnOnce(const std::string& key, std::string_view text) {
        {
            std::lock_guard lock(mutex_);
            if (!warned_.insert(key).second) return;
        }
        log::warning(text);
    }

    // Calls fn(T&) for every asset still held somewhere.
    template <class Fn>
    void forEachHeld(Fn&& fn) {
        std::lock_guard lock(mutex_);
        for (auto& [key, weak] : held_)
            if (auto held = weak.lock()) fn(*held);
    }

    void clear() {  // forget every asset and warning; held ones stay valid
        std::lock_guard lock(mutex_);
        held_.clear();
        warned_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::weak_ptr<T>> held_;
    std::set<std::string> warned_;
};

}  // namespace engine
