#pragma once
// The caption that pops up when a level is complete: when it is created it
// shows a picture and a text drawn at random from the configured lists
// ("LC_EFFECT_SPRITES", "LC_EFFECT_TEXTS"); an empty list leaves what the
// caption template shows. What it does afterwards belongs to its template.
#include <string>
#include <vector>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "presets/PresetValue.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Game {

class LevelCompleteEffect : public platform::Component {
public:
    LevelCompleteEffect();

    // Scene wiring.
    void SetImage(platform::Image* image) { _image = image; }
    void SetText(platform::Text* text) { _text = text; }
    platform::Image* GetImage() const { return _image.Get(); }
    platform::Text* GetText() const { return _text.Get(); }

protected:
    void Awake() override;

private:
    platform::Ref<platform::Image> _image;
    platform::Ref<platform::Text> _text;
    Tovak::Presets::PresetValue<std::vector<std::string>> _texts;
    Tovak::Presets::PresetValue<std::vector<platform::SpriteRef>> _sprites;
};

} // namespace Game
