#pragma once
// Pick the adapter for an element: the given component itself when it is of
// a supported kind, else the first component of the supported kinds on its
// object, tried in the factory's order. Null when there is none.
//
//   ColorableComponentFactory     Image, Text, Camera
//   SpritableComponentFactory     Image
//   FontableComponentFactory      Text
//   TextableComponentFactory      Text
//   FontAssetableComponentFactory Text
#include <memory>

#include "platform/Component.h"
#include "presets/PresetAdapters.h"

namespace Tovak::Presets {

struct ColorableComponentFactory {
    static std::unique_ptr<IColorable> Create(platform::Component* component);
};

struct SpritableComponentFactory {
    static std::unique_ptr<ISpritable> Create(platform::Component* component);
};

struct FontableComponentFactory {
    static std::unique_ptr<IFontable> Create(platform::Component* component);
};

struct TextableComponentFactory {
    static std::unique_ptr<ITextable> Create(platform::Component* component);
};

struct FontAssetableComponentFactory {
    static std::unique_ptr<IFontAssetable> Create(platform::Component* component);
};

} // namespace Tovak::Presets
