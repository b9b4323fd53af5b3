#pragma once
// Shows debug messages as the phone's short system notification.
#include "debuglog/Debugger.h"

namespace Tovak::DDebug {

class AndroidDebugger : public Debugger {
public:
    static constexpr const char* TYPE_NAME = "AndroidDebugger";
    using Debugger::Debugger;
    const char* TypeName() const override { return TYPE_NAME; }

protected:
    void WriteDebug(const std::string& message, const DebugContext& context, const Tags& tags) override;
};

} // namespace Tovak::DDebug
