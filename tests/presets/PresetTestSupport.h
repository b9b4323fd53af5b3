/*
 * Builds preset tables in memory from lists of rows, and gives tests that load tables from disk a
 * folder of their own. Rows made by Val and Ref go to MakeTable, which fills the table's own
 * entries before it attaches the children and reconciles the two. PresetFilesTest saves the asset
 * layer's data folder, swaps in a fresh temporary one and puts the old one back, clearing the
 * asset cache and the preset server on both sides of a test.
 */
#pragma once
// Shared helpers of the preset tests: tables built in code, and a data folder
// of their own for tests that load table files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"

namespace presets_test {

// One entry: a stored value, or (with `ref` set) a reference to another key.
template <typename T>
struct TableRow {
    std::string key;
    T value{};
    std::string ref;
    // MakeTable goes by this flag, not by whether `ref` is empty, when it picks between `value`
    // and `ref`.
    bool isRef = false;
};

template <typename T>
TableRow<T> Val(std::string key, T value) {
    return TableRow<T>{std::move(key), std::move(value), {}, false};
}
template <typename T>
TableRow<T> Ref(std::string key, std::string source) {
    return TableRow<T>{std::move(key), T{}, std::move(source), true};
}

// A braced list of rows gives the compiler nothing to deduce T from, so T falls back to the
// table's ValueType. The rows must then carry exactly that type: Val("K", 1.0f) or Val<float>("K",
// 1) for floats, not Val("K", 1).
template <typename Table, typename T = typename Table::ValueType>
std::shared_ptr<Table> MakeTable(const std::vector<TableRow<T>>& entries,
                                 std::vector<std::shared_ptr<Tovak::Presets::Presets<T>>> children = {},
                                 std::string name = {}) {
    using Entry = typename Table::DirectKeyAndValue;
    auto table = std::make_shared<Table>();
    table->SetName(std::move(name));
    for (const auto& row : entries)
        table->OwnEntries().push_back(row.isRef ? Entry::Reference(row.key, row.ref) : Entry(row.key, row.value));
    table->SetChildPresets(std::move(children));
    // Runs last because it needs both the own entries and the children in place.
    table->HandleParentValueForChildren();
    return table;
}

// Points the asset layer at a fresh folder and forgets every located table.
class PresetFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousDataDir = platform::Assets::DataDir();
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterised tests contain '/', which would otherwise split into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes running side by side out of each other's folders.
        _dir = std::filesystem::temp_directory_path() / ("sumweave-presets-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "Presets");
        platform::Assets::SetDataDir(_dir);
        platform::Assets::ClearCache();
        Tovak::Presets::PresetServer::ResetAll();
    }
    void TearDown() override {
        Tovak::Presets::PresetServer::ResetAll();
        platform::Assets::ClearCache();
        platform::Assets::SetDataDir(_previousDataDir);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(_dir, ec);
        std::filesystem::remove(_dir.parent_path(), ec);  // only once empty
    }

    void Write(const std::string& assetName, const std::string& text) {
        auto path = _dir / (assetName + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string PathOf(const std::string& assetName) const { return (_dir / (assetName + ".json")).string(); }

    std::filesystem::path _dir;
    std::filesystem::path _previousDataDir;
};

} // namespace presets_test
