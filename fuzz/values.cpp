// Value objects, their registries and the single-value assets, as the game
// loads them. The first byte picks the asset the rest replaces; a plain JSON
// file (a shipped asset as a seed) is tried as each of them. Loading never
// fails, and whatever loads writes out to a form that reads back the same.
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "DataFolder.h"
#include "presets/ScriptableItems.h"
#include "state/ValueAssets.h"
#include "state/Values.h"

namespace {

using namespace Tovak::ObjectEssentials::Scriptable;

const char* const VALUE = "ValueGroups/SoundEffect";
const char* const REGISTRY = "ValueGroups/Values";
const char* const ITEM = "FuzzItem";

// Checks that one value asset survives a round trip. UnloadAll runs before the load so that the
// replaced text is read, and again at the end so that nothing of this input is left for the next
// one.
void ValueAsset(fuzz::DataFolder& folder, std::string_view text) {
    folder.Replace(VALUE, text);
    ValueAssets::UnloadAll();
    if (auto value = ValueAssets::Load(VALUE)) {
        auto form = ValueAssets::ToJson(*value);
        // The written form is compared with a second writing, not with the input, since an input
        // may leave fields out or order them differently.
        auto again = ValueAssets::FromJson(form, VALUE);
        FUZZ_CHECK(again && ValueAssets::ToJson(*again) == form, form.dump());
    }
    ValueAssets::UnloadAll();
    folder.Restore();
}

void Registry(fuzz::DataFolder& folder, std::string_view text) {
    // Looks up fixed keys, the empty key and the keys the input itself names, so that Get meets
    // both present and absent entries.
    std::set<std::string> keys{"SOUND_EFFECT", "MUSIC", "ADS_DISABLED", ""};
    // With exceptions off, bad text gives a discarded value, which is not an object, so only the
    // four fixed keys are tried.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object())
        if (auto items = json.find("items"); items != json.end() && items->is_array())
            for (const auto& item : *items)
                if (item.is_object())
                    if (auto key = item.find("key"); key != item.end() && key->is_string()) keys.insert(key->get<std::string>());
    folder.Replace(REGISTRY, text);
    Values::ResetDefault();
    ValueAssets::UnloadAll();
    auto& registry = Values::Default();
    (void)registry.Entries();
    // Each key is asked for as a bool, whatever type the input gave its entry.
    for (const auto& key : keys) (void)registry.Get<bool>(key);
    Values::ResetDefault();
    ValueAssets::UnloadAll();
    folder.Restore();
}

template <typename Item>
void ScriptableItem(fuzz::DataFolder& folder, std::string_view text) {
    folder.Replace(ITEM, text);
    platform::Assets::ClearCache();
    if (auto item = platform::Assets::Load<Item>(ITEM)) {
        nlohmann::json form = *item;
        Item again = form.template get<Item>();
        FUZZ_CHECK(nlohmann::json(again) == form, form.dump());
    }
    platform::Assets::ClearCache();
    folder.Restore();
}

using namespace Tovak::Presets::Scriptable;
using Reader = void (*)(fuzz::DataFolder&, std::string_view);
// The position in this table is what the first byte selects, so reordering or adding entries
// changes what saved inputs reach. With ten entries, '1' (49) picks index 9, the Strings reader.
const Reader READERS[] = {ValueAsset,
                          Registry,
                          ScriptableItem<Color>,
                          ScriptableItem<SpriteItem>,
                          ScriptableItem<AudioClipItem>,
                          ScriptableItem<String>,
                          ScriptableItem<Colors>,
                          ScriptableItem<Sprites>,
                          ScriptableItem<AudioClips>,
                          ScriptableItem<Strings>};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // One folder serves all inputs of the process, which is why each reader restores it before
    // returning.
    static fuzz::DataFolder folder;
    if (size == 0) return 0;
    std::string_view all(reinterpret_cast<const char*>(data), size);
    if (data[0] == '{') {
        for (auto reader : READERS) reader(folder, all);
        return 0;
    }
    READERS[data[0] % std::size(READERS)](folder, all.substr(1));
    return 0;
}
