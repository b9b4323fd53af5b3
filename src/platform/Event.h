#pragma once
// An observer list. Raising calls every subscriber synchronously in
// subscription order over a snapshot, so a handler may subscribe or
// unsubscribe (itself or another) while the list is being raised: a handler
// removed during a raise is not called afterwards in that raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Subscription&) const = default;
};

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Subscription Subscribe(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{++_nextId, std::move(callback), true});
        _entries.push_back(entry);
        return Subscription{entry->id};
    }

    void Unsubscribe(Subscription token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->id == token.id) {
                (*it)->live = false;
                _entries.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& entry : _entries) entry->live = false;
        _entries.clear();
    }

    void Raise(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (auto& entry : snapshot)
            if (entry->live && entry->callback) entry->callback(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
};

} // namespace platform
