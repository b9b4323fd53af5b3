#pragma once
// A query asset: a function someone assigns and anyone holding the asset can
// ask, without knowing who answers.
// One of the stored-state layer's asset kinds (with Event and Command); no flow of the
// game asks one today, so only tests/state holds it to its contract.
#include <any>
#include <functional>

#include "state/ObjectScriptable.h"

namespace Tovak::ObjectEssentials::Scriptable {

class Query : public ObjectScriptable {
public:
    using RunnerType = std::function<std::any(const std::any&)>;

    // The runner's answer, or an empty answer while no runner is assigned.
    std::any Run(const std::any& argument = {}) const { return _runner ? _runner(argument) : std::any{}; }

    const RunnerType& Runner() const { return _runner; }
    void SetRunner(RunnerType runner) { _runner = std::move(runner); }

private:
    RunnerType _runner;
};

} // namespace Tovak::ObjectEssentials::Scriptable
