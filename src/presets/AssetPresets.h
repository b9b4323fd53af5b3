/*
 * Each preset here pairs a value type with an adapter interface: GetTarget asks the matching
 * component factory for the adapter, and OnSetValue hands the value to whatever TargetOrLog
 * returns, doing nothing when that is null.
 */
#pragma once
// Presets that put an asset on an element: a font or a font asset on a text,
// a sprite on an image.
#include "platform/AssetRef.h"
#include "presets/ComponentFactories.h"
#include "presets/Preset.h"

namespace Tovak::Presets {

class FontPreset : public Preset<platform::FontRef, IFontable> {
protected:
    // The caller owns the adapter. It is null when neither the component nor its object offers a
    // Text.
    std::unique_ptr<IFontable> GetTarget(platform::Component* component) override {
        return FontableComponentFactory::Create(component);
    }
    void OnSetValue(const platform::FontRef& value) override {
        if (auto* target = TargetOrLog("font")) target->SetFont(value);
    }
};

class FontAssetPreset : public Preset<platform::FontAssetRef, IFontAssetable> {
protected:
    std::unique_ptr<IFontAssetable> GetTarget(platform::Component* component) override {
        return FontAssetableComponentFactory::Create(component);
    }
    void OnSetValue(const platform::FontAssetRef& value) override {
        if (auto* target = TargetOrLog("font asset")) target->SetFontAsset(value);
    }
};

class SpritePreset : public Preset<platform::SpriteRef, ISpritable> {
protected:
    // Only an Image, given directly or found on the same object, yields an adapter here.
    std::unique_ptr<ISpritable> GetTarget(platform::Component* component) override {
        return SpritableComponentFactory::Create(component);
    }
    void OnSetValue(const platform::SpriteRef& value) override {
        if (auto* target = TargetOrLog("sprite")) target->SetSprite(value);
    }
};

} // namespace Tovak::Presets
