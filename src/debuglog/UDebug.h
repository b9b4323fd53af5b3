#pragma once
// The tagged debug log. Its destinations come from the "UDebugSettings" asset
// for the platform the game runs on, read once on first use and kept for the
// run (the life of the running engine): editing the asset later changes
// nothing in a running game.
#include <memory>
#include <string>

#include "debuglog/IDebugger.h"
#include "debuglog/UDebugSettings.h"

namespace Tovak::DDebug {

class UDebug {
public:
    static void Debug(const std::string& message, const Tags& tags = {});
    // Nothing when the settings asset could not be loaded.
    static IDebugger* CurrentDebugger();
    static std::shared_ptr<UDebugSettings> Settings();
    // Forgets the settings and the debugger, so the next message reads the asset again.
    static void Reset();
};

} // namespace Tovak::DDebug
