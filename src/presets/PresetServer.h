#pragma once
// The process-wide way to a preset table: `Get<T>()` answers the table of value
// type T, located through ScriptableUtils on the first request and remembered
// afterwards, including "no table" (no table class for T, or its asset could
// not be loaded), so the search and the load happen once per value type.
//
// It also holds whether value handles cache by default: true in a normal run;
// the app turns it off when it runs inside the authoring environment, so that
// handles follow table edits at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "presets/IPresets.h"
#include "presets/ScriptableUtils.h"

namespace Tovak::Presets {

class PresetServer {
public:
    template <typename T>
    static std::shared_ptr<IPresets<T>> Get() {
        // Every handle asks on its first read, and a board makes hundreds of
        // handles: the answer is kept per type until the tables change.
        static Remembered<T> remembered;
        if (remembered.generation == Generation()) return remembered.table;
        auto& map = Map();
        std::type_index requested(typeid(IPresets<T>));
        auto it = map.find(requested);
        if (it == map.end()) {
            auto asset = ScriptableUtils::GetDefault(requested);
            std::shared_ptr<IPresetsBase> table;
            if (asset) {
                table = std::dynamic_pointer_cast<IPresetsBase>(asset);
                if (!table) throw std::bad_cast();
            }
            it = map.emplace(requested, std::move(table)).first;
        }
        std::shared_ptr<IPresets<T>> typed;
        if (it->second) {
            typed = std::dynamic_pointer_cast<IPresets<T>>(it->second);
            if (!typed) throw std::bad_cast();
        }
        remembered = {Generation(), typed};
        return typed;
    }
    // The same for a value type known only at run time; nullptr for a type no
    // table holds.
    static std::shared_ptr<IPresetsBase> Get(std::type_index valueType);

    // Makes `Get(typeid(T))` reach `Get<T>()` (done for every table class).
    template <typename T>
    static void RegisterValueType() {
        ValueTypes()[std::type_index(typeid(T))] = [] { return std::shared_ptr<IPresetsBase>(Get<T>()); };
    }

    // Puts a table in place of the one that would be loaded (tests, tools).
    template <typename T>
    static void Install(std::shared_ptr<IPresets<T>> table) {
        Map()[std::type_index(typeid(IPresets<T>))] = std::move(table);
        ++Generation();
    }

    // The value of `key` in `table`, or `def`. A key the table lacks gives one
    // warning naming the table and the key the first time it is read, so a
    // designer hears of a misspelt or forgotten key; the reader still gets `def`.
    template <typename T>
    static T Read(const IPresets<T>& table, const std::string& key, const T& def) {
        if (!key.empty() && !table.HasKey(key)) ReportMissingKey(table, key);
        return table.Get(key, def);
    }
    static void ReportMissingKey(const IPresetsBase& table, const std::string& key);

    static bool CacheByDefault();
    static void SetCacheByDefault(bool cache);

    // Forgets every located table.
    static void Reset();
    // Forgets everything located or loaded by the preset layer: the server's
    // tables, ScriptableUtils' assets and the loaded table files (tests; a fresh
    // run). Handles already attached keep the table they hold.
    static void ResetAll();

private:
    template <typename T>
    struct Remembered {
        std::uint64_t generation = 0;
        std::shared_ptr<IPresets<T>> table;
    };
    // Changes whenever Map() loses or replaces an entry; never 0.
    static std::uint64_t& Generation();
    static std::unordered_map<std::type_index, std::shared_ptr<IPresetsBase>>& Map();
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<IPresetsBase>()>>& ValueTypes();
};

} // namespace Tovak::Presets
