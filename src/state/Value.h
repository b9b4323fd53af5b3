#pragma once
// Stored value objects: a small data asset holding one value of a fixed type,
// remembered in the preference store under the object's id and announced to
// subscribers on every change. The game's on/off switches are such objects.
//
// `Value<>` (that is `Value<void>`) is the type-erased base every value object
// shares; `Value<T>` holds a T. A non-temporary value reads the store once per
// load and writes every Set through at once; a temporary one lives in memory
// only.
#include <any>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/Errors.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "state/Binder.h"
#include "state/ObjectScriptable.h"
#include "state/ScriptablePrefManager.h"

namespace Tovak::ObjectEssentials::Scriptable {

template <typename T>
class IBinderProvider {
public:
    virtual ~IBinderProvider() = default;
    virtual Binder<T>& GetBinder() = 0;
};

// `IValue<>` marks any value object; `IValue<T>` reads and writes a T.
template <typename T = void>
class IValue : public IBinderProvider<T> {
public:
    virtual T Get() = 0;
    virtual void Set(const T& value) = 0;
};

template <>
class IValue<void> {
public:
    virtual ~IValue() = default;
};

template <typename T = void>
class Value;

// A fresh id: 32 lower-case hexadecimal digits as 8-4-4-4-12.
std::string NewGuid();

template <>
class Value<void> : public ObjectScriptable, public IValue<void> {
public:
    Value() : _id(NewGuid()) {}

    // Raised on every change, after the type-erased binder and before the typed one.
    platform::Event<Value<>&> Changed;

    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    bool IsTemp() const { return _isTemp; }
    void SetIsTemp(bool isTemp) { _isTemp = isTemp; }
    Binder<std::any>& BaseBinder() { return _baseBinder; }

    virtual std::any GetValue() = 0;
    // Throws platform::ArgumentError when the boxed value is not of the object's type.
    virtual void SetValue(const std::any& value) = 0;
    virtual void OnChangedEvent() = 0;
    virtual void ClearValue() = 0;
    void ClearValueContext() { ClearValue(); }
    // Writes the current value to the log.
    void PrintValue() { platform::Log::Info(ValueText()); }

    // The class name as written in a value asset ("BoolValue", ...).
    virtual const char* TypeName() const = 0;
    virtual std::string ValueText() = 0;
    // The saved fields of the asset.
    virtual void ReadFields(const nlohmann::json& j);
    virtual void WriteFields(nlohmann::json& j) const;

protected:
    std::string _id;
    bool _isTemp = false;
    Binder<std::any> _baseBinder;
};

using ValueBase = Value<void>;

template <typename T>
class Value : public Value<void>, public IValue<T> {
public:
    using ValueType = T;
    using Value<void>::Changed;

    Value() = default;
    explicit Value(T initialValue) : _initialValue(initialValue), _value(std::move(initialValue)) {}

    T CurrentValue() {
        if (_isTemp || _cached) return _value;
        // Cached only once the read succeeded, so stored text that does not
        // parse keeps raising instead of silently turning into the default.
        _value = PrefManager::Get<T>(_id, _initialValue);
        _cached = true;
        return _value;
    }
    T Get() override { return CurrentValue(); }
    operator T() { return CurrentValue(); }

    void Set(const T& value) override {
        _value = value;
        if (!_isTemp) PrefManager::Set<T>(_id, value);
        OnChangedEvent();
    }

    std::any GetValue() override { return std::any(CurrentValue()); }
    void SetValue(const std::any& value) override {
        const T* typed = std::any_cast<T>(&value);
        if (!typed) throw platform::ArgumentError(std::string("The value is not of the type of ") + TypeName(), "value");
        Set(*typed);
    }

    void OnChangedEvent() override {
        _baseBinder.Raised(GetValue());
        Changed.Raise(*this);
        _binder.Raised(CurrentValue());
    }

    void OnEnable() override { ForgetUnlessTemp(); }
    void OnDisable() override { ForgetUnlessTemp(); }
    void ResetOnBuild() override {
        _cached = false;
        _value = _initialValue;
    }

    void ClearValue() override {
        if (_isTemp) {
            platform::Log::Info("The Value is Temp");
            return;
        }
        _value = _initialValue;
        PrefManager::Delete(_id);
        platform::Log::Info(Name() + " Cleared!");
    }

    Binder<T>& GetBinder() override { return _binder; }
    const T& InitialValue() const { return _initialValue; }
    void SetInitialValue(T value) { _initialValue = std::move(value); }
    bool Cached() const { return _cached; }

    std::string ValueText() override {
        T value = CurrentValue();
        if constexpr (std::is_same_v<T, std::string>) return value;
        else return nlohmann::json(value).dump();
    }

    void ReadFields(const nlohmann::json& j) override {
        Value<void>::ReadFields(j);
        if (j.contains("_initialValue")) j.at("_initialValue").get_to(_initialValue);
        _value = _initialValue;
        _cached = false;
    }
    void WriteFields(nlohmann::json& j) const override {
        Value<void>::WriteFields(j);
        j["_initialValue"] = _initialValue;
    }

private:
    void ForgetUnlessTemp() {
        if (_isTemp) return;
        _cached = false;
        _value = _initialValue;
    }

    T _initialValue{};
    T _value{};
    Binder<T> _binder;
    bool _cached = false;
};

} // namespace Tovak::ObjectEssentials::Scriptable
