#pragma once
// The typed door to the preference store used by stored value objects. The
// store's own kinds (32-bit integer, string, 32-bit float, and bool as the
// integer 1/0) are stored natively; every other type is kept as the JSON text
// of the value in the string slot, e.g. {"x":1.0,"y":2.0} for a 2D vector.
// The choice is made on the static type, once per type.
//
// Unlike the game's own PrefManager, a bool here reads true for any stored
// integer above 0; both readings are part of the save format.
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/Errors.h"
#include "platform/PreferenceStore.h"

namespace Tovak::ObjectEssentials::Scriptable {

class PrefManager {
public:
    template <typename T>
    static constexpr bool IsBuildInType() {
        return std::is_same_v<T, int> || std::is_same_v<T, std::string> || std::is_same_v<T, float> ||
               std::is_same_v<T, bool>;
    }
    static bool IsBuildInType(std::type_index type);

    // Throws platform::FormatError when the stored text does not parse as T;
    // the stored text is left as it is.
    template <typename T>
    static T Get(const std::string& key, const T& def) {
        if constexpr (IsBuildInType<T>()) {
            return GetBuildInValue<T>(key, def);
        } else {
            // A key holding an integer or float is "another kind": it reads as the default.
            auto text = StoredText(key);
            if (!text) return def;
            try {
                return nlohmann::json::parse(*text).template get<T>();
            } catch (const nlohmann::json::exception& e) {
                throw platform::FormatError("The stored value \"" + key + "\" cannot be read from \"" + *text +
                                            "\": " + e.what());
            }
        }
    }

    template <typename T>
    static void Set(const std::string& key, const T& value) {
        if constexpr (IsBuildInType<T>()) {
            SetBuildInValue<T>(key, value);
        } else {
            nlohmann::json form(value);
            if (Storable(key, form)) platform::Prefs::Store().SetString(key, form.dump());
        }
    }

    template <typename T>
    static T GetBuildInValue(const std::string& key, const T& def) {
        auto& store = platform::Prefs::Store();
        if constexpr (std::is_same_v<T, int>) return store.GetInt(key, def);
        else if constexpr (std::is_same_v<T, std::string>) return store.GetString(key, def);
        else if constexpr (std::is_same_v<T, float>) return store.GetFloat(key, def);
        else if constexpr (std::is_same_v<T, bool>) return store.GetInt(key, def ? 1 : 0) > 0;
        else return def;
    }

    template <typename T>
    static void SetBuildInValue(const std::string& key, const T& value) {
        auto& store = platform::Prefs::Store();
        if constexpr (std::is_same_v<T, int>) store.SetInt(key, value);
        else if constexpr (std::is_same_v<T, std::string>) store.SetString(key, value);
        else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, value);
        else if constexpr (std::is_same_v<T, bool>) store.SetInt(key, value ? 1 : 0);
    }

    static void Delete(const std::string& key);

private:
    // False, with a warning, when `form` holds a number that is not finite: its
    // text would say null, which no later Get reads back as a T.
    static bool Storable(const std::string& key, const nlohmann::json& form);
    // The text under key when the key holds a string; nothing otherwise.
    static std::optional<std::string> StoredText(const std::string& key);
};

} // namespace Tovak::ObjectEssentials::Scriptable
