// Reading presets through value handles: the cached read every component does
// each frame, the first read of a handle made inside an event handler, and a
// read that goes to the table each time (caching off).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "presets/PresetTables.h"
#include "presets/PresetValue.h"

namespace {

using namespace Tovak::Presets;
using platform::Color;

// A table of realistic size: a few hundred keys, some of them references.
template <typename Table, typename T>
std::shared_ptr<Table> InstallTable(const T& value) {
    auto table = std::make_shared<Table>();
    for (int i = 0; i < 300; ++i) table->OwnEntries().emplace_back("KEY_" + std::to_string(i), value);
    for (int i = 0; i < 50; ++i)
        table->OwnEntries().push_back(Table::DirectKeyAndValue::Reference("ALIAS_" + std::to_string(i),
                                                                          "KEY_" + std::to_string(i)));
    PresetServer::Install<T>(table);
    return table;
}

template <typename Table, typename T>
void CachedRead(benchmark::State& state, T value) {
    PresetServer::ResetAll();
    auto table = InstallTable<Table>(value);
    PresetValue<T> handle("ALIAS_7", value, true);
    handle.Value();
    for (auto _ : state) benchmark::DoNotOptimize(handle.Value());
    state.SetItemsProcessed(state.iterations());
}

void BM_CachedRead_Float(benchmark::State& state) { CachedRead<ValuePresets>(state, 3.0f); }
void BM_CachedRead_Color(benchmark::State& state) { CachedRead<ColorPresets>(state, Color(0.2f, 0.4f, 0.6f, 1)); }
void BM_CachedRead_String(benchmark::State& state) {
    CachedRead<TextPresets>(state, std::string("The score will be lost when restart."));
}

void BM_NewHandleFirstRead_Color(benchmark::State& state) {
    PresetServer::ResetAll();
    auto table = InstallTable<ColorPresets>(Color(0.2f, 0.4f, 0.6f, 1));
    for (auto _ : state) {
        PresetValue<Color> handle("KEY_150", Color::White(), true);
        benchmark::DoNotOptimize(handle.Value());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_UncachedRead_Color(benchmark::State& state) {
    PresetServer::ResetAll();
    auto table = InstallTable<ColorPresets>(Color(0.2f, 0.4f, 0.6f, 1));
    PresetValue<Color> handle("KEY_150", Color::White(), false);
    for (auto _ : state) benchmark::DoNotOptimize(handle.Value());
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_CachedRead_Float);
BENCHMARK(BM_CachedRead_Color);
BENCHMARK(BM_CachedRead_String);
BENCHMARK(BM_NewHandleFirstRead_Color);
BENCHMARK(BM_UncachedRead_Color);
