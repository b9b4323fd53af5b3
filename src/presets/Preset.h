#pragma once
// Scene components that drive one visible property from a preset key, with
// no code: they read their value from the table of T when they start, and
// again whenever that table reports an update (a run-time Set, a reload).
//
// `Preset<T>` reads and keeps the value and hands it to OnSetValue;
// `Preset<T, TJ>` adds the adapter TJ (IColorable, ITextable, ...) over the
// element that shows it: the element found from the component itself, or
// from a target component chosen by hand.
//
// A disabled component changes nothing, not even when the table updates; it
// shows the current value again on the next update after it is enabled. A
// value type with no table (there is none for int) logs "Presets Not
// Registered" on every attempt and changes nothing. A failure inside
// OnSetValue is logged with the object's path rather than thrown at whoever
// changed the table.
#include <exception>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "presets/EmptyValue.h"
#include "presets/IPresets.h"
#include "presets/PresetInfo.h"
#include "presets/PresetServer.h"

namespace Tovak::Presets {

template <typename T, typename TJ = void>
class Preset;

template <typename T>
class Preset<T, void> : public platform::Component {
public:
    using ValueType = T;

    ~Preset() override { Unsubscribe(); }

    const PresetInfo<T>& Info() const { return _info; }
    void SetInfo(PresetInfo<T> info) { _info = std::move(info); }
    void SetInfo(std::string key, T def = EmptyValue<T>()) { _info = PresetInfo<T>(std::move(key), std::move(def)); }

    // The component's enabled state.
    bool Active() const { return Enabled(); }
    void SetActive(bool active) { SetEnabled(active); }

    // The table of T, located on first use; null while there is none.
    IPresets<T>* GetPresets() {
        if (!_presets) _presets = PresetServer::Get<T>();
        return _presets.get();
    }

    // The value last read from the table.
    const T& Value() const { return _value; }

    // Logs "Presets Not Registered" and answers true when there is no table.
    bool ErrorIfNoPreset() {
        if (GetPresets()) return false;
        // Without a data folder every component would say it; the run has said so once.
        if (!platform::Assets::QuietAboutMissing())
            platform::Log::Error("Presets Not Registered (" + Where() + ", key \"" + _info.key + "\")");
        return true;
    }

    // Reads the key (or the default) and shows it, unless the component is
    // disabled, has no key, or there is no table.
    void UpdateValue() {
        if (!Enabled() || _info.key.empty() || ErrorIfNoPreset()) return;
        _value = PresetServer::Read<T>(*_presets, _info.key, _info.def);
        try {
            OnSetValue(_value);
        } catch (const std::exception& e) {
            platform::Log::Error(Where() + ": could not show preset \"" + _info.key + "\": " + e.what());
        }
    }

    // The authoring tool's hook after the component's settings were edited.
    virtual void OnValidate() { UpdateValue(); }

protected:
    void Start() override {
        UpdateValue();
        if (GetPresets() && !_subscription)
            _subscription = _presets->Updated().Subscribe([this] { UpdateValue(); });
    }

    void OnDestroy() override { Unsubscribe(); }

    virtual void OnSetValue(const T& value) = 0;

    // The object's path, for messages.
    std::string Where() const {
        auto* object = GetGameObject();
        return object ? object->Path() : std::string("(no object)");
    }

private:
    void Unsubscribe() {
        if (_presets && _subscription) _presets->Updated().Unsubscribe(_subscription);
        _subscription = {};
    }

    PresetInfo<T> _info;
    std::shared_ptr<IPresets<T>> _presets;
    T _value = EmptyValue<T>();
    platform::Subscription _subscription;
};

template <typename T, typename TJ>
class Preset : public Preset<T, void> {
public:
    using AdapterType = TJ;

    bool ManualTarget() const { return _manualTarget; }
    // A component (on any object) whose element shows the value; null goes
    // back to the element found from this component.
    void SetManualTarget(platform::Component* target) {
        _manualTarget = target != nullptr;
        _targetComponent = target;
        _target.reset();
    }

    // The chosen target when set by hand, else this component.
    platform::Component* TargetComponent() {
        return _manualTarget ? _targetComponent.Get() : static_cast<platform::Component*>(this);
    }

    // The adapter, made on first use (and again once its element is gone); null without a supported element.
    TJ* Target() {
        if (!_target || !_target->IsAlive()) _target = GetTarget(TargetComponent());
        return _target.get();
    }

protected:
    virtual std::unique_ptr<TJ> GetTarget(platform::Component* component) = 0;

    // The adapter, or null after logging that there is no element to show `what` on.
    TJ* TargetOrLog(const char* what) {
        TJ* target = Target();
        if (!target)
            platform::Log::Error(this->Where() + ": preset \"" + this->Info().key + "\" found no element to show the " +
                                 what + " on");
        return target;
    }

private:
    bool _manualTarget = false;
    platform::Ref<platform::Component> _targetComponent;
    std::unique_ptr<TJ> _target;
};

} // namespace Tovak::Presets
