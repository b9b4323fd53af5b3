// Preset tables as the game loads them. The first byte picks the table class,
// the rest takes the place of its file (data/Presets/<Class>.json); the
// shipped tables stay beside it as possible children. Loading and reading
// every key the input names, and every shipped key, must not fail, whatever
// the references and children do.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <tuple>

#include "DataFolder.h"
#include "platform/Errors.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "presets/PresetsLoader.h"
#include "presets/TextFormat.h"

namespace {

using namespace Tovak::Presets;

using Tables = std::tuple<AnimationClipPresets, AnimationClipsPresets, AudioClipPresets, AudioClipsPresets,
                          BoolPresets, ColorPresets, ColorsPresets, CurvePresets, FontPresets, FontAssetPresets,
                          GradientPresets, GradientsPresets, SpritePresets, SpritesPresets, TextPresets, TextsPresets,
                          TweenAnimationPresets, ValuePresets, Vector2IntPresets, Vector2Presets, Vector3IntPresets,
                          Vector3Presets>;

// The keys an asset's text names, read leniently (the loader judges the rest).
void KeysOf(std::string_view text, std::set<std::string>& keys) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return;
    auto entries = json.find("keyAndValues");
    if (entries == json.end() || !entries->is_array()) return;
    for (const auto& entry : *entries) {
        if (!entry.is_object()) continue;
        for (const char* field : {"key", "sourcePresetKey"})
            if (auto it = entry.find(field); it != entry.end() && it->is_string()) keys.insert(it->get<std::string>());
    }
}

template <typename Table>
void Exercise(fuzz::DataFolder& folder, std::string_view text) {
    using T = typename Table::ValueType;
    const std::string name = std::string("Presets/") + Table::CLASS_NAME;
    // The shipped table's keys are read once: parsing its file again for every
    // input cost more than loading the input itself.
    static const std::set<std::string> shipped = [&] {
        std::set<std::string> found{"", "MISSING"};
        std::ifstream file(fuzz::SourceData() / (name + ".json"));
        std::stringstream buffer;
        buffer << file.rdbuf();
        KeysOf(buffer.str(), found);
        return found;
    }();
    std::set<std::string> keys = shipped;
    KeysOf(text, keys);
    folder.Replace(name, text);
    PresetServer::ResetAll();
    platform::Assets::ClearCache();
    if (auto table = PresetServer::Get<T>()) {
        for (const auto& key : keys) {
            T value{};
            try {
                value = table->Get(key, T{});
                (void)(*table)[key];
                (void)table->HasKey(key);
            } catch (const platform::InvalidOperationError& e) {
                // A reference cycle fails the read that meets it, by design (see Presets.h).
                FUZZ_CHECK(std::string(e.what()).rfind("Cycling keys:", 0) == 0, e.what());
            }
            if constexpr (std::is_same_v<T, std::string>) {
                // Text presets are format strings.
                (void)TextFormat::Format(value, {TextFormat::Arg(7), TextFormat::Arg(2.5), TextFormat::Arg("x")});
            }
        }
    }
    folder.Restore();
}

template <std::size_t... I>
void Dispatch(std::size_t which, fuzz::DataFolder& folder, std::string_view text, std::index_sequence<I...>) {
    ((which == I ? Exercise<std::tuple_element_t<I, Tables>>(folder, text) : void()), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static fuzz::DataFolder folder;
    if (size == 0) return 0;
    constexpr std::size_t count = std::tuple_size_v<Tables>;
    std::string_view all(reinterpret_cast<const char*>(data), size);
    if (data[0] == '{') {
        for (std::size_t which = 0; which < count; ++which)
            Dispatch(which, folder, all, std::make_index_sequence<count>{});
        return 0;
    }
    Dispatch(data[0] % count, folder, all.substr(1), std::make_index_sequence<count>{});
    return 0;
}
