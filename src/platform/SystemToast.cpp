/*
 * Holds one process-wide handler and passes each toast's text to it, or to the log while the
 * handler is empty.
 */
#include "platform/SystemToast.h"

#include "platform/Log.h"

namespace platform {
namespace {
SystemToast::Handler& Current() {
    static SystemToast::Handler handler;
    return handler;
}
} // namespace

void SystemToast::Show(const std::string& text) {
    if (auto& handler = Current()) handler(text);
    else Log::Info("toast: " + text);
}

void SystemToast::SetHandler(Handler handler) { Current() = std::move(handler); }

} // namespace platform
