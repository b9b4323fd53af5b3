#pragma once
// Sizes a content image inside its frame (this element): Fill covers the
// frame keeping the sprite's aspect (the overflow is cut by a mask, if the
// scene has one), Fit gives the content the frame's size. Without a content
// image of its own it makes a centred child "ContentImage". The size is set
// when created and by UpdateSize (call it after changing the sprite); in the
// authoring environment it follows every frame.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Game {

class ImageFit : public platform::Component {
public:
    enum class Type { Fill = 0, Fit = 1 };

    Type GetType() const { return _type; }
    void SetType(Type type) {
        _type = type;
        UpdateSize();
    }
    platform::Image* ContentImage() const { return _contentImage.Get(); }
    // Set before the object wakes to use an existing image.
    void SetContentImage(platform::Image* image) { _contentImage = image; }

    void UpdateSize();

protected:
    void Awake() override;
    void Update() override;

private:
    Type _type = Type::Fill;
    platform::Ref<platform::Image> _contentImage;
};

} // namespace Game
