/*
 * Routes each tagged message to one debugger that is built on first use. Debug asks
 * CurrentDebugger, which takes the asset from Settings and picks the destinations for the running
 * platform; both results are kept in one UDebugState.
 */
#include "debuglog/UDebug.h"

#include "platform/Engine.h"

namespace Tovak::DDebug {
namespace {

// The flags are kept apart from the pointers because null is a valid result: after a failed load
// the flag stays set, so the asset is not read again for every message.
struct UDebugState {
    bool settingsLoaded = false;
    std::shared_ptr<UDebugSettings> settings;
    bool debuggerBuilt = false;
    std::shared_ptr<IDebugger> debugger;
};

// One state per running engine, so every run (and test) reads the asset afresh.
UDebugState& State() {
    if (auto* engine = platform::Engine::TryCurrent()) return engine->Service<UDebugState>();
    static UDebugState fallback;
    return fallback;
}

} // namespace

std::shared_ptr<UDebugSettings> UDebug::Settings() {
    auto& state = State();
    if (!state.settingsLoaded) {
        state.settingsLoaded = true;
        state.settings = UDebugSettings::Load();
    }
    return state.settings;
}

IDebugger* UDebug::CurrentDebugger() {
    auto& state = State();
    if (!state.debuggerBuilt) {
        state.debuggerBuilt = true;
        if (auto settings = Settings()) state.debugger = settings->GetDebugger(platform::App::Platform());
    }
    return state.debugger.get();
}

void UDebug::Debug(const std::string& message, const Tags& tags) {
    if (auto* debugger = CurrentDebugger()) debugger->Debug(message, nullptr, tags);
}

// A raw pointer obtained from CurrentDebugger must not be used after this, since the state gives
// up its ownership.
void UDebug::Reset() { State() = UDebugState(); }

} // namespace Tovak::DDebug
