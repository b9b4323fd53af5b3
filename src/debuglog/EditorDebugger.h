#pragma once
// Writes debug messages to the engine's log (the desktop and authoring destination).
#include "debuglog/Debugger.h"

namespace Tovak::DDebug {

class EditorDebugger : public Debugger {
public:
    static constexpr const char* TYPE_NAME = "EditorDebugger";
    using Debugger::Debugger;
    const char* TypeName() const override { return TYPE_NAME; }

protected:
    void WriteDebug(const std::string& message, const DebugContext& context, const Tags& tags) override;
};

} // namespace Tovak::DDebug
