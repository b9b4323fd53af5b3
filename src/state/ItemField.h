#pragma once
// A field saved inside a component that names an item either by registry key
// or by direct reference, so an author can pick a switch by its key ("MUSIC")
// or point at the value asset itself. `ValueField<T>` is the value-object kind.
//
// Saved form: {"type": 0, "key": "MUSIC"} or {"type": 1, "item": "ValueGroups/Music"};
// a bare string "MUSIC" is read as the key form.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Errors.h"
#include "state/ValueAssets.h"
#include "state/Values.h"

namespace Tovak::ObjectEssentials::Scriptable {

enum class ItemFieldType { Key = 0, Scriptable = 1 };

// How a key turns into an item, one resolver per item kind.
template <typename TItem, typename TInterfaceItem>
struct ItemFieldResolver;

template <typename T>
struct ItemFieldResolver<Value<T>, IValue<T>> {
    static std::shared_ptr<IValue<T>> Resolve(const std::string& key) { return Values::Default().Get<T>(key); }
    static std::shared_ptr<Value<T>> LoadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<Value<T>>(ValueAssets::Load(name));
    }
};

template <typename TItem, typename TInterfaceItem>
class ItemField {
public:
    ItemField() = default;
    explicit ItemField(std::string key) : _type(ItemFieldType::Key), _key(std::move(key)) {}
    explicit ItemField(std::shared_ptr<TItem> item) : _type(ItemFieldType::Scriptable), _item(std::move(item)) {}

    // For a key, looks it up in the process-wide registry each time (the
    // registry logs a key it lacks and gives nothing); for a reference, the
    // item itself. Throws platform::ArgumentOutOfRangeError for any other type.
    std::shared_ptr<TInterfaceItem> Item() const {
        switch (_type) {
        case ItemFieldType::Scriptable: return _item;
        case ItemFieldType::Key: return ItemFieldResolver<TItem, TInterfaceItem>::Resolve(_key);
        }
        throw platform::ArgumentOutOfRangeError("type", std::to_string(static_cast<int>(_type)));
    }

    ItemFieldType Type() const { return _type; }
    void SetType(ItemFieldType type) { _type = type; }
    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    const std::shared_ptr<TItem>& ReferencedItem() const { return _item; }
    void SetReferencedItem(std::shared_ptr<TItem> item) { _item = std::move(item); }

private:
    ItemFieldType _type = ItemFieldType::Key;
    std::string _key;
    std::shared_ptr<TItem> _item;
};

template <typename T>
using ValueField = ItemField<Value<T>, IValue<T>>;

template <typename TItem, typename TInterfaceItem>
void from_json(const nlohmann::json& j, ItemField<TItem, TInterfaceItem>& field) {
    if (j.is_string()) {
        field = ItemField<TItem, TInterfaceItem>(j.get<std::string>());
        return;
    }
    int type = j.value("type", 0);
    if (type != static_cast<int>(ItemFieldType::Key) && type != static_cast<int>(ItemFieldType::Scriptable))
        throw nlohmann::json::other_error::create(501, "unknown field type " + std::to_string(type), &j);
    field = ItemField<TItem, TInterfaceItem>();
    field.SetType(static_cast<ItemFieldType>(type));
    if (j.contains("key")) field.SetKey(j.at("key").get<std::string>());
    if (j.contains("item") && !j.at("item").is_null()) {
        auto name = j.at("item").get<std::string>();
        auto item = ItemFieldResolver<TItem, TInterfaceItem>::LoadAsset(name);
        if (!item)
            throw nlohmann::json::other_error::create(
                501, "\"" + name + "\" is not an asset of the field's item type", &j.at("item"));
        field.SetReferencedItem(std::move(item));
    }
}

template <typename TItem, typename TInterfaceItem>
void to_json(nlohmann::json& j, const ItemField<TItem, TInterfaceItem>& field) {
    j = {{"type", static_cast<int>(field.Type())}, {"key", field.Key()}};
    if (field.ReferencedItem()) j["item"] = field.ReferencedItem()->Name();
}

} // namespace Tovak::ObjectEssentials::Scriptable
