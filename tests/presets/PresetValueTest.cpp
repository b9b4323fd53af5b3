/*
 * Exercises PresetValue, a handle that looks up one key in the table the PresetServer holds for
 * its type and falls back to its own default. Tables are either installed from code or written as
 * JSON into the fixture's folder, then changed with Set while handles are watched. Caching decides
 * the outcome: a caching handle keeps its first value, while an uncached one listens to the table
 * and raises its binder on changes. An uncached handle attaches when it is read, so the tests call
 * Value() before they expect it to follow anything.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetValue.h"

namespace {

using namespace presets_test;
using Tovak::Presets::BoolPresets;
using Tovak::Presets::ColorPresets;
using Tovak::Presets::PresetInfo;
using Tovak::Presets::PresetServer;
using Tovak::Presets::PresetValue;
using Tovak::Presets::ValuePresets;
using platform::Color;

class PresetValueTest : public PresetFilesTest {
protected:
    // Returns the installed table so that a test can call Set on it later and see how live handles
    // react.
    std::shared_ptr<ValuePresets> InstallValues(const std::vector<TableRow<float>>& entries) {
        auto table = MakeTable<ValuePresets>(entries);
        PresetServer::Install<float>(table);
        return table;
    }
};

TEST_F(PresetValueTest, WithoutATableTheDefaultIsReadEveryTime) {
    platform::LogCapture log;
    PresetValue<float> spacing("GRID_SPACING", 3);
    PresetValue<int> count("ANY_INT", 4);  // no table holds integers
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spacing.Value(), 3);
        EXPECT_EQ(count.Value(), 4);
    }
    EXPECT_EQ(spacing.GetPresets(), nullptr);

    // Once a table is there, the detached handle finds it on its next read.
    InstallValues({Val("GRID_SPACING", 8.0f)});
    // The default returned by the three earlier reads was not kept as the handle's value;
    // otherwise this would still be 3.
    EXPECT_EQ(spacing.Value(), 8);
}

TEST_F(PresetValueTest, AKeyMissingFromTheTableIsReportedOncePerTableAndKey) {
    Write("Presets/ValuePresets", R"({"keyAndValues": [{"key": "GRID_SPACING", "value": 8}]})");
    Write("Presets/BoolPresets", R"({"keyAndValues": [{"key": "ON", "value": true}]})");
    platform::LogCapture log;
    PresetValue<float> missing("GRID_SPACNG", 3);
    PresetValue<float> again("GRID_SPACNG", 4, false);
    PresetValue<float> other("EDGE", 5);
    PresetValue<bool> flag("GRID_SPACNG", true);
    PresetValue<float> present("GRID_SPACING", 1);
    PresetValue<float> unnamed;
    // Eighteen reads lead to three warnings. `missing` and `again` share a table and key, so they
    // count once; `other` adds a second key and `flag` the same key in another table. `present` is
    // found, and `unnamed` has no key to report.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(missing.Value(), 3);
        EXPECT_EQ(again.Value(), 4);
        EXPECT_EQ(other.Value(), 5);
        EXPECT_TRUE(flag.Value());
        EXPECT_EQ(present.Value(), 8);
        EXPECT_EQ(unnamed.Value(), 0);
    }
    const auto warnings = log.Texts(platform::LogLevel::Warning);
    // Stops the test on a different count, since the loop below indexes `expected` by the number
    // of warnings.
    ASSERT_EQ(warnings.size(), 3u);
    // The order is that of the first failing reads in the loop: `missing`, `other`, `flag`.
    const std::pair<std::string, std::string> expected[] = {{"Presets/ValuePresets", "GRID_SPACNG"},
                                                            {"Presets/ValuePresets", "EDGE"},
                                                            {"Presets/BoolPresets", "GRID_SPACNG"}};
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_NE(warnings[i].find(PathOf(expected[i].first) + ": no preset \"" + expected[i].second + "\""),
                  std::string::npos)
            << warnings[i];
    }
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(PresetValueTest, ACachedHandleKeepsItsFirstValueUntilForceUpdate) {
    auto table = InstallValues({Val("K", 1.0f)});
    PresetValue<float> handle("K", 0, true);
    int raised = 0;
    handle.GetBinder().Bind([&](const float&) { ++raised; }, "counter");
    EXPECT_EQ(handle.Value(), 1);

    // The table now holds 2, but the handle has kept the 1 it read above and does not notify its
    // listener.
    table->Set("K", 2);
    EXPECT_EQ(handle.Value(), 1);
    EXPECT_EQ(raised, 0);

    // Rereads the table, taking the kept value from 1 to 2, and does so without raising the
    // binder.
    handle.ForceUpdate();
    EXPECT_EQ(handle.Value(), 2);
    EXPECT_EQ(raised, 0);
}

TEST_F(PresetValueTest, AnUncachedHandleFollowsTheTableAndRaisesOnRealChanges) {
    auto table = InstallValues({Val("K", 1.0f), Val("OTHER", 0.0f)});
    PresetValue<float> handle("K", 0, false);
    std::vector<float> raised;
    handle.GetBinder().Bind([&](const float& v) { raised.push_back(v); }, "log");
    // This first read attaches the handle to the table. It does not raise the binder, which is why
    // 1 is absent from the list expected at the end.
    EXPECT_EQ(handle.Value(), 1);

    table->Set("K", 2);
    EXPECT_EQ(handle.Value(), 2);
    table->Set("OTHER", 5);  // this key did not change
    table->Set("K", 3);
    EXPECT_EQ(raised, (std::vector<float>{2, 3}));
}

// For a bool, false is also the empty value, so a handle that treated empty as "no value" would
// miss the first change. Going true, false, true has to raise twice.
TEST_F(PresetValueTest, AnUncachedHandleRaisesWhenTheValueBecomesEmpty) {
    auto table = MakeTable<BoolPresets>({Val("FLAG", true)});
    PresetServer::Install<bool>(table);
    PresetValue<bool> handle("FLAG", false, false);
    std::vector<bool> raised;
    handle.GetBinder().Bind([&](const bool& v) { raised.push_back(v); }, "log");
    EXPECT_TRUE(handle.Value());
    table->Set("FLAG", false);
    table->Set("FLAG", true);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(PresetValueTest, DisposeAndDestructionLeaveTheTable) {
    auto table = InstallValues({Val("K", 1.0f)});
    {
        PresetValue<float> scoped("K", 0, false);
        scoped.Value();
        // Updated() counts the table's listeners: the read above added one, and leaving the scope
        // must remove it, or the table would go on calling a destroyed handle.
        EXPECT_EQ(table->Updated().Count(), 1u);
    }
    EXPECT_EQ(table->Updated().Count(), 0u);

    // A caching handle ignores updates, so it listens only once it stops caching.
    PresetValue<float> cached("K");
    int followed = 0;
    cached.GetBinder().Bind([&](const float&) { ++followed; }, "follower");
    cached.Value();
    EXPECT_EQ(table->Updated().Count(), 0u);
    // Turning caching off after a read is enough to start listening; the next Set is raised with
    // no further Value() call.
    cached.SetCache(false);
    table->Set("K", 3);
    EXPECT_EQ(followed, 1);
    cached.SetCache(true);
    EXPECT_EQ(table->Updated().Count(), 0u);

    PresetValue<float> handle("K", 0, false);
    int raised = 0;
    handle.GetBinder().Bind([&](const float&) { ++raised; }, "counter");
    handle.Value();
    // Dispose detaches the handle but leaves it usable: the change to 4 is not raised, yet the
    // next read returns it.
    handle.Dispose();
    table->Set("K", 4);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(handle.Value(), 4);  // reading attaches again
}

TEST_F(PresetValueTest, CopiesReadTheSameKeyWithTheirOwnBinder) {
    auto table = InstallValues({Val("K", 6.0f)});
    PresetValue<float> original("K", 1, false);
    // Gives the original a listener, so that the zero count on the copy shows that listeners are
    // not carried over.
    original.GetBinder().Bind([](const float&) {}, "owner");
    PresetValue<float> copy = original;
    EXPECT_EQ(copy.Value(), 6);
    EXPECT_EQ(copy.GetBinder().Count(), 0u);
    EXPECT_FALSE(copy.Cache());

    PresetValue<float> assigned("OTHER", 2);
    // Assignment replaces the key as well. "OTHER" is not in the table, so a handle that kept it
    // would read its default of 2 instead of 6.
    assigned = original;
    EXPECT_EQ(assigned.Key(), "K");
    EXPECT_EQ(assigned.Value(), 6);
}

TEST_F(PresetValueTest, DefaultsAndSavedConfiguration) {
    EXPECT_EQ(PresetInfo<Color>("K").def, Color::Clear());
    EXPECT_EQ(PresetInfo<std::string>("K").def, "");

    InstallValues({Val("FROM_FILE", 12.0f)});
    PresetValue<float> handle("IN_CODE", 3);
    // A field absent from the JSON keeps its value from code: the key changes to FROM_FILE while
    // the default stays 3. The second Configure gives both, and since NOT_THERE is not in the
    // table, its default of 7 is what gets read.
    handle.Configure(nlohmann::json{{"key", "FROM_FILE"}});
    EXPECT_EQ(handle.Default(), 3);
    EXPECT_EQ(handle.Value(), 12);
    handle.Configure(nlohmann::json{{"key", "NOT_THERE"}, {"def", 7}});
    EXPECT_EQ(handle.Value(), 7);
}

TEST_F(PresetValueTest, CachingFollowsTheServerDefault) {
    // The server default is taken when a handle is built. `uncached` stays uncached although the
    // default is switched back to true before it is checked.
    PresetServer::SetCacheByDefault(false);
    PresetValue<float> uncached("K");
    PresetServer::SetCacheByDefault(true);
    PresetValue<float> cached("K");
    EXPECT_FALSE(uncached.Cache());
    EXPECT_TRUE(cached.Cache());
}

TEST_F(PresetValueTest, ReadsColoursThroughTheServer) {
    PresetServer::Install<Color>(MakeTable<ColorPresets>({Val("TOAST_DEFAULT", Color(1, 0, 0, 1))}));
    PresetValue<Color> toast("TOAST_DEFAULT", Color(0, 0, 1, 1));
    PresetValue<Color> missing("NOT_THERE", Color(0, 0, 1, 1));
    // Reads through the implicit conversion to a const reference, while `missing` below goes
    // through Value() and gets its blue default.
    const Color& read = toast;
    EXPECT_EQ(read, Color(1, 0, 0, 1));
    EXPECT_EQ(missing.Value(), Color(0, 0, 1, 1));
}

} // namespace
