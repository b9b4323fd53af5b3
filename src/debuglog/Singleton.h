#pragma once
// The debug library's single-instance component base (see platform/SingletonComponent.h).
#include "platform/SingletonComponent.h"

namespace Tovak::DDebug {

template <typename T>
using Singleton = platform::SingletonComponent<T>;

} // namespace Tovak::DDebug
