#pragma once
// An observer list. Raising calls every subscriber synchronously in
// subscription order over a snapshot, so a handler may subscribe or
// unsubscribe (itself or another) while the list is being raised: a handler
// removed during a raise is not called afterwards in that raise.
//
// A token names its slot, so unsubscribing costs the same however many
// subscribers there are: tearing down a board of hundreds of listeners stays
// linear. A removed subscriber leaves a gap in the ordered list that is
// swept once gaps outnumber subscribers.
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
        std::uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        // The low half names the slot; the high half tells this subscription
        // from earlier ones that held the same slot.
        std::uint64_t id = (++_serial << 32) | slot;
        if (id == 0) id = (++_serial << 32) | slot;
        _slots[slot] = Slot{id, static_cast<std::uint32_t>(_entries.size())};
        _entries.push_back(std::make_shared<Entry>(Entry{std::move(callback), slot, true}));
        ++_live;
        return Subscription{id};
    }

    void Unsubscribe(Subscription token) {
        auto slot = static_cast<std::uint32_t>(token.id & 0xFFFFFFFFu);
        if (token.id == 0 || slot >= _slots.size() || _slots[slot].id != token.id) return;
        auto& entry = _entries[_slots[slot].position];
        entry->live = false;
        // A raise under way holds its own reference until it ends.
        entry.reset();
        _slots[slot].id = 0;
        _free.push_back(slot);
        --_live;
        if (_entries.size() - _live > _live && _entries.size() > 16) Sweep();
    }

    void Clear() {
        for (auto& entry : _entries)
            if (entry) entry->live = false;
        _entries.clear();
        _slots.clear();
        _free.clear();
        _live = 0;
    }

    void Raise(Args... args) const {
        if (_live == 0) return;
        auto snapshot = _entries;
        for (auto& entry : snapshot)
            if (entry && entry->live && entry->callback) entry->callback(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return _live; }
    bool Empty() const { return _live == 0; }

private:
    struct Entry {
        Callback callback;
        std::uint32_t slot;
        bool live;
    };
    struct Slot {
        std::uint64_t id = 0;
        std::uint32_t position = 0;
    };

    void Sweep() {
        std::size_t kept = 0;
        for (auto& entry : _entries) {
            if (!entry) continue;
            _slots[entry->slot].position = static_cast<std::uint32_t>(kept);
            if (&_entries[kept] != &entry) _entries[kept] = std::move(entry);
            ++kept;
        }
        _entries.resize(kept);
    }

    std::vector<std::shared_ptr<Entry>> _entries;  // subscription order, with gaps
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
    std::uint64_t _serial = 0;
};

} // namespace platform
