#pragma once
// A preset table whose entries store their values directly (every concrete
// table is one). Its own entries are `keyAndValues`, in author order.
//
// File form (data/Presets/<TableClass>.json):
//   {"childPresets": ["Presets/OtherTable", ...],
//    "keyAndValues": [{"key": "A", "useAnotherPreset": false, "value": ..., "sourcePresetKey": ""}, ...]}
// "useAnotherPreset" may be left out (false); "value" is required for a stored
// entry and "sourcePresetKey" for a reference.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "presets/Presets.h"

namespace Tovak::Presets {

template <typename T>
class DirectPresets : public Presets<T> {
public:
    class DirectKeyAndValue : public KeyAndValue<T, T> {
    public:
        using KeyAndValue<T, T>::KeyAndValue;
        static DirectKeyAndValue Reference(std::string key, std::string sourcePresetKey) {
            DirectKeyAndValue entry;
            entry.key = std::move(key);
            entry.useAnotherPreset = true;
            entry.value = EmptyValue<T>();
            entry.sourcePresetKey = std::move(sourcePresetKey);
            return entry;
        }
        T ConvertToValue(const T& stored) const override { return stored; }
    };

    typename Presets<T>::EntryList KeyAndValues() const override {
        typename Presets<T>::EntryList out;
        out.reserve(keyAndValues.size());
        for (const auto& entry : keyAndValues) out.push_back(&entry);
        return out;
    }

    // The own entries for editing; call Validate() after changing them.
    std::vector<DirectKeyAndValue>& OwnEntries() { return keyAndValues; }
    const std::vector<DirectKeyAndValue>& OwnEntries() const { return keyAndValues; }

    // A change at run time: the first own entry with `key` becomes a stored
    // `value` (or a new entry is appended), then the table is validated, which
    // rebuilds it, updates its ancestors and raises `Updated`.
    void Set(const std::string& key, T value) {
        auto* entry = FindOwn(key);
        if (!entry) entry = &keyAndValues.emplace_back(key, EmptyValue<T>());
        entry->useAnotherPreset = false;
        entry->value = std::move(value);
        entry->sourcePresetKey.clear();
        this->Validate();
    }

    // Like Set, making the entry a reference to `sourcePresetKey`.
    void SetReference(const std::string& key, const std::string& sourcePresetKey) {
        auto* entry = FindOwn(key);
        if (!entry) entry = &keyAndValues.emplace_back(key, EmptyValue<T>());
        entry->useAnotherPreset = true;
        entry->sourcePresetKey = sourcePresetKey;
        this->Validate();
    }

    // Reads "keyAndValues" (children are linked by the loader). Throws a JSON
    // error naming the path of a malformed part; the table is unchanged then.
    void ReadEntries(const nlohmann::json& json) {
        std::vector<DirectKeyAndValue> entries;
        auto list = json.find("keyAndValues");
        if (list != json.end() && !list->is_null()) {
            if (!list->is_array())
                throw nlohmann::json::type_error::create(302, "\"keyAndValues\" must be an array", &*list);
            for (const auto& item : *list) entries.push_back(ReadEntry(item));
        }
        keyAndValues = std::move(entries);
    }

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (const auto& child : this->ChildPresets())
            if (child) children.push_back(child->Name());
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const auto& entry : keyAndValues) {
            nlohmann::json value = entry.value;
            nlohmann::ordered_json item;
            item["key"] = entry.key;
            item["useAnotherPreset"] = entry.useAnotherPreset;
            item["value"] = nlohmann::ordered_json::parse(value.dump());
            item["sourcePresetKey"] = entry.sourcePresetKey;
            entries.push_back(std::move(item));
        }
        nlohmann::ordered_json out;
        out["childPresets"] = std::move(children);
        out["keyAndValues"] = std::move(entries);
        return out;
    }

private:
    DirectKeyAndValue* FindOwn(const std::string& key) {
        for (auto& entry : keyAndValues)
            if (entry.key == key) return &entry;
        return nullptr;
    }

    static DirectKeyAndValue ReadEntry(const nlohmann::json& item) {
        if (!item.is_object()) throw nlohmann::json::type_error::create(302, "a preset entry must be an object", &item);
        DirectKeyAndValue entry;
        item.at("key").get_to(entry.key);
        if (auto it = item.find("useAnotherPreset"); it != item.end()) it->get_to(entry.useAnotherPreset);
        if (entry.useAnotherPreset) {
            item.at("sourcePresetKey").get_to(entry.sourcePresetKey);
            auto value = item.find("value");
            entry.value = value == item.end() || value->is_null() ? EmptyValue<T>() : value->template get<T>();
        } else {
            entry.value = item.at("value").template get<T>();
            if (auto it = item.find("sourcePresetKey"); it != item.end()) it->get_to(entry.sourcePresetKey);
        }
        return entry;
    }

    std::vector<DirectKeyAndValue> keyAndValues;
};

} // namespace Tovak::Presets
