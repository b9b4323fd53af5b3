#pragma once
// A command asset: an action that someone assigns and anyone holding the asset
// can execute with arguments, without knowing who carries it out.
// One of the stored-state layer's asset kinds (with Event and Query); no flow of the
// game assigns or executes one today, so only tests/state holds it to its contract.
#include <any>
#include <functional>

#include "state/ObjectScriptable.h"

namespace Tovak::ObjectEssentials::Scriptable {

class Command : public ObjectScriptable {
public:
    using ActionType = std::function<void(Command&)>;

    // Records the arguments and runs the action, if one is assigned.
    void Execute(std::any args = {}) {
        _argsValue = std::move(args);
        if (_action) _action(*this);
    }

    const std::any& ArgsValue() const { return _argsValue; }
    void SetArgsValue(std::any args) { _argsValue = std::move(args); }
    const ActionType& Action() const { return _action; }
    void SetAction(ActionType action) { _action = std::move(action); }

private:
    std::any _argsValue;
    ActionType _action;
};

} // namespace Tovak::ObjectEssentials::Scriptable
