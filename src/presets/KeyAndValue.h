#pragma once
// One entry of a preset table: a key and either a stored value or a reference
// to another key of the same table ("useAnotherPreset" with "sourcePresetKey").
// Resolving an entry follows references through the table's whole merged
// sequence of entries; a chain that comes back to a key already followed is an
// error ("Cycling keys:" and the repeated key). A reference to a key that no
// entry has resolves to the type's empty value.
#include <set>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "presets/EmptyValue.h"

namespace Tovak::Presets {

template <typename T>
class IKeyAndValue {
public:
    virtual ~IKeyAndValue() = default;
    virtual const std::string& Key() const = 0;
    // `keys` is the set of referenced keys already followed; pass nullptr to start.
    virtual T GetValue(const std::vector<const IKeyAndValue<T>*>& values, std::set<std::string>* keys) const = 0;
};

template <typename TValue, typename TRealValue>
class KeyAndValue : public IKeyAndValue<TRealValue> {
public:
    std::string key;
    bool useAnotherPreset = false;
    TValue value{};
    std::string sourcePresetKey;

    KeyAndValue() = default;
    KeyAndValue(std::string key_, TValue value_) : key(std::move(key_)), value(std::move(value_)) {}

    const std::string& Key() const override { return key; }

    TRealValue GetValue(const std::vector<const IKeyAndValue<TRealValue>*>& values,
                        std::set<std::string>* keys) const override {
        std::set<std::string> started;
        if (!keys) keys = &started;
        if (!useAnotherPreset) return key.empty() ? EmptyValue<TRealValue>() : ConvertToValue(value);
        if (keys->count(sourcePresetKey)) throw platform::InvalidOperationError("Cycling keys:" + sourcePresetKey);
        keys->insert(sourcePresetKey);
        for (const auto* entry : values)
            if (entry && entry->Key() == sourcePresetKey) return entry->GetValue(values, keys);
        return EmptyValue<TRealValue>();
    }

    virtual TRealValue ConvertToValue(const TValue& stored) const = 0;
};

} // namespace Tovak::Presets
