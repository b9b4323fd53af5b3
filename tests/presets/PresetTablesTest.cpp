/*
 * Builds preset tables in memory, without files, and checks how they resolve keys and keep track
 * of each other. A read merges the children's entries ahead of the table's own and then follows
 * references through the merged result, so a reference can cross from one table to another. The
 * merged map is built on the first read and reused until a change drops it, which is why some
 * tests read before they modify anything. Parent and child links are settled by validation, and a
 * change in a child travels up through its ancestors.
 */
#include <any>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "presets/PresetTables.h"

namespace {

using namespace presets_test;
using Tovak::Presets::ColorPresets;
using Tovak::Presets::Presets;
using Tovak::Presets::ValuePresets;
using platform::Color;

using FloatRows = std::vector<TableRow<float>>;

// Each inner list becomes one direct child without children of its own, in the given order, which
// matters because earlier children win. Deeper trees are put together with MakeTable directly.
std::shared_ptr<ValuePresets> MakeValues(const FloatRows& own, const std::vector<FloatRows>& children = {}) {
    std::vector<std::shared_ptr<Presets<float>>> tables;
    for (const auto& child : children) tables.push_back(MakeTable<ValuePresets>(child));
    return MakeTable<ValuePresets>(own, tables);
}

// --- Merging own entries, children and references

struct MergeCase {
    // These names may contain spaces: the instances get numbers as test names, and this text
    // appears only when a parameter is printed.
    std::string name;
    FloatRows own;
    std::vector<FloatRows> children;
    std::string key;
    bool hasKey;
    // The default 99 tells two outcomes apart: an absent key gives 99, while a key that is present
    // but leads nowhere gives the empty value 0.
    float expected;  // what Get(key, 99) gives
};

std::ostream& operator<<(std::ostream& out, const MergeCase& c) { return out << c.name; }

class PresetMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(PresetMerge, ResolvesTheKey) {
    const auto& c = GetParam();
    auto table = MakeValues(c.own, c.children);
    EXPECT_EQ(table->HasKey(c.key), c.hasKey);
    EXPECT_EQ(table->Get(c.key, 99), c.expected);
    // Indexing takes no default, so an absent key gives 0 here where Get gives 99.
    EXPECT_EQ((*table)[c.key], c.hasKey ? c.expected : 0.0f);
}

// In "a reference sees the merged value" the own A is 1 and the child's A is 5, so B, which refers
// to A, reads 5. In "references chain" C leads to B and B to A, giving 6 although A is listed
// last. In the case-sensitivity row B refers to "A" but only "a" exists, so B is present and reads
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetMerge,
    ::testing::Values(
        MergeCase{"own entry", {Val("A", 1.0f)}, {}, "A", true, 1},
        MergeCase{"missing key gives the default", {Val("A", 1.0f)}, {}, "Z", false, 99},
        MergeCase{"a child overrides the own entry", {Val("A", 1.0f)}, {{Val("A", 2.0f)}}, "A", true, 2},
        MergeCase{"an earlier child overrides a later one", {}, {{Val("A", 2.0f)}, {Val("A", 3.0f)}}, "A", true, 2},
        MergeCase{"keys of a child are the table's keys", {Val("A", 1.0f)}, {{Val("C", 4.0f)}}, "C", true, 4},
        MergeCase{"the first of two own entries wins", {Val("A", 1.0f), Val("A", 2.0f)}, {}, "A", true, 1},
        MergeCase{"a reference gives the referred value", {Val("A", 1.0f), Ref<float>("B", "A")}, {}, "B", true, 1},
        MergeCase{"references chain", {Ref<float>("C", "B"), Ref<float>("B", "A"), Val("A", 6.0f)}, {}, "C", true, 6},
        MergeCase{"a reference sees the merged value", {Val("A", 1.0f), Ref<float>("B", "A")}, {{Val("A", 5.0f)}},
                  "B", true, 5},
        MergeCase{"a child's reference reaches the parent's own entry", {Val("A", 7.0f)}, {{Ref<float>("B", "A")}},
                  "B", true, 7},
        MergeCase{"a child's reference reaches a sibling", {}, {{Ref<float>("B", "A")}, {Val("A", 4.0f)}}, "B", true, 4},
        MergeCase{"keys are case-sensitive", {Val("a", 1.0f), Ref<float>("B", "A")}, {}, "B", true, 0},
        MergeCase{"a reference to a missing key is the empty value", {Ref<float>("B", "Z")}, {}, "B", true, 0},
        MergeCase{"an empty key stores the empty value", {Val("", 5.0f)}, {}, "", true, 0}));

// Plain tests can share the suite name because the parameterised ones run under Cases/PresetMerge,
// so their different fixture classes do not clash.
TEST(PresetMerge, ChildColourOverridesParentColour) {
    auto child = MakeTable<ColorPresets>({Val("A", Color(0, 0, 1, 1))});
    auto parent = MakeTable<ColorPresets>({Val("A", Color(1, 0, 0, 1))}, {child});
    EXPECT_EQ(parent->Get("A", Color::White()), Color(0, 0, 1, 1));
    // The empty colour is transparent black, not the opaque black of a default Color.
    EXPECT_EQ((*parent)["missing"], Color::Clear());
}

