/*
 * Draws the picture and the text independently, once, as the caption awakes. The constructor
 * supplies five fallback texts but no fallback sprites.
 */
#include "flow/LevelCompleteEffect.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/LinqExtensions.h"

namespace Game {

LevelCompleteEffect::LevelCompleteEffect()
    : _texts("LC_EFFECT_TEXTS",
             std::vector<std::string>{"Level Complete", "Well Done", "Good Job", "You did it", "Congratulations"}),
      _sprites("LC_EFFECT_SPRITES") {}

void LevelCompleteEffect::Awake() {
    const auto& sprites = _sprites.Value();
    // Emptiness is tested before the draw, so GetRandom is not called on an empty list.
    if (auto* image = _image.Get(); image && !sprites.empty())
        image->SetSprite(LinqExtensions::GetRandom(sprites).name);
    const auto& texts = _texts.Value();
    if (auto* text = _text.Get(); text && !texts.empty()) text->SetText(LinqExtensions::GetRandom(texts));
}

} // namespace Game
