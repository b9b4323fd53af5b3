/*
 * Keeps one table of property accessors by C++ type and walks dotted paths through it. Walk splits
 * a path and, starting at the live object, finds each part in the table, reads it and uses the
 * result as the owner of the next part. Resolve adds the checks a write needs, and Set repeats the
 * reads along a resolved path before writing. The built-in types are entered on the first lookup
 * or registration. Table entries are not removed, so the raw property pointers in a Path stay
 * valid.
 */
#include "presets/NamedProperties.h"

#include <map>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Types.h"
#include "platform/media/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tovak::Presets {

namespace {

// What one registered type offers. `accepts` tests by dynamic_cast whether an object is of this
// type or derived from it; for a value type it is empty, so `isObject` has to be checked before
// calling it.
struct TypeEntry {
    std::type_index type;
    std::string name;
    bool isObject;
    std::function<bool(platform::Object*)> accepts;
    std::vector<std::unique_ptr<NamedProperty>> properties;
};

// A function-local static is built on first use, so registration does not depend on the order of
// static initialisers. Entries are held by pointer because Entry hands out a reference to an
// entry's property list, which must survive the vector growing.
std::vector<std::unique_ptr<TypeEntry>>& Types() {
    static std::vector<std::unique_ptr<TypeEntry>> types;
    return types;
}

void RegisterBuiltins();

void EnsureBuiltins() {
    // A flag rather than a static initialiser: registering calls back in here.
    static bool registered = false;
    if (registered) return;
    // Set before the call: registration goes through Entry, which calls EnsureBuiltins again, and
    // with the flag still false that would recurse without end.
    registered = true;
    RegisterBuiltins();
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    // An empty list reads as "none", so the message in Walk stays a sentence for a type with no
    // properties.
    return out.empty() ? "none" : out;
}

// The registered types a step can look in, most specific first.
std::vector<const TypeEntry*> EntriesFor(const std::any& owner, std::type_index staticType) {
    std::vector<const TypeEntry*> out;
    const auto& types = Types();
    // The pointer form of any_cast gives null instead of throwing when something else is held,
    // which separates object owners from value owners.
    if (const auto* object = std::any_cast<platform::Object*>(&owner)) {
        // Runs backwards through registration order. An Image yields Image, then Graphic, then
        // Component, because the base types were registered earlier.
        for (auto it = types.rbegin(); it != types.rend(); ++it)
            if ((*it)->isObject && (*it)->accepts(*object)) out.push_back(it->get());
        return out;
    }
    // Values match on their exact type, and Entry keeps one entry per type, so at most one is
    // found.
    for (const auto& entry : types)
        if (!entry->isObject && entry->type == staticType) out.push_back(entry.get());
    return out;
}

std::string OwnerName(const std::vector<const TypeEntry*>& entries, std::type_index staticType) {
    return entries.empty() ? NamedProperties::TypeName(staticType) : entries.front()->name;
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and Walk looks up the empty name like any
// other. The result has at least one part, which is why callers of Walk may use back() on its
// path.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Walks `path` from `target`, reading each part from the live objects.
NamedProperties::Path Walk(platform::Object* target, const std::string& path) {
    using platform::ArgumentError;
    EnsureBuiltins();
    if (!target || !target->IsAlive()) throw ArgumentError("there is no target object");
    if (path.empty()) throw ArgumentError("the property path is empty");
    NamedProperties::Path resolved;
    // An object owner travels as exactly platform::Object*. any_cast does no pointer conversions,
    // so a derived pointer stored here would not be recognised as an object.
    std::any owner(target);
    std::type_index ownerType = typeid(platform::Object);
    std::string walked;
    for (const std::string& name : Split(path)) {
        auto entries = EntriesFor(owner, ownerType);
        const NamedProperty* found = nullptr;
        std::vector<std::string> known;
        for (const TypeEntry* entry : entries) {
            for (const auto& property : entry->properties) {
                // The first match wins, so a property of a more recently registered type hides one
                // of the same name in its base. The loop goes on after a hit only to collect names
                // for the error message.
                if (!found && property->name == name) found = property.get();
                known.push_back(property->name);
            }
        }
        if (!found) {
            // For "Color.q" on an Image the message reads: "Color.q": "Color" (Color) has no
            // property "q"; it has r, g, b, a.
            const std::string owned = OwnerName(entries, ownerType);
            const std::string where = walked.empty() ? owned : "\"" + walked + "\" (" + owned + ")";
            throw ArgumentError("\"" + path + "\": " + where + " has no property \"" + name + "\"; it has " +
                                Join(known));
        }
        walked += (walked.empty() ? "" : ".") + name;
        resolved.push_back(found);
        // The value just read becomes the next owner. If it is an object, the next lookup goes by
        // its actual type rather than the declared one, so the path fits the objects met during
        // this walk.
        owner = found->get(owner);
        ownerType = found->valueType;
        // A null object ends the walk with an error, even at the last part.
        if (found->isObject && !std::any_cast<platform::Object*>(owner))
            throw ArgumentError("\"" + path + "\": \"" + walked + "\" is none");
    }
    return resolved;
}

} // namespace

// Finds or creates the property list of a type. Registering a type again extends its existing
// list; the name and `accepts` passed the second time are ignored.
std::vector<std::unique_ptr<NamedProperty>>& NamedProperties::Entry(std::type_index type, const std::string& name,
                                                                      bool isObject,
                                                                      std::function<bool(platform::Object*)> accepts) {
    // Puts the built-in types in before the caller's, so a game component lands after the engine
    // types it derives from and is searched first.
    EnsureBuiltins();
    auto& types = Types();
    for (auto& entry : types)
        if (entry->type == type) return entry->properties;
    types.push_back(std::make_unique<TypeEntry>(TypeEntry{type, name, isObject, std::move(accepts), {}}));
    return types.back()->properties;
}

std::string NamedProperties::TypeName(std::type_index type) {
    static const std::map<std::type_index, std::string> plain = {
        {typeid(bool), "bool"},     {typeid(int), "int"},           {typeid(float), "float"},
        {typeid(double), "double"}, {typeid(std::string), "string"},
    };
    // Plain types are answered without touching the registry, so registering one under another
    // name does not change what is returned.
    if (auto it = plain.find(type); it != plain.end()) return it->second;
    EnsureBuiltins();
    for (const auto& entry : Types())
        if (entry->type == type) return entry->name;
    return "value of another type";
}

// Leaves out the write checks, so a path may end in a read-only property; the typed Get compares
// the value type itself.
NamedProperties::Path NamedProperties::ResolveForReading(platform::Object* target, const std::string& path) {
    return Walk(target, path);
}

// Walks first, then judges the whole path as a write target, so a bad path is reported before
// anything is changed.
NamedProperties::Path NamedProperties::Resolve(platform::Object* target, const std::string& path,
                                               std::type_index valueType) {
    Path resolved = Walk(target, path);
    const NamedProperty* leaf = resolved.back();
    // The type must match exactly. An int or double is refused for a float property, because the
    // setter's any_cast does not convert.
    if (leaf->isObject || leaf->valueType != valueType)
        throw platform::ArgumentError("\"" + path + "\" holds " + (leaf->isObject ? "an object" : "a " + TypeName(leaf->valueType)) +
                                      ", not a " + TypeName(valueType));
    // An empty `set` marks a read-only property; calling it would throw std::bad_function_call.
    if (!leaf->set) throw platform::ArgumentError("\"" + path + "\" cannot be written");
    // Value parts are written back into their owners up to the nearest object.
    for (std::size_t i = resolved.size() - 1; i-- > 0;) {
        // For "Transform.SizeDelta.x" the loop checks that SizeDelta has a setter and stops at
        // Transform, whose pointer is not replaced. "Transform.Size.x" fails here, since x is
        // writable but Size is not.
        if (resolved[i]->isObject) break;
        if (!resolved[i]->set)
            throw platform::ArgumentError("\"" + path + "\": \"" + resolved[i]->name + "\" cannot be written");
    }
    return resolved;
}

// Expects a path resolved for this kind of target. Each result is the owner of the next step, so
// an object that has become null makes the following getter throw ArgumentError. An empty path
// returns the target itself as platform::Object*.
std::any NamedProperties::Get(platform::Object* target, const Path& path) {
    std::any value(target);
    for (const NamedProperty* property : path) value = property->get(value);
    return value;
}

// Reads down to the owner of the last part, writes there, then carries changed copies back up. The
// path should come from Resolve, as missing setters are not checked again.
void NamedProperties::Set(platform::Object* target, const Path& path, const std::any& value) {
    if (path.empty()) throw platform::ArgumentError("the property path is empty");
    if (!target || !target->IsAlive()) throw platform::ArgumentError("there is no target object");
    // owners[i] is what path[i] is read from and written into. A value owner is a copy, an object
    // owner a pointer to the live object.
    std::vector<std::any> owners;
    owners.reserve(path.size());
    owners.emplace_back(target);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        owners.push_back(path[i]->get(owners.back()));
        // Checked again because the path may have been resolved earlier and the reference cleared
        // since.
        if (path[i]->isObject && !std::any_cast<platform::Object*>(owners.back()))
            throw platform::ArgumentError("\"" + path[i]->name + "\" is none");
    }
    // `value` must hold exactly the last property's type, otherwise std::bad_any_cast is thrown.
    // When the owner is a value, this changes only the copy in `owners`.
    path.back()->set(owners.back(), value);
    // Setting "Transform.SizeDelta.x" to 50 on a size of (100, 20) has made owners[2] (50, 20). At
    // i = 1 that whole vector is written into the RectTransform in owners[1]; at i = 0 Transform
    // is an object and the loop ends. A one-part path skips the loop.
    for (std::size_t i = path.size() - 1; i-- > 0;) {
        if (path[i]->isObject) break;
        path[i]->set(owners[i], owners[i + 1]);
    }
}