TEST(PresetMerge, GrandchildrenComeFirst) {
    // A is defined at all three levels and the deepest wins with 3. B is missing from the
    // grandchild, so the child's 2 wins, and C falls through to the root's own 1.
    auto grandchild = MakeTable<ValuePresets>({Val("A", 3.0f)});
    auto child = MakeTable<ValuePresets>({Val("A", 2.0f), Val("B", 2.0f)}, {grandchild});
    auto root = MakeTable<ValuePresets>({Val("A", 1.0f), Val("B", 1.0f), Val("C", 1.0f)}, {child});
    EXPECT_EQ(root->Get("A", 0), 3);
    EXPECT_EQ(root->Get("B", 0), 2);
    EXPECT_EQ(root->Get("C", 0), 1);
}

// --- Reference cycles

struct CycleCase {
    std::string name;
    FloatRows own;
    // Any key on the loop is accepted, since which one is met twice depends on where the walk
    // enters. In the chain S, A, B, A the key S leads into the loop without being part of it, so
    // it is not listed.
    std::vector<std::string> cycleKeys;
};

std::ostream& operator<<(std::ostream& out, const CycleCase& c) { return out << c.name; }

class PresetCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(PresetCycle, FailsTheReadWithTheRepeatedKey) {
    const auto& c = GetParam();
    auto table = MakeValues(c.own);
    try {
        // No case defines X. The failure therefore comes from building the merged map, not from
        // looking up a key on the loop.
        table->Get("X", 0);
        FAIL() << "no error for " << c.name;
    } catch (const platform::InvalidOperationError& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. What follows the prefix is the key.
        ASSERT_EQ(message.rfind("Cycling keys:", 0), 0u) << message;
        std::string key = message.substr(std::string("Cycling keys:").size());
        EXPECT_NE(std::find(c.cycleKeys.begin(), c.cycleKeys.end(), key), c.cycleKeys.end()) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetCycle,
    ::testing::Values(CycleCase{"two keys", {Ref<float>("A", "B"), Ref<float>("B", "A")}, {"A", "B"}},
                      CycleCase{"own key", {Ref<float>("A", "A")}, {"A"}},
                      CycleCase{"three keys", {Ref<float>("A", "B"), Ref<float>("B", "C"), Ref<float>("C", "A")},
                                {"A", "B", "C"}},
                      CycleCase{"a chain into a loop", {Ref<float>("S", "A"), Ref<float>("A", "B"), Ref<float>("B", "A")},
                                {"A", "B"}}));

TEST(PresetCycle, KeepsTheEntriesMergedBeforeTheFailure) {
    // Entries are merged in list order: X is stored, A fails on itself, and Y is not reached. That
    // is why Y later reads as the default 9 and not as 2.
    auto table = MakeValues({Val("X", 1.0f), Ref<float>("A", "A"), Val("Y", 2.0f)});
    EXPECT_THROW(table->Get("Y", 9), platform::InvalidOperationError);
    // The map is no longer empty, so later reads do not rebuild and do not fail.
    EXPECT_EQ(table->Get("X", 9), 1);
    EXPECT_EQ(table->Get("Y", 9), 9);
    EXPECT_FALSE(table->HasKey("A"));
}

TEST(PresetCycle, ACycleInAChildFailsTheParentsRead) {
    // Neither child has a loop alone, since each refers to a key it lacks. The loop closes only in
    // the parent's merged map, and it fails even the read of the unrelated key X.
    auto parent = MakeValues({Val("X", 1.0f)}, {{Ref<float>("A", "B")}, {Ref<float>("B", "A")}});
    EXPECT_THROW(parent->Get("X", 0), platform::InvalidOperationError);
}

// --- Self-contained keys and type-erased reads

TEST(PresetLookup, HasSelfContainedOnlyWhenNoDirectChildDefinesTheKey) {
    // A is defined in both tables, B only in the parent, C only in the child and Z nowhere, so B
    // alone counts as self-contained.
    auto table = MakeValues({Val("A", 1.0f), Val("B", 1.0f)}, {{Val("A", 2.0f), Val("C", 2.0f)}});
    EXPECT_FALSE(table->HasSelfContained("A"));
    EXPECT_TRUE(table->HasSelfContained("B"));
    EXPECT_FALSE(table->HasSelfContained("C"));
    EXPECT_FALSE(table->HasSelfContained("Z"));
}

TEST(PresetLookup, TypeErasedReadsNeedTheTablesType) {
    auto table = MakeValues({Val("A", 1.5f)});
    Tovak::Presets::IPresetsBase& erased = *table;
    EXPECT_EQ(std::any_cast<float>(erased.GetValue("A", std::any(0.0f))), 1.5f);
    EXPECT_EQ(std::any_cast<float>(erased.GetValue("Z", std::any(4.0f))), 4.0f);
    // The type held by the default has to match the table's exactly. A plain 1 is an int, and
    // std::any does not convert it to float, so the read throws although A exists.
    EXPECT_THROW(erased.GetValue("A", std::any(1)), std::bad_any_cast);
}

TEST(PresetLookup, GetIntTruncatesTowardZero) {
    // Rounding down would turn -2.9 into -3, so DOWN tells truncation from flooring. 1e20 does not
    // fit an int, and converting it directly would be undefined behaviour, so such values are
    // expected to stop at the int limits.
    auto table = MakeValues({Val("UP", 2.9f), Val("DOWN", -2.9f), Val("HUGE", 1e20f), Val("TINY", -1e20f)});
    struct Row {
        const char* key;
        int expected;
    } rows[] = {{"UP", 2}, {"DOWN", -2}, {"HUGE", std::numeric_limits<int>::max()},
                {"TINY", std::numeric_limits<int>::min()}, {"MISSING", 5}};
    for (const auto& row : rows) EXPECT_EQ(table->GetInt(row.key, 5), row.expected) << row.key;
}

// --- Parent and child bookkeeping

TEST(PresetHierarchy, ValidationClaimsAndReleasesChildren) {
    auto a = MakeTable<ValuePresets>({Val("K", 1.0f)});
    auto b = MakeTable<ValuePresets>({Val("K", 2.0f)});
    auto parent = MakeTable<ValuePresets>({}, {a, b});
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(b->Parent(), parent);

    // The new list leaves out a, and after validation a no longer has a parent. K was first found
    // in a with value 1 and now comes from b, giving 2.
    parent->SetChildPresets({b});
    parent->Validate();
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), parent);
    EXPECT_EQ(parent->Get("K", 0), 2);
}

