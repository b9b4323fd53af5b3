/*
 * Filters a message by its tags and hands it to the concrete debugger's WriteDebug, which can call
 * BuildString for the common text form.
 */
#include "debuglog/Debugger.h"

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace Tovak::DDebug {

void Debugger::Debug(const std::string& message, const DebugContext& context, const Tags& tags) {
    // A message without tags skips the filter, so even a white list does not hold it back.
    if (!tags.empty() && !_settings.IsTagsAllowed(tags)) return;
    if (!_settings.DebugTags()) {
        // The tags have already done their filtering; leaving them out here makes BuildString end
        // in "[]".
        WriteDebug(message, context, {});
        return;
    }
    WriteDebug(message, context, tags);
}

std::string Debugger::BuildString(const std::string& message, const DebugContext& context, const Tags& tags) const {
    // "Saved" with tags a and b gives "Saved - Board:[a,b]" for an object named Board, and "Saved
    // :[a,b]" without one.
    std::string text = message + " ";
    if (auto* object = context.Get()) text += "- " + ContextName(*object) + ":";
    else text += ":";
    text += "[";
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i) text += ",";
        text += tags[i];
    }
    return text + "]";
}

std::string ContextName(const platform::Object& context) {
    if (auto* object = dynamic_cast<const platform::GameObject*>(&context)) return object->Name();
    if (auto* component = dynamic_cast<const platform::Component*>(&context)) return component->Name();
    return {};
}

} // namespace Tovak::DDebug
