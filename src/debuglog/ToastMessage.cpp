#include "debuglog/ToastMessage.h"

#include "platform/Notification.h"

namespace Tovak::DDebug {

void ToastMessage::ShowToastMessage(const std::string& text) { platform::Notification::Show(text); }

void ToastMessage::ShowToast(const std::string& text) {
    if (!Instance() && platform::Engine::TryCurrent())
        platform::GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
    // Before its Awake (inside a scene build) there is no instance yet; the toast still goes out.
    if (auto* instance = Instance()) instance->ShowToastMessage(text);
    else platform::Notification::Show(text);
}

} // namespace Tovak::DDebug
