#pragma once
// What an object offers to be kept by the SerializableManager: its state as
// text and back, optionally a notice when that state changed, and an id under
// which it can be registered automatically.
#include <string>

#include "platform/Event.h"

namespace Game {

class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual std::string ToSave() const = 0;
    virtual void Restore(const std::string& json) = 0;
};

class IUpdatableEvent {
public:
    virtual ~IUpdatableEvent() = default;
    // Raised by the object itself whenever its saved state changed.
    platform::Event<IUpdatableEvent&> Updated;
};

class IIdentifiable {
public:
    virtual ~IIdentifiable() = default;
    virtual std::string Id() const = 0;
};

} // namespace Game
