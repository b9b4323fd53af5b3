/*
 * Ties the table classes to two lookups: ScriptableUtils, by the types listed for a table, and
 * PresetServer, by value type. RegisterTable does both for one class and passes the loader as a
 * callback taking the asset name. The float-to-int conversion behind GetInt is here too.
 */
#include "presets/PresetTables.h"

#include <cmath>
#include <limits>

#include "presets/PresetServer.h"
#include "presets/PresetsLoader.h"
#include "presets/ScriptableUtils.h"

namespace Tovak::Presets {

int ValuePresets::ToInt(float value, int nanValue) {
    // NaN fails both comparisons below, so it has to be caught before the cast.
    if (std::isnan(value)) return nanValue;
    // Casting a float outside the int range is undefined; saturate instead.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    // Both limits are powers of two that a float holds exactly; INT_MAX is not, and would round up
    // to 2147483648.
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

namespace {
template <typename Table>
void RegisterTable() {
    using T = typename Table::ValueType;
    // IPresets<T> has to be in this list, as PresetServer::Get<T>() asks for that type.
    ScriptableUtils::Register<Table, DirectPresets<T>, Presets<T>, IPresets<T>, PresetsBase, IPresetsBase>(
        Table::CLASS_NAME, PresetsBase::DEFAULT_FOLDER_PATH,
        [](const std::string& assetName) { return PresetsLoader::Load<Table>(assetName); });
    PresetServer::RegisterValueType<T>();
}
} // namespace

// A new table class needs its own line here and must provide ValueType and CLASS_NAME.
void RegisterPresetTables() {
    RegisterTable<AnimationClipPresets>();
    RegisterTable<AnimationClipsPresets>();
    RegisterTable<AudioClipPresets>();
    RegisterTable<AudioClipsPresets>();
    RegisterTable<BoolPresets>();
    RegisterTable<ColorPresets>();
    RegisterTable<ColorsPresets>();
    RegisterTable<CurvePresets>();
    RegisterTable<FontPresets>();
    RegisterTable<FontAssetPresets>();
    RegisterTable<GradientPresets>();
    RegisterTable<GradientsPresets>();
    RegisterTable<SpritePresets>();
    RegisterTable<SpritesPresets>();
    RegisterTable<TextPresets>();
    RegisterTable<TextsPresets>();
    RegisterTable<TweenAnimationPresets>();
    RegisterTable<ValuePresets>();
    RegisterTable<Vector2IntPresets>();
    RegisterTable<Vector2Presets>();
    RegisterTable<Vector3IntPresets>();
    RegisterTable<Vector3Presets>();
}

} // namespace Tovak::Presets
