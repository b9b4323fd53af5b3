#pragma once
// A list of callbacks keyed by the object that bound them, so a component can
// bind its refresh method once and unbind exactly its own entry when it goes.
// Binding the same object twice is a programming error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace Tovak::ObjectEssentials::Scriptable {

class BinderBase {
public:
    virtual ~BinderBase() = default;
    virtual void UnBind(const void* binding) = 0;
    virtual bool IsBound(const void* binding) const = 0;
    virtual std::size_t Count() const = 0;
};

template <typename T>
class Binder : public BinderBase {
public:
    using Callback = std::function<void(const T&)>;

    struct Entry {
        const void* binding = nullptr;
        Callback raised;
        std::string id;
        std::uint64_t serial = 0;
    };

    void Bind(Callback callback, const void* binding) {
        if (IsBound(binding)) throw platform::InvalidOperationError("The object is already bound to this binder.");
        binds.push_back({binding, std::move(callback), {}, ++_nextSerial});
    }

    void UnBind(const void* binding) override {
        binds.erase(std::remove_if(binds.begin(), binds.end(), [binding](const Entry& b) { return b.binding == binding; }),
                    binds.end());
    }

    bool IsBound(const void* binding) const override {
        for (const auto& b : binds)
            if (b.binding == binding) return true;
        return false;
    }

    std::size_t Count() const override { return binds.size(); }

    // Over a snapshot, so a callback may bind or unbind while being called; an
    // entry unbound during the raise is not called afterwards in it.
    void Raised(const T& value) const {
        auto snapshot = binds;
        for (const auto& b : snapshot)
            if (b.raised && StillBound(b.serial)) b.raised(value);
    }

    std::vector<Entry> binds;

private:
    bool StillBound(std::uint64_t serial) const {
        for (const auto& b : binds)
            if (b.serial == serial) return true;
        return false;
    }
    std::uint64_t _nextSerial = 0;
};

} // namespace Tovak::ObjectEssentials::Scriptable
