#pragma once
// Shows a text as the phone's toast notification; the platform hands it to the
// phone's interface thread.
#include <string>

#include "debuglog/Singleton.h"

namespace Tovak::DDebug {

class ToastMessage : public Singleton<ToastMessage> {
public:
    void ShowToastMessage(const std::string& text);
    // Through the single instance, made on first need while an engine runs.
    static void ShowToast(const std::string& text);
};

} // namespace Tovak::DDebug
