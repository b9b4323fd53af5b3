#pragma once
// Settable properties of components by name, for presets that write a value
// into "any property" of a component chosen in the scene (PropertyPreset).
// C++ has no reflection, so each type registers the properties it offers:
// value properties with a getter and a setter, and object properties that
// lead to another object (a component's "Transform"). Value types such as
// Vector2 or Color register their parts too, so a dotted path walks through
// nested objects and values: "Transform.SizeDelta.x", "Color.a".
//
// Writing through a value part (SizeDelta.x) reads the value, changes the
// part and writes the whole value back, up to the nearest object.
//
// Names are matched exactly. A type finds the properties registered for it
// and for the registered types it derives from (an Image has a Graphic's
// "Color"); for objects the most recently registered matching type is asked
// first. The engine's widgets are registered on first use; game modules may
// register their own components (or more properties of a registered type)
// at start-up.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Errors.h"
#include "platform/Object.h"

namespace Tovak::Presets {

struct NamedProperty {
    std::string name;
    // The value's type; for an object property, the declared type of the object.
    std::type_index valueType;
    // Leads to an object through a pointer (held as platform::Object*), so
    // writes below it land in place.
    bool isObject = false;
    // Reads the property of `owner` (an owner object as platform::Object*, an owner value as itself).
    std::function<std::any(const std::any& owner)> get;
    // Writes `value` into `owner`; empty for a read-only property.
    std::function<void(std::any& owner, const std::any& value)> set;
};

class NamedProperties {
public:
    using Path = std::vector<const NamedProperty*>;

    template <typename Owner>
    class Registration {
    public:
        explicit Registration(std::vector<std::unique_ptr<NamedProperty>>& properties) : _properties(properties) {}

        // A value property: `get` is V(const Owner&), `set` is void(Owner&, V).
        template <typename V, typename Getter, typename Setter>
        Registration& Value(std::string name, Getter get, Setter set) {
            auto property = Make<V>(std::move(name), get);
            property->set = [set](std::any& owner, const std::any& value) {
                set(OwnerOf(owner), std::any_cast<const V&>(value));
            };
            _properties.push_back(std::move(property));
            return *this;
        }

        // A property that can be read (and walked through) but not written.
        template <typename V, typename Getter>
        Registration& ReadOnly(std::string name, Getter get) {
            _properties.push_back(Make<V>(std::move(name), get));
            return *this;
        }

        // An object property: `get` is Child*(Owner&), null when there is none.
        template <typename Child, typename Getter>
        Registration& Object(std::string name, Getter get) {
            static_assert(std::is_base_of_v<platform::Object, Child>, "object properties lead to scene objects");
            auto property = std::make_unique<NamedProperty>(NamedProperty{std::move(name), typeid(Child), true, {}, {}});
            property->get = [get](const std::any& owner) -> std::any {
                Child* child = get(OwnerOf(const_cast<std::any&>(owner)));
                return std::any(static_cast<platform::Object*>(child));
            };
            _properties.push_back(std::move(property));
            return *this;
        }

    private:
        static constexpr bool IS_OBJECT = std::is_base_of_v<platform::Object, Owner>;

        static Owner& OwnerOf(std::any& owner) {
            if constexpr (IS_OBJECT) {
                auto* owned = dynamic_cast<Owner*>(std::any_cast<platform::Object*>(owner));
                if (!owned) throw platform::ArgumentError("the object is gone or of another type");
                return *owned;
            } else {
                return std::any_cast<Owner&>(owner);
            }
        }

        template <typename V, typename Getter>
        static std::unique_ptr<NamedProperty> Make(std::string name, Getter get) {
            auto property = std::make_unique<NamedProperty>(NamedProperty{std::move(name), typeid(V), false, {}, {}});
            property->get = [get](const std::any& owner) -> std::any {
                const Owner& o = OwnerOf(const_cast<std::any&>(owner));
                return std::any(static_cast<V>(get(o)));
            };
            return property;
        }

        std::vector<std::unique_ptr<NamedProperty>>& _properties;
    };

    // Starts (or continues) the registration of Owner's properties under a
    // readable type name.
    template <typename Owner>
    static Registration<Owner> Register(const std::string& typeName) {
        constexpr bool isObject = std::is_base_of_v<platform::Object, Owner>;
        std::function<bool(platform::Object*)> accepts;
        if constexpr (isObject) accepts = [](platform::Object* o) { return dynamic_cast<Owner*>(o) != nullptr; };
        return Registration<Owner>(Entry(typeid(Owner), typeName, isObject, std::move(accepts)));
    }

    // The properties along `path` from `target`, ending in a writable property
    // of type `valueType`. Throws platform::ArgumentError saying what does not
    // resolve (an unknown name, a part of the wrong type, a read-only part).
    static Path Resolve(platform::Object* target, const std::string& path, std::type_index valueType);

    // Writes `value` (of the path's value type) along a resolved path.
    static void Set(platform::Object* target, const Path& path, const std::any& value);
    // Reads the value at the end of a path.
    static std::any Get(platform::Object* target, const Path& path);

    template <typename V>
    static void Set(platform::Object* target, const std::string& path, const V& value) {
        Set(target, Resolve(target, path, typeid(V)), std::any(value));
    }
    template <typename V>
    static V Get(platform::Object* target, const std::string& path) {
        Path resolved = ResolveForReading(target, path);
        if (resolved.back()->valueType != std::type_index(typeid(V)))
            throw platform::ArgumentError("\"" + path + "\" holds a " + TypeName(resolved.back()->valueType) +
                                          ", not a " + TypeName(typeid(V)));
        return std::any_cast<V>(Get(target, resolved));
    }

    // A readable name for a value or registered type ("float", "Vector2").
    static std::string TypeName(std::type_index type);

private:
    static std::vector<std::unique_ptr<NamedProperty>>& Entry(std::type_index type, const std::string& name,
                                                               bool isObject,
                                                               std::function<bool(platform::Object*)> accepts);
    static Path ResolveForReading(platform::Object* target, const std::string& path);
};

} // namespace Tovak::Presets
