#pragma once
// Loads preset tables from their data assets, with their child tables. Each
// asset is loaded once per process and shared, so two tables that list the
// same child refer to one table (which then belongs to the first of them to
// claim it). Problems are log lines naming the file, never exceptions:
// - a missing or malformed table file gives no table (handles then read their
//   defaults); "malformed" covers bad JSON and entries of the wrong shape or
//   value type, reported with the JSON path of the first bad part;
// - a child that cannot be loaded, that loops back to a table being loaded,
//   or that another table already owns is left out, and the rest still loads.
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <map>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "presets/DirectPresets.h"

namespace Tovak::Presets {

class PresetsLoader {
public:
    template <typename Table>
    static std::shared_ptr<Table> Load(const std::string& assetName) {
        Key key{std::type_index(typeid(Table)), assetName};
        auto& loaded = Loaded();
        if (auto it = loaded.find(key); it != loaded.end()) return std::static_pointer_cast<Table>(it->second);
        auto& loading = Loading();
        if (loading.count(key)) return nullptr;
        auto json = platform::Assets::LoadJson(assetName);
        if (!json) return nullptr;

        loading.insert(key);
        struct Done {
            std::set<Key>& set;
            Key key;
            ~Done() { set.erase(key); }
        } done{loading, key};

        auto table = std::make_shared<Table>();
        table->SetName(assetName);
        std::vector<std::string> childNames;
        try {
            if (!json->is_object())
                throw nlohmann::json::type_error::create(302, "a preset table must be a JSON object", &*json);
            auto children = json->find("childPresets");
            if (children != json->end() && !children->is_null()) children->get_to(childNames);
            table->ReadEntries(*json);
        } catch (const std::exception& e) {
            platform::Assets::ReportBadAsset(assetName, e.what());
            return nullptr;
        }

        using T = typename Table::ValueType;
        std::vector<std::shared_ptr<Presets<T>>> children;
        for (std::size_t i = 0; i < childNames.size(); ++i) {
            const std::string& childName = childNames[i];
            std::string where = platform::Assets::PathOf(assetName).string() + ": /childPresets/" + std::to_string(i);
            if (!platform::Assets::IsSafeName(childName)) {
                platform::Log::Error(where + ": child table \"" + childName +
                                     "\" names a file outside the data folder; left out");
                continue;
            }
            if (loading.count(Key{key.first, childName})) {
                platform::Log::Error(where + ": child table \"" + childName +
                                     "\" leads back to a table that contains it; left out");
                continue;
            }
            auto child = Load<Table>(childName);
            if (!child) {
                platform::Log::Error(where + ": child table \"" + childName + "\" could not be loaded; left out");
                continue;
            }
            if (auto owner = child->Parent(); owner && owner.get() != table.get())
                platform::Log::Warning(where + ": child table \"" + childName + "\" already belongs to \"" +
                                       owner->Name() + "\"; left out");
            children.push_back(std::move(child));
        }
        table->SetChildPresets(std::move(children));
        table->HandleParentValueForChildren();
        loaded[key] = table;
        return table;
    }

    // Forgets every loaded table (tests; a fresh run of the game).
    static void ClearCache();

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<PresetsBase>>& Loaded();
    static std::set<Key>& Loading();
};

} // namespace Tovak::Presets
