#pragma once
// The "empty value" of a preset value type: what a reference to a missing key
// or an entry with an empty key resolves to, and the default of a PresetInfo
// built from a key alone. It is the type's value-initialised state (false, 0,
// empty text or list, no curve, no asset) except for colours, whose empty value
// is all-zero (transparent black) rather than the opaque black a default
// platform::Color holds.
#include "platform/Types.h"

namespace Tovak::Presets {

template <typename T>
struct EmptyValueOf {
    static T Get() { return T{}; }
};

template <>
struct EmptyValueOf<platform::Color> {
    static platform::Color Get() { return platform::Color::Clear(); }
};

template <typename T>
T EmptyValue() {
    return EmptyValueOf<T>::Get();
}

} // namespace Tovak::Presets
