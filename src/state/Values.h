#pragma once
// A registry asset that finds value objects by string key, so a component can
// name the switch it works on in its saved configuration. A registry lists its
// own key/value pairs and child registries; lookups search the whole tree, own
// items first, then each child depth first.
//
// Asset form (data/ValueGroups/Values.json):
//   {"children": ["ValueGroups/Other"], "items": [{"key": "MUSIC", "value": "ValueGroups/Music"}]}
// where children and values are asset names.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/ObjectScriptable.h"
#include "state/Value.h"

namespace Tovak::ObjectEssentials::Scriptable {

class Values : public ObjectScriptable {
public:
    static constexpr const char* DEFAULT_FOLDER_PATH = "ValueGroups";
    static constexpr const char* CHILDREN_FIELD = "children";
    static constexpr const char* KEY_VALUE_FIELD = "items";
    static constexpr const char* DEFAULT_ASSET = "ValueGroups/Values";

    struct KeyAndValue {
        std::string key;
        std::shared_ptr<Value<>> value;
    };

    // The process-wide registry, the asset "ValueGroups/Values", loaded on first
    // use and kept for the run (the life of the running engine). When that
    // asset cannot be loaded it is an empty registry.
    static Values& Default();
    // Forgets the process-wide registry and every loaded registry asset (a new run).
    static void ResetDefault();
    // A registry asset by name, loaded once; nothing (after an error line) when
    // it is missing or malformed.
    static std::shared_ptr<Values> Load(const std::string& name);

    // Logs the warning "Value Key NotFound:" + key and answers nothing for an unknown key.
    std::shared_ptr<Value<>> operator[](const std::string& key);
    // The value under key when it holds a T; nothing otherwise.
    template <typename T>
    std::shared_ptr<IValue<T>> Get(const std::string& key) {
        return std::dynamic_pointer_cast<IValue<T>>((*this)[key]);
    }

    // Own items in order, then each child's entries in child order.
    std::vector<KeyAndValue> Entries() const;

    const std::vector<std::shared_ptr<Values>>& Children() const { return _children; }
    const std::vector<KeyAndValue>& Items() const { return _items; }
    void AddChild(std::shared_ptr<Values> child) { _children.push_back(std::move(child)); }
    void AddItem(std::string key, std::shared_ptr<Value<>> value) { _items.push_back({std::move(key), std::move(value)}); }

private:
    void BuildCache();
    void CollectEntries(std::vector<KeyAndValue>& out, std::vector<const Values*>& path) const;

    std::vector<std::shared_ptr<Values>> _children;
    std::vector<KeyAndValue> _items;
    std::map<std::string, std::shared_ptr<Value<>>> _keyVsValueCache;
};

} // namespace Tovak::ObjectEssentials::Scriptable
