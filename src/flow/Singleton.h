#pragma once
// The game's single-instance component base (see platform/SingletonComponent.h).
#include "platform/SingletonComponent.h"

namespace Game {

template <typename T>
using Singleton = platform::SingletonComponent<T>;

} // namespace Game
