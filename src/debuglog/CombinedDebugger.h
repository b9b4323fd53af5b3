/*
 * Holds a list of destinations given at construction and passes each call on unchanged, so
 * filtering and formatting are left to the destinations.
 */
#pragma once
// Several debuggers behind one: every message goes to each of them, in order.
#include <memory>
#include <vector>

#include "debuglog/IDebugger.h"

namespace Tovak::DDebug {

class CombinedDebugger : public IDebugger {
public:
    CombinedDebugger() = default;
    // The pointers are called without a null check, so the list must not contain empty ones.
    explicit CombinedDebugger(std::vector<std::shared_ptr<IDebugger>> debuggers) : _debuggers(std::move(debuggers)) {}

    void Debug(const std::string& message, const DebugContext& context, const Tags& tags) override {
        // With an empty list the message is simply dropped.
        for (const auto& debugger : _debuggers) debugger->Debug(message, context, tags);
    }

    const std::vector<std::shared_ptr<IDebugger>>& Debuggers() const { return _debuggers; }
    auto begin() const { return _debuggers.begin(); }
    auto end() const { return _debuggers.end(); }
    std::size_t size() const { return _debuggers.size(); }

private:
    // Shared ownership keeps each debugger alive for as long as this list holds it.
    std::vector<std::shared_ptr<IDebugger>> _debuggers;
};

} // namespace Tovak::DDebug
