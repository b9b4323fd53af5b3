/*
 * Passes a notice to the installed handler, or logs it with a "toast: " prefix when the handler is
 * empty, as it is initially.
 */
#include "platform/Notification.h"

#include "platform/Log.h"

namespace platform {
namespace {
Notification::Handler& Current() {
    static Notification::Handler handler;
    return handler;
}
} // namespace

void Notification::Show(const std::string& text) {
    if (auto& handler = Current()) handler(text);
    else Log::Info("toast: " + text);
}

void Notification::SetHandler(Handler handler) { Current() = std::move(handler); }

} // namespace platform
