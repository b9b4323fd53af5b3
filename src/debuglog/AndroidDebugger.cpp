/*
 * Puts a message into the shared BuildString form and shows the text as a toast.
 */
#include "debuglog/AndroidDebugger.h"

#include "debuglog/ToastMessage.h"

namespace Tovak::DDebug {

void AndroidDebugger::WriteDebug(const std::string& message, const DebugContext& context, const Tags& tags) {
    ToastMessage::ShowToast(BuildString(message, context, tags));
}

} // namespace Tovak::DDebug
