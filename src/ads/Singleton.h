#pragma once
// The ads library's single-instance component base (see platform/SingletonComponent.h).
#include "platform/SingletonComponent.h"

namespace Tovak::Ads {

template <typename T>
using Singleton = platform::SingletonComponent<T>;

} // namespace Tovak::Ads
