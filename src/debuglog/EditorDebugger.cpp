#include "debuglog/EditorDebugger.h"

#include "platform/Log.h"

namespace Tovak::DDebug {

// The log has no notion of an attached object; the context's name is in the text.
void EditorDebugger::WriteDebug(const std::string& message, const DebugContext& context, const Tags& tags) {
    platform::Log::Info(BuildString(message, context, tags));
}

} // namespace Tovak::DDebug
