#pragma once
// The handle through which code reads one preset: a key, a default and a
// cache. On first use it finds its table through PresetServer and listens to
// the table's `Updated`; without a table it answers its default (and looks for
// the table again on the next read).
//
// With caching on (the normal run) the first value read is kept for the life
// of the handle; later table changes reach it only through ForceUpdate(). With
// caching off every read goes to the table, and a table update whose value for
// the key differs from the one the handle last saw raises `GetBinder()` with
// the new value, so whatever shows the preset can refresh. Handles are cheap:
// creating one inside an event handler is fine.
//
// Copying a handle copies its key, default, cache setting and held value; the
// copy finds its table itself and starts with an empty binder.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "presets/Binder.h"
#include "presets/IPresets.h"
#include "presets/PresetInfo.h"
#include "presets/PresetServer.h"

namespace Tovak::Presets {

template <typename T>
class PresetValue {
public:
    PresetValue() : PresetValue(std::string{}) {}
    // `cache` absent: PresetServer::CacheByDefault().
    explicit PresetValue(std::string key, T def = EmptyValue<T>(), std::optional<bool> cache = std::nullopt)
        : _info(std::move(key), std::move(def)), _cache(cache.value_or(PresetServer::CacheByDefault())),
          _value(EmptyValue<T>()) {}
    explicit PresetValue(PresetInfo<T> info, std::optional<bool> cache = std::nullopt)
        : _info(std::move(info)), _cache(cache.value_or(PresetServer::CacheByDefault())), _value(EmptyValue<T>()) {}

    PresetValue(const PresetValue& other)
        : _info(other._info), _cache(other._cache), _value(other._value), _hasCache(other._hasCache) {}
    PresetValue& operator=(const PresetValue& other) {
        if (this == &other) return *this;
        SetPresetInternal(nullptr);
        _info = other._info;
        _cache = other._cache;
        _value = other._value;
        _hasCache = other._hasCache;
        return *this;
    }
    ~PresetValue() { Dispose(); }

    const T& Value() {
        IPresets<T>* table = Attached();
        if (!table) return _info.def;
        if (_cache) {
            if (!_hasCache) {
                _value = PresetServer::Read<T>(*table, _info.key, _info.def);
                _hasCache = true;
            }
            return _value;
        }
        // Remembered so that an update can tell whether this key really changed.
        _value = PresetServer::Read<T>(*table, _info.key, _info.def);
        return _value;
    }
    operator const T&() { return Value(); }

    // The attached table, attaching to the server's one when there is none yet.
    std::shared_ptr<IPresets<T>> GetPresets() {
        Attached();
        return _presetInternal;
    }

    // Attaches to `table` (or detaches with nullptr), moving the update
    // subscription. A caching handle ignores updates, so it does not listen.
    void SetPresetInternal(std::shared_ptr<IPresets<T>> table) {
        StopListening();
        _presetInternal = std::move(table);
        if (!_cache) Listen();
    }

    Binder<T>& GetBinder() {
        if (!_binder) _binder = std::make_unique<Binder<T>>();
        return *_binder;
    }

    // With caching on, re-reads the table into the held value.
    void ForceUpdate() {
        if (!_cache) return;
        if (IPresets<T>* table = Attached()) _value = PresetServer::Read<T>(*table, _info.key, _info.def);
    }

    // Detaches from the table; the handle attaches again if read later.
    void Dispose() { SetPresetInternal(nullptr); }

    bool Cache() const { return _cache; }
    void SetCache(bool cache) {
        _cache = cache;
        if (_cache)
            StopListening();
        else if (!_subscription)
            Listen();
    }

    const PresetInfo<T>& Info() const { return _info; }
    void SetInfo(PresetInfo<T> info) {
        _info = std::move(info);
        _hasCache = false;
    }
    const std::string& Key() const { return _info.key; }
    const T& Default() const { return _info.def; }

    // Applies the owner's saved configuration: "key" and "def" where present.
    void Configure(const nlohmann::json& info) {
        PresetInfo<T> updated = _info;
        from_json(info, updated);
        SetInfo(std::move(updated));
    }

private:
    // Reads go through a plain pointer: copying the shared one on every read
    // would cost more than the cached read itself.
    IPresets<T>* Attached() {
        if (!_presetInternal) {
            if (auto table = PresetServer::Get<T>()) SetPresetInternal(std::move(table));
        }
        return _presetInternal.get();
    }

    void Listen() {
        if (_presetInternal) _subscription = _presetInternal->Updated().Subscribe([this] { OnPresetUpdated(); });
    }
    void StopListening() {
        if (_presetInternal && _subscription) _presetInternal->Updated().Unsubscribe(_subscription);
        _subscription = {};
    }

    void OnPresetUpdated() {
        if (_cache || !_presetInternal) return;
        T current = PresetServer::Read<T>(*_presetInternal, _info.key, _info.def);
        if (current == _value) return;
        _value = current;
        if (_binder) _binder->Raised(Value());
    }

    PresetInfo<T> _info;
    bool _cache = true;
    T _value;
    bool _hasCache = false;
    std::shared_ptr<IPresets<T>> _presetInternal;
    platform::Subscription _subscription;
    std::unique_ptr<Binder<T>> _binder;
};

} // namespace Tovak::Presets
