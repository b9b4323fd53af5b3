#pragma once
// One small interface per property a preset component drives (colour,
// sprite, font, text, font asset), and the adapters that give each kind of
// element that interface. An adapter holds its element weakly: once the
// element is destroyed the adapter is no longer alive and does nothing.
//
// Elements of our engine and what wraps them:
//   Image  - ImageColorable, ImageSpritable (it is also the only sprite-drawing
//            element, so it stands in for sprite renderers)
//   Text   - TextColorable, TextLegacyFontable, TextLegacyTextable, and
//            FontAssetFontable (font assets are fonts by name for our text)
//   Camera - CameraColorable (the background colour)
// There are no mesh renderers or 3D text meshes, so they have no adapters.
#include <string>

#include "platform/AssetRef.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tovak::Presets {

class IElementAdapter {
public:
    virtual ~IElementAdapter() = default;
    // The wrapped element, or null once it is destroyed.
    virtual platform::Component* Element() const = 0;
    bool IsAlive() const { return Element() != nullptr; }
};

class IColorable : public virtual IElementAdapter {
public:
    virtual platform::Color GetColor() const = 0;
    virtual void SetColor(platform::Color color) = 0;
};

class ISpritable : public virtual IElementAdapter {
public:
    virtual platform::SpriteRef GetSprite() const = 0;
    virtual void SetSprite(const platform::SpriteRef& sprite) = 0;
};

class IFontable : public virtual IElementAdapter {
public:
    virtual platform::FontRef GetFont() const = 0;
    virtual void SetFont(const platform::FontRef& font) = 0;
};

class ITextable : public virtual IElementAdapter {
public:
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class IFontAssetable : public virtual IElementAdapter {
public:
    virtual platform::FontAssetRef GetFontAsset() const = 0;
    virtual void SetFontAsset(const platform::FontAssetRef& font) = 0;
};

// Holds the wrapped element of type E.
template <typename E>
class ElementHolder : public virtual IElementAdapter {
public:
    explicit ElementHolder(E* element) : _element(element) {}
    platform::Component* Element() const override { return _element.Get(); }
    E* Wrapped() const { return _element.Get(); }

private:
    platform::Ref<E> _element;
};

template <typename G>
class GraphicColorable : public ElementHolder<G>, public IColorable {
public:
    using ElementHolder<G>::ElementHolder;
    platform::Color GetColor() const override {
        G* g = this->Wrapped();
        return g ? g->GetColor() : platform::Color::Clear();
    }
    void SetColor(platform::Color color) override {
        if (G* g = this->Wrapped()) g->SetColor(color);
    }
};

class ImageColorable : public GraphicColorable<platform::Image> {
public:
    using GraphicColorable::GraphicColorable;
};

class TextColorable : public GraphicColorable<platform::Text> {
public:
    using GraphicColorable::GraphicColorable;
};

class CameraColorable : public ElementHolder<platform::Camera>, public IColorable {
public:
    using ElementHolder::ElementHolder;
    platform::Color GetColor() const override {
        auto* camera = Wrapped();
        return camera ? camera->BackgroundColor() : platform::Color::Clear();
    }
    void SetColor(platform::Color color) override {
        if (auto* camera = Wrapped()) camera->SetBackgroundColor(color);
    }
};

class ImageSpritable : public ElementHolder<platform::Image>, public ISpritable {
public:
    using ElementHolder::ElementHolder;
    platform::SpriteRef GetSprite() const override {
        auto* image = Wrapped();
        return image ? platform::SpriteRef{image->Sprite()} : platform::SpriteRef{};
    }
    void SetSprite(const platform::SpriteRef& sprite) override {
        if (auto* image = Wrapped()) image->SetSprite(sprite.name);
    }
};

class TextLegacyFontable : public ElementHolder<platform::Text>, public IFontable {
public:
    using ElementHolder::ElementHolder;
    platform::FontRef GetFont() const override {
        auto* text = Wrapped();
        return text ? platform::FontRef{text->Font()} : platform::FontRef{};
    }
    void SetFont(const platform::FontRef& font) override {
        if (auto* text = Wrapped()) text->SetFont(font.name);
    }
};

class TextLegacyTextable : public ElementHolder<platform::Text>, public ITextable {
public:
    using ElementHolder::ElementHolder;
    std::string GetText() const override {
        auto* text = Wrapped();
        return text ? text->GetText() : std::string();
    }
    void SetText(const std::string& value) override {
        if (auto* text = Wrapped()) text->SetText(value);
    }
};

class FontAssetFontable : public ElementHolder<platform::Text>, public IFontAssetable {
public:
    using ElementHolder::ElementHolder;
    platform::FontAssetRef GetFontAsset() const override {
        auto* text = Wrapped();
        return text ? platform::FontAssetRef{text->Font()} : platform::FontAssetRef{};
    }
    void SetFontAsset(const platform::FontAssetRef& font) override {
        if (auto* text = Wrapped()) text->SetFont(font.name);
    }
};

} // namespace Tovak::Presets
