#pragma once
// Loads value objects from their data assets, e.g. data/ValueGroups/SoundEffect.json:
//   {"type": "BoolValue", "id": "…", "isTemp": false, "_initialValue": true, "comment": "…"}
// Each asset is loaded once, enabled, and kept for the run; the object's
// name is its asset name. A missing or malformed asset logs
// one error line naming the file and the JSON path, and loads as nothing.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "state/Value.h"

namespace Tovak::ObjectEssentials::Scriptable {

class ValueAssets {
public:
    static std::shared_ptr<Value<>> Load(const std::string& name);
    // A new value object of the named class ("BoolValue", ...), or nothing for an unknown class.
    static std::shared_ptr<Value<>> Create(const std::string& typeName);
    // Builds a value object from asset JSON; throws nlohmann::json exceptions on bad data.
    static std::shared_ptr<Value<>> FromJson(const nlohmann::json& j, const std::string& name);
    static nlohmann::json ToJson(const Value<>& value);
    // Disables and forgets every loaded value object, as at the end of a run
    // (which the end of the running engine also does).
    static void UnloadAll();
};

} // namespace Tovak::ObjectEssentials::Scriptable
