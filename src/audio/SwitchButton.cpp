/*
 * Ties a click to a stored boolean and that boolean to a sprite. OnClick writes the negated value
 * without touching the picture, which follows through the binding made in Awake.
 */
#include "audio/SwitchButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Tovak::Audio {

void SwitchButton::Awake() {
    _button = GetComponent<platform::Button>();
    _image = GetComponent<platform::Image>();
    if (_button) _click = _button->OnClick().Subscribe([this] { OnClick(); });
    _bound = _switch.Item();
    UpdateDisplay(CurrentValue());
    // Keyed by this, so OnDestroy can remove the binding before the captured pointer goes stale.
    if (_bound) _bound->GetBinder().Bind([this](const bool& enabled) { UpdateDisplay(enabled); }, this);
}

void SwitchButton::OnDestroy() {
    if (_bound) _bound->GetBinder().UnBind(this);
    if (_button && _button->IsAlive()) _button->OnClick().Unsubscribe(_click);
}

bool SwitchButton::CurrentValue() { return _bound && _bound->Get(); }

void SwitchButton::OnClick() {
    if (_bound) _bound->Set(!_bound->Get());
}

void SwitchButton::UpdateDisplay(bool enabled) {
    const std::size_t index = enabled ? 0 : 1;
    if (_image && index < _sprites.size()) _image->SetSprite(_sprites[index].name);
}

} // namespace Tovak::Audio
