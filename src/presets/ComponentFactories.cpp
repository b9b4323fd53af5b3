/*
 * Finds something on an element that can take a given kind of value and wraps it in an adapter.
 * Each factory only lists its kinds, in order of preference; CreateAdapter does the search for all
 * of them.
 */
#include "presets/ComponentFactories.h"

namespace Tovak::Presets {

namespace {

// One supported kind: the element type and the adapter that wraps it.
template <typename E, typename Adapter>
struct Kind {
    using Element = E;
    template <typename I>
    static std::unique_ptr<I> Wrap(Element* element) {
        if (!element) return nullptr;
        return std::make_unique<Adapter>(element);
    }
};

// The given component is tried against all kinds before its object is searched, so a Text passed
// for colouring is the one coloured even if an Image sits beside it. Both folds run left to right
// and skip the remaining kinds once `out` is set, which makes the order of Kinds the priority.
template <typename I, typename... Kinds>
std::unique_ptr<I> CreateAdapter(platform::Component* component) {
    // A component that is no longer alive is treated like a null one.
    if (!component || !component->IsAlive()) return nullptr;
    std::unique_ptr<I> out;
    ((out ? void() : void(out = Kinds::template Wrap<I>(dynamic_cast<typename Kinds::Element*>(component)))), ...);
    if (out) return out;
    platform::GameObject* object = component->GetGameObject();
    if (!object) return nullptr;
    ((out ? void() : void(out = Kinds::template Wrap<I>(object->GetComponent<typename Kinds::Element>()))), ...);
    return out;
}

using platform::Camera;
using platform::Image;
using platform::Text;

} // namespace

std::unique_ptr<IColorable> ColorableComponentFactory::Create(platform::Component* component) {
    return CreateAdapter<IColorable, Kind<Image, ImageColorable>, Kind<Text, TextColorable>,
                         Kind<Camera, CameraColorable>>(component);
}

std::unique_ptr<ISpritable> SpritableComponentFactory::Create(platform::Component* component) {
    return CreateAdapter<ISpritable, Kind<Image, ImageSpritable>>(component);
}

std::unique_ptr<IFontable> FontableComponentFactory::Create(platform::Component* component) {
    return CreateAdapter<IFontable, Kind<Text, TextLegacyFontable>>(component);
}

std::unique_ptr<ITextable> TextableComponentFactory::Create(platform::Component* component) {
    return CreateAdapter<ITextable, Kind<Text, TextLegacyTextable>>(component);
}

std::unique_ptr<IFontAssetable> FontAssetableComponentFactory::Create(platform::Component* component) {
    return CreateAdapter<IFontAssetable, Kind<Text, FontAssetFontable>>(component);
}

} // namespace Tovak::Presets
