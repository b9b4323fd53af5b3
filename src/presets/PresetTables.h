#pragma once
// The concrete preset tables, one per value type. Each is loaded from the data
// asset "Presets/" + its class name (data/Presets/<ClassName>.json) the first
// time a value of its type is asked for. There is no table for integers:
// integer settings live in ValuePresets as floats (see GetInt).
#include <string>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/AssetRef.h"
#include "platform/Gradient.h"
#include "platform/Types.h"
#include "presets/DirectPresets.h"
#include "presets/TweenInfo.h"

namespace Tovak::Presets {

// Table of animation clips by asset name.
class AnimationClipPresets : public DirectPresets<platform::AnimationClipRef> {
public:
    static constexpr const char* CLASS_NAME = "AnimationClipPresets";
};

// Table of lists of animation clips.
class AnimationClipsPresets : public DirectPresets<std::vector<platform::AnimationClipRef>> {
public:
    static constexpr const char* CLASS_NAME = "AnimationClipsPresets";
};

// Table of sound clips by asset name.
class AudioClipPresets : public DirectPresets<platform::AudioClipRef> {
public:
    static constexpr const char* CLASS_NAME = "AudioClipPresets";
};

// Table of lists of sound clips.
class AudioClipsPresets : public DirectPresets<std::vector<platform::AudioClipRef>> {
public:
    static constexpr const char* CLASS_NAME = "AudioClipsPresets";
};

// Table of flags.
class BoolPresets : public DirectPresets<bool> {
public:
    static constexpr const char* CLASS_NAME = "BoolPresets";
};

// Table of RGBA colours.
class ColorPresets : public DirectPresets<platform::Color> {
public:
    static constexpr const char* CLASS_NAME = "ColorPresets";
};

// Table of lists of colours.
class ColorsPresets : public DirectPresets<std::vector<platform::Color>> {
public:
    static constexpr const char* CLASS_NAME = "ColorsPresets";
};

// Table of animation curves.
class CurvePresets : public DirectPresets<platform::AnimationCurve> {
public:
    static constexpr const char* CLASS_NAME = "CurvePresets";
};

// Table of fonts by asset name.
class FontPresets : public DirectPresets<platform::FontRef> {
public:
    static constexpr const char* CLASS_NAME = "FontPresets";
};

// Table of font assets of the distance-field text renderer.
class FontAssetPresets : public DirectPresets<platform::FontAssetRef> {
public:
    static constexpr const char* CLASS_NAME = "FontAssetPresets";
};

// Table of colour gradients.
class GradientPresets : public DirectPresets<platform::Gradient> {
public:
    static constexpr const char* CLASS_NAME = "GradientPresets";
};

// Table of lists of colour gradients.
class GradientsPresets : public DirectPresets<std::vector<platform::Gradient>> {
public:
    static constexpr const char* CLASS_NAME = "GradientsPresets";
};

// Table of sprites by asset name.
class SpritePresets : public DirectPresets<platform::SpriteRef> {
public:
    static constexpr const char* CLASS_NAME = "SpritePresets";
};

// Table of lists of sprites.
class SpritesPresets : public DirectPresets<std::vector<platform::SpriteRef>> {
public:
    static constexpr const char* CLASS_NAME = "SpritesPresets";
};

// Table of texts.
class TextPresets : public DirectPresets<std::string> {
public:
    static constexpr const char* CLASS_NAME = "TextPresets";
};

// Table of lists of texts.
class TextsPresets : public DirectPresets<std::vector<std::string>> {
public:
    static constexpr const char* CLASS_NAME = "TextsPresets";
};

// Table of tween descriptions (curve and duration).
class TweenAnimationPresets : public DirectPresets<TweenInfo> {
public:
    static constexpr const char* CLASS_NAME = "TweenAnimationPresets";
};

// Table of numbers; integer settings are stored here as floats.
class ValuePresets : public DirectPresets<float> {
public:
    static constexpr const char* CLASS_NAME = "ValuePresets";
    // The float stored under `key` (or `def`), truncated toward zero.
    int GetInt(const std::string& key, int def) const { return ToInt(Get(key, static_cast<float>(def)), def); }
    // Truncates toward zero, saturating at the int range; NaN gives `nanValue`.
    static int ToInt(float value, int nanValue = 0);
};

// Table of integer 2D vectors.
class Vector2IntPresets : public DirectPresets<platform::Vector2Int> {
public:
    static constexpr const char* CLASS_NAME = "Vector2IntPresets";
};

// Table of 2D vectors.
class Vector2Presets : public DirectPresets<platform::Vector2> {
public:
    static constexpr const char* CLASS_NAME = "Vector2Presets";
};

// Table of integer 3D vectors.
class Vector3IntPresets : public DirectPresets<platform::Vector3Int> {
public:
    static constexpr const char* CLASS_NAME = "Vector3IntPresets";
};

// Table of 3D vectors.
class Vector3Presets : public DirectPresets<platform::Vector3> {
public:
    static constexpr const char* CLASS_NAME = "Vector3Presets";
};

// Makes every table class above known to ScriptableUtils and PresetServer, in
// the order listed. Runs once, on the first lookup of either.
void RegisterPresetTables();

} // namespace Tovak::Presets
