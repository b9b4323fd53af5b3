#pragma once
// A subscription list keyed by who subscribed: each entry carries either the
// subscribing object (compared by identity) or a string id, so an object can
// bind its refresh once and later unbind itself without keeping a token.
// Binding the same object, or the same id, twice is an InvalidOperationError.
// Raising calls every callback in insertion order, over a copy of the list.
//
// `Binder<T>` passes one value; `Binder<T1, T2>` and `Binder<T1, T2, T3>` pass
// two or three.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace Tovak::Presets {

template <typename Callback>
class BinderBase {
public:
    struct BindSettings {
        const void* binding = nullptr;  // none when the entry is keyed by id
        Callback raised;
        std::optional<std::string> id;
    };

    void UnBind(const void* binding) {
        if (!binding) return;
        Erase([binding](const BindSettings& b) { return b.binding == binding; });
    }
    void UnBind(const std::string& id) {
        Erase([&id](const BindSettings& b) { return b.id && *b.id == id; });
    }
    void UnBind(const char* id) { UnBind(std::string(id)); }

    bool HasBinding(const void* binding) const {
        return binding && std::any_of(binds.begin(), binds.end(),
                                      [binding](const BindSettings& b) { return b.binding == binding; });
    }
    bool HasBinding(const std::string& id) const {
        return std::any_of(binds.begin(), binds.end(), [&id](const BindSettings& b) { return b.id && *b.id == id; });
    }
    bool HasBinding(const char* id) const { return HasBinding(std::string(id)); }

    void Clear() { binds.clear(); }
    // Drops the entries nobody can unbind: no binding object and no (or an empty) id.
    void ClearEmpty() {
        Erase([](const BindSettings& b) { return !b.binding && (!b.id || b.id->empty()); });
    }

    const std::vector<BindSettings>& Binds() const { return binds; }
    std::size_t Count() const { return binds.size(); }

protected:
    void BindObject(Callback callback, const void* binding) {
        if (HasBinding(binding)) throw platform::InvalidOperationError("The object is already bound to this binder.");
        binds.push_back(BindSettings{binding, std::move(callback), std::nullopt});
    }
    void BindId(Callback callback, std::string id) {
        if (HasBinding(id))
            throw platform::InvalidOperationError("A binding with the id \"" + id + "\" already exists.");
        binds.push_back(BindSettings{nullptr, std::move(callback), std::move(id)});
    }

    template <typename Pred>
    void Erase(Pred pred) {
        binds.erase(std::remove_if(binds.begin(), binds.end(), pred), binds.end());
    }

    std::vector<BindSettings> binds;
};

template <typename... Args>
class Binder : public BinderBase<std::function<void(const Args&...)>> {
public:
    using Callback = std::function<void(const Args&...)>;
    using Base = BinderBase<Callback>;

    // Keyed by the subscribing object; a null object makes an entry only Clear
    // and ClearEmpty remove.
    void Bind(Callback callback, const void* binding) { this->BindObject(std::move(callback), binding); }
    void Bind(Callback callback, std::nullptr_t) { this->BindObject(std::move(callback), nullptr); }
    // Keyed by an id.
    void Bind(Callback callback, const std::string& id) { this->BindId(std::move(callback), id); }
    void Bind(Callback callback, const char* id) { this->BindId(std::move(callback), id); }

    void Raised(const Args&... values) const {
        if (this->binds.empty()) return;
        auto snapshot = this->binds;
        for (const auto& entry : snapshot)
            if (entry.raised) entry.raised(values...);
    }
};

} // namespace Tovak::Presets
