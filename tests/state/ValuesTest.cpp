/*
 * Checks the registry that finds values by key, both built in code and loaded from JSON files, and
 * the field type that refers to a value by key or directly. A registry holds its own items and
 * child registries; the default one is loaded from the data folder, and each engine run gets its
 * own set of value objects. Some tests use the shipped data, others write a small folder of their
 * own first. Log capture shows which problems are reported and how often.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StateFixture.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "state/ItemField.h"
#include "state/ValueTypes.h"

namespace {

using namespace Tovak::ObjectEssentials::Scriptable;
using platform::LogCapture;
using platform::LogLevel;
using sumweave::test::StateTest;
using sumweave::test::TempDir;

// Temporary, so that registries built in code can be tested without touching the preference store.
std::shared_ptr<Value<>> Flag(const std::string& name) {
    auto value = std::make_shared<BoolValue>(false);
    value->SetName(name);
    value->SetIsTemp(true);
    return value;
}

// A registry tree built from a data folder of its own.
class RegistryFilesTest : public StateTest {
protected:
    // The base set-up points the data folder at the shipped files, so it has to run first and be
    // overridden afterwards. The base TearDown puts the usual folder back.
    void SetUp() override {
        StateTest::SetUp();
        platform::Assets::SetDataDir(_dir.Path());
    }
    // Names may contain folders, which are created as needed. The stream is a temporary and closes
    // at the end of its statement, so the file is complete before anything loads it.
    void Write(const std::string& name, const std::string& text) {
        auto path = _dir.Path() / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The asset's name doubles as its id, so files with different names get different preference
    // keys.
    void WriteBool(const std::string& name, bool initial) {
        Write(name, nlohmann::json{{"type", "BoolValue"}, {"id", name}, {"_initialValue", initial}}.dump());
    }
    TempDir _dir;
};

TEST_F(StateTest, ShippedRegistryHoldsTheGameSwitches) {
    struct Case {
        const char* key;
        bool initial;
    } cases[] = {{"SOUND_EFFECT", true}, {"MUSIC", true}, {"ADS_DISABLED", false}};
    LogCapture log;
    std::set<std::string> ids;
    for (auto c : cases) {
        auto value = Values::Default().Get<bool>(c.key);
        ASSERT_TRUE(value) << c.key;
        EXPECT_EQ(value->Get(), c.initial) << c.key;
        // The cast is needed to reach Id from the typed interface. The set drops duplicates, so a
        // size of 3 proves that the switches do not share a key.
        ids.insert(std::dynamic_pointer_cast<Value<>>(value)->Id());
    }
    EXPECT_EQ(ids.size(), 3u) << "every switch needs its own preference key";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StateTest, EachEngineRunLoadsItsOwnValueObjects) {
    auto outside = Values::Default().Get<bool>("MUSIC");
    // Declared outside the scope to keep the first run's object alive. Its address then cannot be
    // reused, which makes the comparison in the second run meaningful.
    std::shared_ptr<IValue<bool>> inFirst;
    {
        platform::Engine engine;
        inFirst = Values::Default().Get<bool>("MUSIC");
        ASSERT_TRUE(inFirst);
        EXPECT_NE(inFirst, outside);
        inFirst->Set(false);
    }
    {
        platform::Engine engine;
        auto inSecond = Values::Default().Get<bool>("MUSIC");
        EXPECT_NE(inSecond, inFirst);
        EXPECT_FALSE(inSecond->Get()) << "the store is what persists between runs";
    }
    // With both engines gone, the default registry is again the one that was loaded before them.
    EXPECT_EQ(Values::Default().Get<bool>("MUSIC"), outside);
}

TEST_F(StateTest, LookupsSearchOwnItemsFirstThenChildrenDepthFirst) {
    auto root = std::make_shared<Values>();
    auto child = std::make_shared<Values>();
    auto grandChild = std::make_shared<Values>();
    auto sibling = std::make_shared<Values>();
    grandChild->AddItem("C", Flag("c"));
    child->AddItem("B", Flag("b"));
    child->AddChild(grandChild);
    sibling->AddItem("D", Flag("d"));
    root->AddChild(child);
    root->AddChild(sibling);
    // Added last but expected first, because a registry's own items come before its children. The
    // walk then finishes child and grandchild before the sibling; a breadth-first walk would give
    // A, B, D, C.
    root->AddItem("A", Flag("a"));

    std::vector<std::string> keys;
    for (const auto& entry : root->Entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C", "D"}));
    for (const char* key : {"A", "B", "C", "D"}) EXPECT_TRUE((*root)[key]) << key;
}

TEST_F(StateTest, UnknownKeyWarnsAndGivesNothing) {
    Values registry;
    registry.AddItem("A", Flag("a"));
    LogCapture log;
    EXPECT_FALSE(registry["Nope"]);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Value Key NotFound:Nope"});
}

TEST_F(StateTest, GetOfAnotherValueTypeGivesNothing) {
    Values registry;
    registry.AddItem("A", Flag("a"));
    EXPECT_TRUE(registry.Get<bool>("A"));
    // The key exists but holds a bool, so asking for an int gives a null pointer and not a
    // converted value.
    EXPECT_FALSE(registry.Get<int>("A"));
}

TEST_F(StateTest, DuplicateKeyStopsTheCacheAtTheSecondOccurrence) {
    Values registry;
    auto first = Flag("first");
    registry.AddItem("A", first);
    registry.AddItem("B", Flag("b"));
    registry.AddItem("A", Flag("second"));
    registry.AddItem("C", Flag("c"));
    // Capture starts after the items were added, so the duplicate is reported by the lookups below
    // and not by AddItem. Items are taken in order: A and B are in the cache before the second A
    // stops it, and C is never reached.
    LogCapture log;
    EXPECT_EQ(registry["A"], first);
    EXPECT_TRUE(registry["B"]);
    EXPECT_TRUE(log.Contains("\"A\" appears twice"));
    EXPECT_FALSE(registry["C"]);
    EXPECT_TRUE(log.Contains("Value Key NotFound:C"));
}

TEST_F(StateTest, ACodeBuiltRegistryContainingItselfIsWalkedOnce) {
    auto root = std::make_shared<Values>();
    root->AddItem("A", Flag("a"));
    root->AddChild(std::shared_ptr<Values>(std::shared_ptr<Values>(), root.get()));  // non-owning: no leak
    EXPECT_EQ(root->Entries().size(), 1u);
    // A null child is accepted and adds no entries, so the count stays at 1.
    root->AddChild(nullptr);
    EXPECT_EQ(root->Entries().size(), 1u);
}

TEST_F(RegistryFilesTest, LoadsChildrenAndValueAssetsByName) {
    WriteBool("ValueGroups/One", true);
    WriteBool("ValueGroups/Two", false);
    // Assets are named by their path in the data folder without the .json ending, here and in the
    // registry below.
    Write("ValueGroups/Child", R"({"items": [{"key": "TWO", "value": "ValueGroups/Two"}]})");
    Write("ValueGroups/Values",
          R"({"children": ["ValueGroups/Child"], "items": [{"key": "ONE", "value": "ValueGroups/One"}]})");
    LogCapture log;
    auto one = Values::Default().Get<bool>("ONE");
    auto two = Values::Default().Get<bool>("TWO");
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_TRUE(one->Get());
    EXPECT_FALSE(two->Get());
    // A loaded value takes its asset name as its own name.
    EXPECT_EQ(std::dynamic_pointer_cast<Value<>>(one)->Name(), "ValueGroups/One");
    EXPECT_EQ(&Values::Default(), &Values::Default());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RegistryFilesTest, BadEntriesAreReportedWithFileAndPathAndLeftOut) {
    WriteBool("ValueGroups/Good", true);
    // The text "yes" is not accepted as the initial value of a switch.
    Write("ValueGroups/Broken", R"({"type": "BoolValue", "_initialValue": "yes"})");
    Write("ValueGroups/Strange", R"({"type": "ColorValue"})");
    // The number 1e400 is beyond the largest double, about 1.8e308, so the parser rejects the
    // whole file and it is reported as malformed.
    Write("ValueGroups/Huge", R"({"type": "IntValue", "_initialValue": 1e400})");
    // Lists its own parent as a child. Loading has to notice the cycle, or it would never end.
    Write("ValueGroups/Loop", R"({"children": ["ValueGroups/Values"]})");
    Write("ValueGroups/Values", R"({
        "children": ["ValueGroups/Missing", 3, "ValueGroups/Loop"],
        "items": [
            {"key": "BROKEN", "value": "ValueGroups/Broken"},
            {"key": "STRANGE", "value": "ValueGroups/Strange"},
            {"key": "ABSENT", "value": "ValueGroups/Absent"},
            {"key": "NOVALUE"},
            {"key": "HUGE", "value": "ValueGroups/Huge"},
            {"key": "GOOD", "value": "ValueGroups/Good"}
        ]})");
    LogCapture log;
    // GOOD is the last item, after five bad ones, so finding it shows that one bad entry does not
    // stop the rest.
    auto good = Values::Default().Get<bool>("GOOD");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->Get());
    // Each message must name the file and the place in it, such as "/items/3" for the entry with
    // no value.
    auto file = (_dir.Path() / "ValueGroups/Values.json").string();
    for (const char* path : {"/children/0", "/children/1", "/items/0", "/items/1", "/items/2", "/items/3", "/items/4"})
        EXPECT_TRUE(log.Contains(file + " (" + std::string(path) + ")")) << path;
    EXPECT_TRUE(log.Contains("Broken.json"));
    EXPECT_TRUE(log.Contains("Huge.json: malformed JSON"));
    EXPECT_TRUE(log.Contains("unknown value class \"ColorValue\""));
    EXPECT_TRUE(log.Contains("is its own child"));
    EXPECT_FALSE(Values::Default()["BROKEN"]);
}

TEST_F(RegistryFilesTest, NamesOutsideTheDataFolderAreLeftOutWithOneLineEach) {
    // Both would be there to read, in a folder beside the data folder.
    TempDir outside;
    std::ofstream(outside.Path() / "Evil.json")
        << nlohmann::json{{"type", "BoolValue"}, {"id", "EVIL"}, {"_initialValue", true}}.dump();
    std::ofstream(outside.Path() / "EvilGroup.json") << R"({"items": [{"key": "EVIL", "value": "Evil"}]})";
    // Both temporary folders sit side by side in the system's temporary folder, so one step up and
    // the other folder's name lead there.
    const std::string up = "../" + outside.Path().filename().string();
    WriteBool("ValueGroups/Good", true);
    Write("ValueGroups/Values", nlohmann::json{{"children", {up + "/EvilGroup", (outside.Path() / "EvilGroup").string()}},
                                               {"items",
                                                {{{"key", "UP"}, {"value", up + "/Evil"}},
                                                 {{"key", "ABSOLUTE"}, {"value", (outside.Path() / "Evil").string()}},
                                                 {{"key", "GOOD"}, {"value", "ValueGroups/Good"}}}}}
                                    .dump());
    LogCapture log;
    EXPECT_TRUE(Values::Default().Get<bool>("GOOD"));
    EXPECT_FALSE(Values::Default()["UP"]);
    EXPECT_FALSE(Values::Default()["ABSOLUTE"]);
    // This key is defined inside the outside group, so it would be found only if one of the two
    // child entries had been loaded.
    EXPECT_FALSE(Values::Default()["EVIL"]);
    const auto file = (_dir.Path() / "ValueGroups/Values.json").string();
    // Failed lookups are logged as warnings, so they do not add to these errors. Four are
    // expected: a relative and an absolute name, each used once as a child and once as an item.
    const auto errors = log.Texts(LogLevel::Error);
    // An assertion and not an expectation, because the loop below indexes four entries and must
    // not run past the end.
    ASSERT_EQ(errors.size(), 4u);
    const char* paths[] = {"/children/0", "/children/1", "/items/0", "/items/1"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(errors[i].find(file + " (" + paths[i] + ")"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("names a file outside the data folder"), std::string::npos) << errors[i];
    }
}

TEST_F(RegistryFilesTest, MissingRegistryIsEmptyAfterOneError) {
    LogCapture log;
    EXPECT_FALSE(Values::Default()["MUSIC"]);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // The second lookup adds no error, so the failed load is remembered and not tried again.
    EXPECT_FALSE(Values::Default()["MUSIC"]);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(RegistryFilesTest, ValueAssetWithoutIdKeepsAStableKeyAcrossRuns) {
    Write("ValueGroups/NoId", R"({"type": "IntValue", "_initialValue": 1})");
    LogCapture log;
    auto value = std::dynamic_pointer_cast<IntValue>(ValueAssets::Load("ValueGroups/NoId"));
    ASSERT_TRUE(value);
    EXPECT_TRUE(log.Contains("has no \"id\""));
    value->Set(5);
    // Drops the loaded assets but keeps the installed store. Getting 5 back instead of the initial
    // 1 shows that both loads arrived at the same key without an id.
    ResetRun();
    auto again = std::dynamic_pointer_cast<IntValue>(ValueAssets::Load("ValueGroups/NoId"));
    EXPECT_EQ(again->Get(), 5);
}

// ---- ValueField ---------------------------------------------------------------

TEST_F(StateTest, ValueFieldFromAKeyUsesTheDefaultRegistry) {
    ValueField<bool> field("MUSIC");
    EXPECT_EQ(field.Type(), ItemFieldType::Key);
    auto item = field.Item();
    ASSERT_TRUE(item);
    // Pointer equality: the field hands out the registry's own object, so a change made through
    // either is seen by both.
    EXPECT_EQ(item, Values::Default().Get<bool>("MUSIC"));
}

TEST_F(StateTest, ValueFieldFromAMissingKeyWarnsAndHasNoItem) {
    // Capture starts before the field is built, so the warning is caught whether building it or
    // asking for the item does the lookup.
    LogCapture log;
    ValueField<bool> field("NO_SUCH_SWITCH");
    EXPECT_FALSE(field.Item());
    EXPECT_TRUE(log.Contains("Value Key NotFound:NO_SUCH_SWITCH"));
}

TEST_F(StateTest, ValueFieldByReferenceAndAnUnknownType) {
    auto direct = std::make_shared<BoolValue>(true);
    ValueField<bool> field(std::static_pointer_cast<Value<bool>>(direct));
    EXPECT_EQ(field.Item().get(), direct.get());
    // A value outside the enumeration is accepted here and rejected only when the item is asked
    // for.
    field.SetType(static_cast<ItemFieldType>(7));
    EXPECT_THROW(field.Item(), platform::ArgumentOutOfRangeError);
}

TEST_F(StateTest, ValueFieldReadsItsSavedForms) {
    auto byKey = nlohmann::json{{"type", 0}, {"key", "SOUND_EFFECT"}}.get<ValueField<bool>>();
    EXPECT_EQ(byKey.Item(), Values::Default().Get<bool>("SOUND_EFFECT"));
    auto byItem = nlohmann::json{{"type", 1}, {"item", "ValueGroups/Music"}}.get<ValueField<bool>>();
    // Loading by asset name and looking up by key give the same object, so loaded assets are
    // shared within a run.
    EXPECT_EQ(byItem.Item(), Values::Default().Get<bool>("MUSIC"));
    EXPECT_EQ(nlohmann::json(byItem)["item"], "ValueGroups/Music");
    // A plain string is the short form of a reference by key.
    auto bare = nlohmann::json("MUSIC").get<ValueField<bool>>();
    EXPECT_EQ(bare.Type(), ItemFieldType::Key);
    EXPECT_EQ(bare.Item(), byItem.Item());

    // The first entry fails for its type although the key exists, the second because the asset
    // does not. Both surface as JSON exceptions while parsing, before Item is ever called.
    nlohmann::json bad[] = {{{"type", 2}, {"key", "MUSIC"}}, {{"type", 1}, {"item", "ValueGroups/Missing"}}};
    LogCapture log;
    for (const auto& j : bad) EXPECT_THROW(j.get<ValueField<bool>>(), nlohmann::json::exception) << j;
    // The asset exists but holds a bool, so an int field refuses it at parse time instead of
    // ending up with a null item.
    EXPECT_THROW((nlohmann::json{{"type", 1}, {"item", "ValueGroups/Music"}}.get<ValueField<int>>()),
                 nlohmann::json::exception);
}

} // namespace
