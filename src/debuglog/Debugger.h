#pragma once
// A debug destination: filters a message by its tags, formats it the shared
// way ("message - Object:[tag1,tag2]") and writes it wherever the concrete
// debugger writes. Debuggers are data assets configured in UDebugSettings.
#include <string>

#include "debuglog/DebuggerSettings.h"
#include "debuglog/IDebugger.h"

namespace Tovak::DDebug {

class Debugger : public IDebugger {
public:
    Debugger() = default;
    explicit Debugger(DebuggerSettings settings) : _settings(std::move(settings)) {}

    void Debug(const std::string& message, const DebugContext& context, const Tags& tags) override;
    virtual std::string BuildString(const std::string& message, const DebugContext& context, const Tags& tags) const;

    const DebuggerSettings& Settings() const { return _settings; }
    void SetSettings(DebuggerSettings settings) { _settings = std::move(settings); }
    // The class name as written in the settings asset ("EditorDebugger", ...).
    virtual const char* TypeName() const = 0;

protected:
    virtual void WriteDebug(const std::string& message, const DebugContext& context, const Tags& tags) = 0;

private:
    DebuggerSettings _settings;
};

// The name of a scene object for messages: a game object's or a component's
// (its object's) name; empty for anything else.
std::string ContextName(const platform::Object& context);

} // namespace Tovak::DDebug