namespace {

// Order matters for object types: a base must come before the types derived from it, since the
// search runs from the last registered to the first. Value types are matched exactly and may stand
// anywhere.
void RegisterBuiltins() {
    using namespace platform;
    using P = NamedProperties;

    // Setters of value types take a reference into the std::any that Set holds, so they alter that
    // copy and leave the live object to the write-back.
    P::Register<Vector2>("Vector2")
        .Value<float>("x", [](const Vector2& v) { return v.x; }, [](Vector2& v, float x) { v.x = x; })
        .Value<float>("y", [](const Vector2& v) { return v.y; }, [](Vector2& v, float y) { v.y = y; });
    P::Register<Vector3>("Vector3")
        .Value<float>("x", [](const Vector3& v) { return v.x; }, [](Vector3& v, float x) { v.x = x; })
        .Value<float>("y", [](const Vector3& v) { return v.y; }, [](Vector3& v, float y) { v.y = y; })
        .Value<float>("z", [](const Vector3& v) { return v.z; }, [](Vector3& v, float z) { v.z = z; });
    P::Register<Color>("Color")
        .Value<float>("r", [](const Color& c) { return c.r; }, [](Color& c, float v) { c.r = v; })
        .Value<float>("g", [](const Color& c) { return c.g; }, [](Color& c, float v) { c.g = v; })
        .Value<float>("b", [](const Color& c) { return c.b; }, [](Color& c, float v) { c.b = v; })
        .Value<float>("a", [](const Color& c) { return c.a; }, [](Color& c, float v) { c.a = v; });

    // Registered ahead of the other object types, so these names are looked at last and a derived
    // type can hide them.
    P::Register<Component>("Component")
        .Value<bool>("Enabled", [](const Component& c) { return c.Enabled(); },
                     [](Component& c, bool v) { c.SetEnabled(v); })
        .Object<RectTransform>("Transform", [](Component& c) { return c.Transform(); });
    // Size has no setter: "Transform.Size.x" can be read, but Resolve refuses it for writing.
    P::Register<RectTransform>("RectTransform")
        .Value<Vector2>("AnchorMin", [](const RectTransform& t) { return t.AnchorMin(); },
                        [](RectTransform& t, Vector2 v) { t.SetAnchorMin(v); })
        .Value<Vector2>("AnchorMax", [](const RectTransform& t) { return t.AnchorMax(); },
                        [](RectTransform& t, Vector2 v) { t.SetAnchorMax(v); })
        .Value<Vector2>("Pivot", [](const RectTransform& t) { return t.Pivot(); },
                        [](RectTransform& t, Vector2 v) { t.SetPivot(v); })
        .Value<Vector2>("AnchoredPosition", [](const RectTransform& t) { return t.AnchoredPosition(); },
                        [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); })
        .Value<Vector2>("SizeDelta", [](const RectTransform& t) { return t.SizeDelta(); },
                        [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); })
        .Value<Vector3>("LocalScale", [](const RectTransform& t) { return t.LocalScale(); },
                        [](RectTransform& t, Vector3 v) { t.SetLocalScale(v); })
        .Value<float>("LocalRotation", [](const RectTransform& t) { return t.LocalRotation(); },
                      [](RectTransform& t, float v) { t.SetLocalRotation(v); })
        .ReadOnly<Vector2>("Size", [](const RectTransform& t) { return t.Size(); });

    // Stands before Image, which finds its "Color" and "Alpha" here after its own list has been
    // searched.
    P::Register<Graphic>("Graphic")
        .Value<Color>("Color", [](const Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); })
        .Value<float>("Alpha", [](const Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); })
        .Value<bool>("RaycastTarget", [](const Graphic& g) { return g.RaycastTarget(); },
                     [](Graphic& g, bool v) { g.SetRaycastTarget(v); });
    P::Register<Image>("Image")
        .Value<std::string>("Sprite", [](const Image& i) { return i.Sprite(); },
                            [](Image& i, std::string v) { i.SetSprite(std::move(v)); })
        .Value<float>("FillAmount", [](const Image& i) { return i.FillAmount(); },
                      [](Image& i, float v) { i.SetFillAmount(v); })
        .Value<float>("PixelsPerUnitMultiplier", [](const Image& i) { return i.PixelsPerUnitMultiplier(); },
                      [](Image& i, float v) { i.SetPixelsPerUnitMultiplier(v); })
        .Value<float>("CornerRadius", [](const Image& i) { return i.CornerRadius(); },
                      [](Image& i, float v) { i.SetCornerRadius(v); })
        .Value<bool>("PreserveAspect", [](const Image& i) { return i.PreserveAspect(); },
                     [](Image& i, bool v) { i.SetPreserveAspect(v); });
    // The type and one of its properties share the name "Text" without a clash: types are looked
    // up by type_index, and their names serve messages only.
    P::Register<Text>("Text")
        .Value<std::string>("Text", [](const Text& t) { return t.GetText(); },
                            [](Text& t, std::string v) { t.SetText(std::move(v)); })
        .Value<std::string>("Font", [](const Text& t) { return t.Font(); },
                            [](Text& t, std::string v) { t.SetFont(std::move(v)); })
        .Value<float>("FontSize", [](const Text& t) { return t.FontSize(); }, [](Text& t, float v) { t.SetFontSize(v); })
        .Value<float>("LineSpacing", [](const Text& t) { return t.LineSpacing(); },
                      [](Text& t, float v) { t.SetLineSpacing(v); })
        .Value<bool>("Bold", [](const Text& t) { return t.Bold(); }, [](Text& t, bool v) { t.SetBold(v); });
    // The parts of Color and Vector2 registered above apply here too, so "EffectColor.a" and
    // "EffectDistance.x" need no entries of their own.
    P::Register<Outline>("Outline")
        .Value<Color>("EffectColor", [](const Outline& o) { return o.EffectColor(); },
                      [](Outline& o, Color c) { o.SetEffectColor(c); })
        .Value<Vector2>("EffectDistance", [](const Outline& o) { return o.EffectDistance(); },
                        [](Outline& o, Vector2 v) { o.SetEffectDistance(v); });
    P::Register<Selectable>("Selectable")
        .Value<bool>("Interactable", [](const Selectable& s) { return s.Interactable(); },
                     [](Selectable& s, bool v) { s.SetInteractable(v); });
    P::Register<Slider>("Slider")
        .Value<float>("MinValue", [](const Slider& s) { return s.MinValue(); }, [](Slider& s, float v) { s.SetMinValue(v); })
        .Value<float>("MaxValue", [](const Slider& s) { return s.MaxValue(); }, [](Slider& s, float v) { s.SetMaxValue(v); })
        .Value<float>("Value", [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); });
    P::Register<CanvasGroup>("CanvasGroup")
        .Value<float>("Alpha", [](const CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); })
        .Value<bool>("Interactable", [](const CanvasGroup& g) { return g.Interactable(); },
                     [](CanvasGroup& g, bool v) { g.SetInteractable(v); })
        .Value<bool>("BlocksRaycasts", [](const CanvasGroup& g) { return g.BlocksRaycasts(); },
                     [](CanvasGroup& g, bool v) { g.SetBlocksRaycasts(v); });
    P::Register<Camera>("Camera")
        .Value<Color>("BackgroundColor", [](const Camera& c) { return c.BackgroundColor(); },
                      [](Camera& c, Color v) { c.SetBackgroundColor(v); })
        .Value<float>("OrthographicSize", [](const Camera& c) { return c.OrthographicSize(); },
                      [](Camera& c, float v) { c.SetOrthographicSize(v); });
    // The float type binds callers: the typed Set with 1.0 deduces double and is refused, while
    // 1.0f is accepted.
    P::Register<Animator>("Animator")
        .Value<float>("Speed", [](const Animator& a) { return a.Speed(); }, [](Animator& a, float v) { a.SetSpeed(v); });
}

} // namespace

} // namespace Tovak::Presets
