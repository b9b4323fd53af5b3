#pragma once
// References to media assets by asset name: a sprite, a font, a font asset of
// the distance-field text renderer, a sound clip, an animation clip. The
// backends resolve a name when they draw or play it; an empty name is "none".
// Each kind is its own type so that tables and handles of different kinds
// never mix.
//
// JSON form: the asset name as a plain string; null is "none".
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

template <typename Kind>
struct AssetRef {
    std::string name;

    bool IsNone() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

struct SpriteKind;
struct FontKind;
struct FontAssetKind;
struct AudioClipKind;
struct AnimationClipKind;

using SpriteRef = AssetRef<SpriteKind>;
using FontRef = AssetRef<FontKind>;
using FontAssetRef = AssetRef<FontAssetKind>;
using AudioClipRef = AssetRef<AudioClipKind>;
using AnimationClipRef = AssetRef<AnimationClipKind>;

template <typename Kind>
void to_json(nlohmann::json& j, const AssetRef<Kind>& ref) {
    if (ref.name.empty()) j = nullptr;
    else j = ref.name;
}

template <typename Kind>
void from_json(const nlohmann::json& j, AssetRef<Kind>& ref) {
    if (j.is_null()) ref.name.clear();
    else j.get_to(ref.name);
}

} // namespace platform
