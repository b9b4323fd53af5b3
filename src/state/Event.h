#pragma once
// An event asset: raising it records who raised it and with which arguments,
// then tells the typed binder, the type-erased binder and the plain
// subscribers, in that order.
// One of the stored-state layer's asset kinds (with Command and Query); no flow of the
// game raises one today, so only tests/state holds it to its contract.
#include <any>
#include <memory>

#include "platform/Event.h"
#include "state/Binder.h"
#include "state/ObjectScriptable.h"

namespace Tovak::ObjectEssentials::Scriptable {

class IEventArgs {
public:
    virtual ~IEventArgs() = default;
};

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Raise(std::any caller, std::shared_ptr<IEventArgs> args) = 0;
};

class Event : public ObjectScriptable, public IEvent {
public:
    platform::Event<Event&> Raised;

    void Raise(std::any caller, std::shared_ptr<IEventArgs> args) override {
        _argsValue = std::move(args);
        _caller = std::move(caller);
        _binder.Raised(this);
        _baseBinder.Raised(std::any(static_cast<IEvent*>(this)));
        Raised.Raise(*this);
    }

    const std::shared_ptr<IEventArgs>& ArgsValue() const { return _argsValue; }
    const std::any& Caller() const { return _caller; }
    Binder<IEvent*>& GetBinder() { return _binder; }
    Binder<std::any>& BaseBinder() { return _baseBinder; }

private:
    std::shared_ptr<IEventArgs> _argsValue;
    std::any _caller;
    Binder<IEvent*> _binder;
    Binder<std::any> _baseBinder;
};

} // namespace Tovak::ObjectEssentials::Scriptable
