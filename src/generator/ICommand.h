#pragma once
// The contract of every generator command: executed once to compute and apply
// its effect, undone to revert it, and (for the filling commands) executed
// again to put the recorded result back without computing anything anew.
#include <memory>

namespace Game {

class ICommand {
public:
    virtual ~ICommand() = default;
    // Executed at least once.
    virtual bool HasExecute() const = 0;
    // Its effect is applied now, so it can be undone.
    virtual bool HasUndo() const = 0;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

} // namespace Game
