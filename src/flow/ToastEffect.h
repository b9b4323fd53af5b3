#pragma once
// The component of a toast template: its label's text and colour. The
// template shipped here also rises a little, fades out and removes itself
// after its lifetime.
#include <string>

#include "flow/ToastInfo.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Types.h"

namespace platform {
class GameObject;
class Text;
}

namespace Game {

class ToastEffect : public platform::Component {
public:
    void SetLabel(platform::Text* text);
    std::string GetText() const;
    void SetText(const std::string& text);
    platform::Color GetColor() const;
    void SetColor(platform::Color color);

    // Seconds until the toast removes itself; 0 or less keeps it.
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }

protected:
    void Update() override;

private:
    platform::Ref<platform::Text> _text;
    float _lifetime = 0;
    float _age = 0;
};

// A toast made from `toastTemplate` under `anchor`, showing `info`; null when
// the template makes no toast.
ToastEffect* ShowToast(const platform::Prefab& toastTemplate, platform::GameObject* anchor, const ToastInfo& info);

} // namespace Game
