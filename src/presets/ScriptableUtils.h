#pragma once
// Finds the data asset for a requested type. Data asset classes are registered
// once with the types they can be used as (their bases and interfaces); a
// request names a type (a class or an interface) and optionally a class name as
// tag. The first registered class that fits is loaded from the asset named
// DEFAULT_FOLDER_PATH + "/" + class name (or the class name alone when the
// class has no folder), and the result, found or not, is kept for the process.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/DataAsset.h"

namespace Tovak::Presets {

struct ScriptableClass {
    std::string name;  // the class's simple name
    std::type_index type;
    std::vector<std::type_index> usableAs;  // includes `type` itself
    std::optional<std::string> defaultFolderPath;
    // Loads the asset of this class by asset name; nullptr when it cannot.
    std::function<std::shared_ptr<platform::DataAsset>(const std::string& assetName)> load;

    bool CanBeUsedAs(std::type_index requested) const;
};

class ScriptableUtils {
public:
    // Registers a concrete data asset class usable as itself, as each of
    // `UsableAs...` and as a platform::DataAsset.
    template <typename Class, typename... UsableAs>
    static void Register(std::string name, std::optional<std::string> defaultFolderPath,
                         std::function<std::shared_ptr<Class>(const std::string&)> load) {
        static_assert((std::is_base_of_v<UsableAs, Class> && ...), "a class can only be used as one of its bases");
        static_assert(std::is_base_of_v<platform::DataAsset, Class>, "data assets derive from DataAsset");
        Register(ScriptableClass{
            std::move(name),
            std::type_index(typeid(Class)),
            {std::type_index(typeid(Class)), std::type_index(typeid(UsableAs))...,
             std::type_index(typeid(platform::DataAsset))},
            std::move(defaultFolderPath),
            [load = std::move(load)](const std::string& assetName) -> std::shared_ptr<platform::DataAsset> {
                return load(assetName);
            }});
    }
    // A class registered twice keeps its first registration.
    static void Register(ScriptableClass scriptableClass);

    // The asset for (type, tag), loading it on the first request.
    static std::shared_ptr<platform::DataAsset> GetDefault(std::type_index type, const std::string& tag = {});
    // The same, answering the asset only if it is a T.
    template <typename T>
    static std::shared_ptr<T> GetDefault(const std::string& tag = {}) {
        return std::dynamic_pointer_cast<T>(GetDefault(std::type_index(typeid(T)), tag));
    }

    // The class GetDefault would load for (type, tag), or nullptr.
    static const ScriptableClass* GetTargetType(std::type_index type, const std::string& tag = {});
    static std::string GetScriptablePathForScriptableType(const ScriptableClass& scriptableClass);

    // Registered classes in registration order.
    static const std::vector<ScriptableClass>& Classes();

    // Forgets every located asset (tests; a fresh run of the game).
    static void ClearCache();

private:
    static void EnsureBuiltins();
    static std::vector<ScriptableClass>& MutableClasses();
    using TypeAndTag = std::pair<std::type_index, std::string>;
    static std::map<TypeAndTag, std::shared_ptr<platform::DataAsset>>& Cache();
};

} // namespace Tovak::Presets
