#pragma once
// Writes a preset value into a named property of a chosen component, along a
// dotted path ("FontSize", "Transform.SizeDelta.x"; see NamedProperties for
// the names). The path is resolved once per target type and kept. A path that
// does not resolve, or leads to a property of another type, is logged with
// the object's path and changes nothing.
#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/Object.h"
#include "presets/NamedProperties.h"
#include "presets/Preset.h"

namespace Tovak::Presets {

template <typename T>
class PropertyPreset : public Preset<T> {
public:
    const std::string& PropertyPath() const { return _propertyPath; }
    void SetPropertyPath(std::string path) { _propertyPath = std::move(path); }
    platform::Component* GetTargetComponent() const { return _target.Get(); }
    void SetTarget(platform::Component* target) { _target = target; }

protected:
    void OnSetValue(const T& value) override {
        platform::Component* target = _target.Get();
        if (!target) {
            platform::Log::Error(this->Where() + ": preset \"" + this->Info().key + "\" has no target component for \"" +
                                 _propertyPath + "\"");
            return;
        }
        CacheKey key{_propertyPath, std::type_index(typeid(*target))};
        auto it = _propertyCache.find(key);
        if (it == _propertyCache.end())
            it = _propertyCache.emplace(key, NamedProperties::Resolve(target, _propertyPath, typeid(T))).first;
        NamedProperties::Set(target, it->second, std::any(value));
    }

private:
    using CacheKey = std::pair<std::string, std::type_index>;

    std::string _propertyPath;
    platform::Ref<platform::Component> _target;
    std::map<CacheKey, NamedProperties::Path> _propertyCache;
};

class ValuePropertyPreset : public PropertyPreset<float> {};

} // namespace Tovak::Presets
