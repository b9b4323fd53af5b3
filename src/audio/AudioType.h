/*
 * Numbers the audio types; AudioSettings matches these values against its entries' type.
 */
#pragma once

namespace Tovak::Audio {

enum class AudioType : int { SoundEffect = 0, Music = 1 };

} // namespace Tovak::Audio
