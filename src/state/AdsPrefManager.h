#pragma once
// The ads library's door to the preference store. Its encodings are the
// game's own (bools as 1/0, true only for exactly 1), so it is the same class.
#include "state/PrefManager.h"

namespace Tovak::Ads {

using PrefManager = ::Game::PrefManager;

} // namespace Tovak::Ads
