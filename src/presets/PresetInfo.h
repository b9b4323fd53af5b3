#pragma once
// The saved part of a preset handle: the key to read and the default to use
// when the table or the key is missing. Built from a key alone, the default is
// the type's empty value.
//
// JSON form: {"key": "GRID_SPACING", "def": 3}.
#include <string>

#include <nlohmann/json.hpp>

#include "presets/EmptyValue.h"

namespace Tovak::Presets {

template <typename T>
struct PresetInfo {
    std::string key;
    T def = EmptyValue<T>();

    PresetInfo() = default;
    explicit PresetInfo(std::string key_) : key(std::move(key_)) {}
    PresetInfo(std::string key_, T def_) : key(std::move(key_)), def(std::move(def_)) {}
    bool operator==(const PresetInfo&) const = default;
};

template <typename T>
void to_json(nlohmann::json& j, const PresetInfo<T>& info) {
    j = {{"key", info.key}, {"def", info.def}};
}

// Fields left out keep what `info` already holds.
template <typename T>
void from_json(const nlohmann::json& j, PresetInfo<T>& info) {
    if (auto it = j.find("key"); it != j.end()) it->get_to(info.key);
    if (auto it = j.find("def"); it != j.end()) info.def = it->template get<T>();
}

} // namespace Tovak::Presets
