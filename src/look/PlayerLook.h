#pragma once
// The player's own look: the light or dark theme, large numbers and a sorted
// pool. The choices live in the preference store (bools as 1 and 0, see
// PrefManager) and are applied to the preset tables themselves: each named
// look of data/Themes.json lists tables in the file form of their class
// (Presets/Themes/<Id>/<TableClass>) whose entries replace the live table's
// own entries while the look is on, and come back out when it is off. Every
// Preset<T> component and uncached handle follows at once through the table's
// `Updated`; board code that keeps cached looks listens to Changed().
#include <string>

#include "platform/Event.h"

namespace Game {

class PlayerLook {
public:
    static constexpr const char* DARK_KEY = "DarkTheme";
    static constexpr const char* LARGE_NUMBERS_KEY = "LargeNumbers";
    static constexpr const char* SORT_POOL_KEY = "SortPool";
    // Ids of the looks in data/Themes.json.
    static constexpr const char* DARK_THEME = "dark";
    static constexpr const char* LARGE_NUMBERS = "large";

    static bool Dark();
    static bool LargeNumbers();
    static bool SortPool();
    // Store the choice and apply it at once.
    static void SetDark(bool on);
    static void SetLargeNumbers(bool on);
    static void SetSortPool(bool on);

    // Brings the tables in line with the stored choices (cheap when they already are).
    static void Apply();
    // Whether the look `id` is laid over the tables now.
    static bool Active(const std::string& id);

    // Raised after any change of a choice, once the tables follow it.
    static platform::Event<>& Changed();
};

} // namespace Game
