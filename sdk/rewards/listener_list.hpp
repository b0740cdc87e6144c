#pragma once
// Callbacks registered under ids; the services' events are raised through these.
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace sdk {

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener);      // registers a callback; returns its id
    void remove(int id);             // forgets a callback; an unknown id is ignored
    void raise(Args... args) const;  // calls every callback in the order added
    size_t size() const { return listeners_.size(); }  // callbacks registered

private:
    std::map<int, Listener> listeners_;
    int lastId_ = 0;
};

template <typename... Args>
int ListenerList<Args...>::add(Listener listener) {
    listeners_.emplace(++lastId_, std::move(listener));
    return lastId_;
}

template <typename... Args>
void ListenerList<Args...>::remove(int id) {
    listeners_.erase(id);
}

template <typename... Args>
void ListenerList<Args...>::raise(Args... args) const {
    // A callback may add or remove listeners; walk a snapshot of ids and skip the removed ones.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end() && it->second) it->second(args...);
    }
}

}  // namespace sdk
