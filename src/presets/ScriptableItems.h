#pragma once
// Single-value data assets: a colour, a sprite, a sound clip or a text kept as
// an asset of its own (data/<name>.json), and lists of them, for scene data
// that shares one value without a preset key. Each converts to its value;
// the lists iterate their items in order. Load them with
// platform::Assets::Load<Tovak::Presets::Scriptable::Color>("Colors/Accent").
//
// File forms: {"_value": ...} and {"_items": [...]}, the values in their
// usual JSON forms (colours "#RRGGBB" or {"r","g","b","a"}, assets by name).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AssetRef.h"
#include "platform/DataAsset.h"
#include "platform/Types.h"
#include "presets/EmptyValue.h"

namespace Tovak::Presets::Scriptable {

template <typename T>
class ValueItem : public platform::DataAsset {
public:
    using ValueType = T;
    T _value = EmptyValue<T>();

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }
};

template <typename T>
class ItemList : public platform::DataAsset {
public:
    using ValueType = T;
    std::vector<T> _items;

    typename std::vector<T>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T>::const_iterator end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    const T& operator[](std::size_t index) const { return _items.at(index); }
};

class Color : public ValueItem<platform::Color> {};
class SpriteItem : public ValueItem<platform::SpriteRef> {};
class AudioClipItem : public ValueItem<platform::AudioClipRef> {};
class String : public ValueItem<std::string> {
public:
    // The text form of a String is its value.
    const std::string& ToString() const { return _value; }
};

class Colors : public ItemList<platform::Color> {};
class Sprites : public ItemList<platform::SpriteRef> {};
class AudioClips : public ItemList<platform::AudioClipRef> {};
class Strings : public ItemList<std::string> {};

// Each class has its own JSON functions: the lists are ranges, and the JSON
// library would otherwise write them as plain arrays.
template <typename T>
void ItemToJson(nlohmann::json& j, const ValueItem<T>& item) {
    j = nlohmann::json{{"_value", item._value}};
}
template <typename T>
void ItemFromJson(const nlohmann::json& j, ValueItem<T>& item) {
    j.at("_value").get_to(item._value);
}
template <typename T>
void ListToJson(nlohmann::json& j, const ItemList<T>& list) {
    j = nlohmann::json{{"_items", list._items}};
}
// A missing "_items" is an empty list.
template <typename T>
void ListFromJson(const nlohmann::json& j, ItemList<T>& list) {
    list._items.clear();
    if (auto it = j.find("_items"); it != j.end() && !it->is_null()) it->get_to(list._items);
}

inline void to_json(nlohmann::json& j, const Color& v) { ItemToJson(j, v); }
inline void from_json(const nlohmann::json& j, Color& v) { ItemFromJson(j, v); }
inline void to_json(nlohmann::json& j, const SpriteItem& v) { ItemToJson(j, v); }
inline void from_json(const nlohmann::json& j, SpriteItem& v) { ItemFromJson(j, v); }
inline void to_json(nlohmann::json& j, const AudioClipItem& v) { ItemToJson(j, v); }
inline void from_json(const nlohmann::json& j, AudioClipItem& v) { ItemFromJson(j, v); }
inline void to_json(nlohmann::json& j, const String& v) { ItemToJson(j, v); }
inline void from_json(const nlohmann::json& j, String& v) { ItemFromJson(j, v); }
inline void to_json(nlohmann::json& j, const Colors& v) { ListToJson(j, v); }
inline void from_json(const nlohmann::json& j, Colors& v) { ListFromJson(j, v); }
inline void to_json(nlohmann::json& j, const Sprites& v) { ListToJson(j, v); }
inline void from_json(const nlohmann::json& j, Sprites& v) { ListFromJson(j, v); }
inline void to_json(nlohmann::json& j, const AudioClips& v) { ListToJson(j, v); }
inline void from_json(const nlohmann::json& j, AudioClips& v) { ListFromJson(j, v); }
inline void to_json(nlohmann::json& j, const Strings& v) { ListToJson(j, v); }
inline void from_json(const nlohmann::json& j, Strings& v) { ListFromJson(j, v); }

} // namespace Tovak::Presets::Scriptable
