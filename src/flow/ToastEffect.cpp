/*
 * Turns a toast template into a visible message, then raises, fades and finally destroys it.
 * ShowToast instantiates the template and writes text and colour through the setters, and Update
 * ages the toast by frame time. Without a label the setters do nothing and the getters give an
 * empty string or white.
 */
#include "flow/ToastEffect.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Game {

void ToastEffect::SetLabel(platform::Text* text) { _text = text; }

std::string ToastEffect::GetText() const { return _text ? _text->GetText() : std::string(); }

void ToastEffect::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

platform::Color ToastEffect::GetColor() const { return _text ? _text->GetColor() : platform::Color::White(); }

void ToastEffect::SetColor(platform::Color color) {
    if (_text) _text->SetColor(color);
}

void ToastEffect::Update() {
    if (_lifetime <= 0) return;
    float dt = platform::Time::DeltaTime();
    _age += dt;
    auto* t = Transform();
    auto p = t->AnchoredPosition();
    // Scaled by frame time, so the rise is 60 units a second at every frame rate.
    t->SetAnchoredPosition({p.x, p.y + 60 * dt});
    // The last third of its life fades it out.
    float fadeStart = _lifetime * 2 / 3;
    // With a lifetime of 3 the fade starts at 2 seconds, and at 2.5 the alpha is 0.5.
    if (auto* group = GetGameObject()->GetComponent<platform::CanvasGroup>(); group && _age > fadeStart)
        group->SetAlpha(1 - (_age - fadeStart) / (_lifetime - fadeStart));
    if (_age >= _lifetime) platform::Engine::Current().Destroy(GetGameObject());
    else platform::Engine::Current().WakeWithin(0);
}

ToastEffect* ShowToast(const platform::Prefab& toastTemplate, platform::GameObject* anchor, const ToastInfo& info) {
    platform::GameObject* go = platform::Instantiate(toastTemplate, anchor);
    auto* toast = go ? go->GetComponentInChildren<ToastEffect>(true) : nullptr;
    if (!toast) return nullptr;
    toast->SetText(info.text);
    toast->SetColor(info.color);
    return toast;
}

} // namespace Game
