#pragma once
// A button that shows and flips one stored on/off switch: sprite 0 while on,
// sprite 1 while off. The music and sound buttons are this with their key.
#include <string>
#include <vector>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "state/ItemField.h"

namespace platform {
class Button;
class Image;
} // namespace platform

namespace Tovak::Audio {

class SwitchButton : public platform::Component {
public:
    explicit SwitchButton(std::string key) : _switch(std::move(key)) {}

    ObjectEssentials::Scriptable::ValueField<bool> _switch;
    std::vector<platform::SpriteRef> _sprites;

    // Shows the sprite of `enabled`, when there are sprites to show.
    virtual void UpdateDisplay(bool enabled);
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool CurrentValue();

    platform::Image* _image = nullptr;

private:
    platform::Button* _button = nullptr;
    platform::Subscription _click;
    std::shared_ptr<ObjectEssentials::Scriptable::IValue<bool>> _bound;
};

} // namespace Tovak::Audio