TEST(PresetHierarchy, AChildAlreadyClaimedIsDroppedFromAnotherParent) {
    auto child = MakeTable<ValuePresets>({Val("K", 1.0f)});
    auto first = MakeTable<ValuePresets>({}, {child});
    // The child already belongs to first, so second drops it from its list and reads its own 2
    // instead of the child's 1.
    auto second = MakeTable<ValuePresets>({Val("K", 2.0f)}, {child});
    EXPECT_EQ(child->Parent(), first);
    EXPECT_TRUE(second->ChildPresets().empty());
    EXPECT_EQ(second->Get("K", 0), 2);
}

TEST(PresetHierarchy, SettingAnotherParentLeavesTheOldParentsList) {
    auto child = MakeTable<ValuePresets>({Val("K", 1.0f)});
    auto first = MakeTable<ValuePresets>({}, {child});
    auto second = MakeTable<ValuePresets>({});
    child->SetParent(second);
    EXPECT_TRUE(first->ChildPresets().empty());
    EXPECT_TRUE(second->ChildPresets().empty());  // setting a parent does not add the child
    EXPECT_EQ(child->Parent(), second);

    // A parent that no longer lists the table is forgotten on the table's validation.
    child->Validate();
    EXPECT_EQ(child->Parent(), nullptr);
}

TEST(PresetHierarchy, ATableCannotContainItself) {
    platform::LogCapture log;
    auto parent = MakeTable<ValuePresets>({Val("K", 1.0f)});
    auto child = MakeTable<ValuePresets>({Val("C", 2.0f)}, {}, "Presets/Child");
    parent->SetChildPresets({child, parent});
    parent->Validate();
    child->SetChildPresets({parent});
    child->Validate();
    EXPECT_EQ(parent->ChildPresets().size(), 1u);
    EXPECT_TRUE(child->ChildPresets().empty());
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 2u);
    EXPECT_EQ(parent->Get("C", 0), 2);
    EXPECT_EQ(parent->Get("K", 0), 1);
}

TEST(PresetHierarchy, AChildsChangeReachesEveryAncestorRootFirst) {
    auto leaf = MakeTable<ValuePresets>({Val("K", 1.0f)});
    auto middle = MakeTable<ValuePresets>({}, {leaf});
    auto root = MakeTable<ValuePresets>({Val("K", 0.0f)}, {middle});
    EXPECT_EQ(root->Get("K", 9), 1);

    std::vector<std::string> order;
    root->Updated().Subscribe([&] { order.push_back("root"); });
    middle->Updated().Subscribe([&] { order.push_back("middle"); });
    leaf->Updated().Subscribe([&] { order.push_back("leaf"); });
    leaf->Set("K", 5);

    EXPECT_EQ(root->Get("K", 9), 5);
    EXPECT_EQ(middle->Get("K", 9), 5);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "middle", "leaf"}));
}

TEST(PresetHierarchy, SetAddsOrReplacesAnOwnEntry) {
    auto table = MakeValues({Ref<float>("A", "B"), Val("B", 1.0f)});
    table->Set("A", 3);
    table->Set("C", 4);
    EXPECT_EQ(table->Get("A", 0), 3);
    EXPECT_EQ(table->Get("C", 0), 4);
    table->SetReference("C", "B");
    EXPECT_EQ(table->Get("C", 0), 1);
    EXPECT_EQ(table->OwnEntries().size(), 3u);
}

} // namespace
