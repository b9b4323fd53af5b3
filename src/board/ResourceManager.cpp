#include "board/ResourceManager.h"

#include "platform/PreferenceStore.h"
#include "platform/Engine.h"
#include "presets/PresetTables.h"
#include "presets/PresetValue.h"
#include "state/PrefManager.h"

namespace Game {

namespace {
struct HintEvents {
    platform::Event<int> changed;
};
} // namespace

int ResourceManager::Hints() {
    if (PrefManager::HasKey(HINTS_KEY)) return PrefManager::GetInt(HINTS_KEY, 0);
    // Nothing is stored here, so the preset stays in force until SetHints is called.
    Tovak::Presets::PresetValue<float> initial(INITIAL_HINT_COUNT_KEY, DEFAULT_INITIAL_HINT_COUNT);
    return Tovak::Presets::ValuePresets::ToInt(initial.Value(), static_cast<int>(DEFAULT_INITIAL_HINT_COUNT));
}

void ResourceManager::SetHints(int hints) {
    // The stock and what follows from it (the hint statistic, the stored board) are one write.
    platform::PreferenceStore::Batch spent(platform::Prefs::Store());
    PrefManager::SetInt(HINTS_KEY, hints);
    HintsChanged().Raise(hints);
}

platform::Event<int>& ResourceManager::HintsChanged() {
    return platform::Engine::Current().Service<HintEvents>().changed;
}

} // namespace Game
