/*
 * Writes small JSON tables into the fixture's data folder and checks what the preset server makes
 * of them. A test writes its files first, starts a log capture where messages matter, and only
 * then asks PresetServer or a PresetValue for data, because the first request is what loads a
 * table. The server keeps the outcome, hit or miss, so repeated reads must give the same table or
 * add no second error. Load problems surface as log lines and default values, whereas a reference
 * cycle surfaces as an exception on reading. The last test uses the project's own data folder
 * instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "platform/Errors.h"
#include "presets/PresetValue.h"
#include "presets/PresetsLoader.h"
#include "presets/ScriptableUtils.h"
#include "presets/Themes.h"

namespace {

using namespace presets_test;
using platform::Color;
using platform::LogLevel;
using namespace Tovak::Presets;

class PresetLoading : public PresetFilesTest {};

TEST_F(PresetLoading, ATableIsLoadedOnceFromPresetsSlashItsClassName) {
    // One file covers three ways to write an entry: HEX as eight hex digits, RGB as an object
    // without an alpha, and SAME as a reference whose own value is null.
    Write("Presets/ColorPresets", R"({"childPresets": [], "keyAndValues": [
        {"key": "HEX", "useAnotherPreset": false, "value": "#FF000080", "sourcePresetKey": ""},
        {"key": "RGB", "value": {"r": 0, "g": 1, "b": 0}},
        {"key": "SAME", "useAnotherPreset": true, "value": null, "sourcePresetKey": "HEX"}]})");
    auto table = PresetServer::Get<Color>();
    ASSERT_NE(table, nullptr);
    // The last two digits are the alpha: hex 80 is 128, hence 128 / 255. The object form has no
    // "a" member and reads as fully opaque.
    EXPECT_EQ(table->Get("HEX", Color::White()), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(table->Get("RGB", Color::White()), Color(0, 1, 0, 1));
    EXPECT_EQ(table->Get("SAME", Color::White()), table->Get("HEX", Color::White()));
    // Comparing pointers, not contents, shows that the typed getter, ScriptableUtils and the
    // getter by runtime type all hand out one shared object.
    EXPECT_EQ(PresetServer::Get<Color>(), table);
    EXPECT_EQ(std::dynamic_pointer_cast<IPresets<Color>>(ScriptableUtils::GetDefault<ColorPresets>()), table);
    EXPECT_EQ(PresetServer::Get(typeid(Color)), std::static_pointer_cast<IPresetsBase>(table));
}

TEST_F(PresetLoading, AMissingTableGivesDefaultsAndIsLookedForOnce) {
    platform::LogCapture log;
    PresetValue<bool> flag("POPUP_RESTART", true);
    EXPECT_TRUE(flag.Value());
    // The second read has to come back without another load attempt, or the error count below
    // would be 2.
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(PresetServer::Get<bool>(), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(PathOf("Presets/BoolPresets")), std::string::npos) << errors[0];

    // No table class holds integers: nothing to load, nothing to report.
    EXPECT_EQ(PresetServer::Get<int>(), nullptr);
    EXPECT_EQ(PresetServer::Get(typeid(int)), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// The name also becomes the suffix of the generated test, so it must be unique and consist of
// letters, digits and underscores, as GoogleTest demands.
struct MalformedCase {
    std::string name;
    std::string text;
    std::string fragment;  // part of the error line besides the file name
};

// GoogleTest calls this when it prints a parameter, so a failure shows the case name and not the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const MalformedCase& c) { return out << c.name; }

// Only the parameter interface is mixed in, since PresetFilesTest already brings the GoogleTest
// base class and TestWithParam would add a second one.
class MalformedTable : public PresetFilesTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedTable, GivesOneErrorLineNamingTheFileAndDefaults) {
    const auto& c = GetParam();
    Write("Presets/ValuePresets", c.text);
    platform::LogCapture log;
    // The 3 is the caller's own default. Both reads must give it, and the second must not log
    // again.
    PresetValue<float> spacing("GRID_SPACING", 3);
    EXPECT_EQ(spacing.Value(), 3);
    EXPECT_EQ(spacing.Value(), 3);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(PathOf("Presets/ValuePresets")), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
}

// Fragments that start with a slash are JSON pointers and count from 0: in value_of_the_wrong_type
// the first entry is valid and "wide" sits in the second, hence /keyAndValues/1/value. The number
// 1e400 exceeds the largest double, about 1.8e308, and is reported as malformed JSON instead of
// being read as infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTable,
    ::testing::Values(
        MalformedCase{"bad_json", R"({"keyAndValues": [)", "malformed JSON"},
        MalformedCase{"not_an_object", R"([1, 2])", "must be a JSON object"},
        MalformedCase{"entries_not_a_list", R"({"keyAndValues": {"key": "A"}})", "must be an array"},
        MalformedCase{"entry_without_key", R"({"keyAndValues": [{"value": 1}]})", "/keyAndValues/0"},
        MalformedCase{"value_of_the_wrong_type", R"({"keyAndValues": [{"key": "A", "value": 1},
                                                                     {"key": "B", "value": "wide"}]})",
                      "/keyAndValues/1/value"},
        MalformedCase{"stored_entry_without_value", R"({"keyAndValues": [{"key": "A"}]})", "/keyAndValues/0"},
        MalformedCase{"reference_without_source", R"({"keyAndValues": [{"key": "A", "useAnotherPreset": true}]})",
                      "/keyAndValues/0"},
        MalformedCase{"child_name_not_text", R"({"childPresets": [3], "keyAndValues": []})", "/childPresets/0"},
        MalformedCase{"number_beyond_a_double", R"({"keyAndValues": [{"key": "A", "value": 1e400}]})",
                      "malformed JSON"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PresetLoading, ChildTablesComeFromTheirOwnFilesAndTakePrecedence) {
    // SIZE is 1 here and 10 in the child, and the child wins. EDGE refers to SIZE and is resolved
    // against the merged values, so it reads 10 and not the 1 stored beside it. GAP exists only
    // here and stays 2.
    Write("Presets/ValuePresets", R"({"childPresets": ["Presets/Themes/Big"], "keyAndValues": [
        {"key": "SIZE", "value": 1}, {"key": "GAP", "value": 2}, {"key": "EDGE", "useAnotherPreset": true,
         "sourcePresetKey": "SIZE"}]})");
    Write("Presets/Themes/Big", R"({"keyAndValues": [{"key": "SIZE", "value": 10}]})");
    auto table = std::dynamic_pointer_cast<ValuePresets>(PresetServer::Get<float>());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("SIZE", 0), 10);
    EXPECT_EQ(table->Get("GAP", 0), 2);
    EXPECT_EQ(table->Get("EDGE", 0), 10);
    ASSERT_EQ(table->ChildPresets().size(), 1u);
    // The link back to the parent must be the very table the server returned, not a second copy of
    // it.
    EXPECT_EQ(table->ChildPresets()[0]->Parent(), table);
    EXPECT_EQ(table->ChildPresets()[0]->Name(), "Presets/Themes/Big");
}

TEST_F(PresetLoading, ABadChildIsLeftOutAndTheRestLoads) {
    // Gone has no file, Broken holds a text where a number belongs, and Good is valid. The two
    // failures come first in the list, so reading C proves that loading went on after them.
    Write("Presets/ValuePresets", R"({"childPresets": ["Presets/Gone", "Presets/Broken", "Presets/Good"],
                                      "keyAndValues": [{"key": "A", "value": 1}]})");
    Write("Presets/Broken", R"({"keyAndValues": [{"key": "B", "value": "wide"}]})");
    Write("Presets/Good", R"({"keyAndValues": [{"key": "C", "value": 3}]})");
    platform::LogCapture log;
    auto table = std::dynamic_pointer_cast<ValuePresets>(PresetServer::Get<float>());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("A", 0), 1);
    EXPECT_EQ(table->Get("C", 0), 3);
    EXPECT_EQ(table->ChildPresets().size(), 1u);
    // Each bad child: its own file's error, and one naming where the parent lists it.
    auto errors = log.Texts(LogLevel::Error);
    // Children are handled in list order, and a child's own error precedes the parent's. That
    // fixes the positions: Gone, its listing at index 0, Broken, its listing at index 1.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find(PathOf("Presets/Gone")), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(PathOf("Presets/ValuePresets") + ": /childPresets/0"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find(PathOf("Presets/Broken")), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("/childPresets/1"), std::string::npos) << errors[3];
}

// The parameter is only a label for the kind of path. The path itself depends on the fixture's
// folder, which is not known when the parameter list is set up.
class OutsideChild : public PresetFilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(OutsideChild, IsLeftOutWithOneLineNamingTheTableAndTheChild) {
    // The table would be there to read, beside the data folder.
    const auto outside = _dir.parent_path() / (_dir.filename().string() + "-outside");
    // The folder is named after the data folder plus a suffix, so its absolute path begins with
    // the text of the data folder's path. A check that merely compared string prefixes would take
    // it for inside.
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "EvilTexts.json") << R"({"keyAndValues": [{"key": "A", "value": 9}]})";
    // With a data folder called x, the second form is ../x-outside/EvilTexts. Both forms leave out
    // the .json extension, as the other child names do.
    const std::string child = GetParam() == "absolute" ? (outside / "EvilTexts").string()
                                                        : "../" + outside.filename().string() + "/EvilTexts";
    Write("Presets/ValuePresets", R"({"childPresets": [")" + child + R"("], "keyAndValues": [{"key": "A", "value": 1}]})");
    platform::LogCapture log;
    auto table = std::dynamic_pointer_cast<ValuePresets>(PresetServer::Get<float>());
    // Removed after the load, during which the file must exist, and before the first ASSERT,
    // because a failing ASSERT returns from the test and would leave the folder behind.
    std::filesystem::remove_all(outside);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("A", 0), 1);
    EXPECT_TRUE(table->ChildPresets().empty());
    auto errors = log.Texts(LogLevel::Error);
    // A missing or broken child gives two lines, but here there is one: the parent's entry is
    // rejected, and no error comes from the child's own file.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(PathOf("Presets/ValuePresets") + ": /childPresets/0: child table \"" + child +
                             "\" names a file outside the data folder"),
              std::string::npos)
        << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideChild, ::testing::Values("parent", "absolute"));

TEST_F(PresetLoading, ChildListsThatLoopAreCut) {
    // The lists run from ValuePresets to A to B, and B names both the root and A again. Either
    // entry would close a loop, so both are dropped, while all three tables stay readable from the
    // root.
    Write("Presets/ValuePresets", R"({"childPresets": ["Presets/A"], "keyAndValues": [{"key": "R", "value": 1}]})");
    Write("Presets/A", R"({"childPresets": ["Presets/B"], "keyAndValues": [{"key": "A", "value": 2}]})");
    Write("Presets/B", R"({"childPresets": ["Presets/ValuePresets", "Presets/A"], "keyAndValues": [{"key": "B", "value": 3}]})");
    platform::LogCapture log;
    auto table = PresetServer::Get<float>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("R", 0), 1);
    EXPECT_EQ(table->Get("A", 0), 2);
    EXPECT_EQ(table->Get("B", 0), 3);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // Both errors name B's file because B is the table whose list leads back up.
    for (const auto& e : errors) EXPECT_NE(e.find(PathOf("Presets/B")), std::string::npos) << e;
}

TEST_F(PresetLoading, AChildListedByTwoTablesBelongsToTheFirst) {
    // A precedes B in the root's list, so Shared goes to A. B loses the entry with a warning and
    // then reads S as the default 0.
    Write("Presets/ValuePresets", R"({"childPresets": ["Presets/A", "Presets/B"], "keyAndValues": []})");
    Write("Presets/A", R"({"childPresets": ["Presets/Shared"], "keyAndValues": [{"key": "K", "value": 1}]})");
    Write("Presets/B", R"({"childPresets": ["Presets/Shared"], "keyAndValues": [{"key": "K", "value": 2}]})");
    Write("Presets/Shared", R"({"keyAndValues": [{"key": "S", "value": 5}]})");
    platform::LogCapture log;
    auto table = std::dynamic_pointer_cast<ValuePresets>(PresetServer::Get<float>());
    ASSERT_NE(table, nullptr);
    auto a = table->ChildPresets().at(0);
    auto b = table->ChildPresets().at(1);
    ASSERT_EQ(a->ChildPresets().size(), 1u);
    EXPECT_TRUE(b->ChildPresets().empty());
    EXPECT_EQ(a->ChildPresets()[0]->Parent(), a);
    EXPECT_EQ(b->Get("S", 0), 0);
    auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(PathOf("Presets/B")), std::string::npos) << warnings[0];
}

TEST_F(PresetLoading, AReferenceCycleFailsTheFirstReadNotTheLoad) {
    // Each entry is well formed on its own, so the file loads. The loop shows only when the
    // references are followed, and then the read throws instead of falling back to "Continue?".
    Write("Presets/TextPresets", R"({"keyAndValues": [
        {"key": "TITLE", "useAnotherPreset": true, "sourcePresetKey": "NAME"},
        {"key": "NAME", "useAnotherPreset": true, "sourcePresetKey": "TITLE"}]})");
    platform::LogCapture log;
    PresetValue<std::string> title("TITLE", "Continue?");
    EXPECT_THROW(title.Value(), platform::InvalidOperationError);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PresetLoading, TablesWrittenOutLoadBackTheSame) {
    // The table's name has to match the file written for it below, since the parent refers to its
    // child by name. The second sprite is an empty reference, which has to survive the round trip
    // too.
    auto child = MakeTable<Tovak::Presets::SpritesPresets>({Val("ICONS", std::vector<platform::SpriteRef>{{"a"}, {}})},
                                                           {}, "Presets/MoreSprites");
    auto table = MakeTable<Tovak::Presets::SpritesPresets>(
        {Val("SOUND_ENABLE_AND_DISABLE_SPRITES", std::vector<platform::SpriteRef>{{"on"}, {"off"}}),
         Ref<std::vector<platform::SpriteRef>>("ALIAS", "ICONS")},
        {child});
    Write("Presets/SpritesPresets", table->ToJson().dump(2));
    Write("Presets/MoreSprites", child->ToJson().dump(2));
    auto loaded = std::dynamic_pointer_cast<Tovak::Presets::SpritesPresets>(PresetServer::Get<std::vector<platform::SpriteRef>>());
    ASSERT_NE(loaded, nullptr);
    for (const char* key : {"SOUND_ENABLE_AND_DISABLE_SPRITES", "ALIAS", "ICONS"})
        EXPECT_EQ((*loaded)[key], (*table)[key]) << key;
    // The loop above compares resolved values, with ALIAS reaching into the child; this compares
    // the written form of the parent.
    EXPECT_EQ(loaded->ToJson(), table->ToJson());
}

TEST_F(PresetLoading, ValuesOfEveryKindReadFromTheirFiles) {
    Write("Presets/TweenAnimationPresets", R"({"keyAndValues": [{"key": "CELL_ADD_TO", "value":
        {"curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}, "time": 0.25}}]})");
    Write("Presets/GradientPresets", R"({"keyAndValues": [{"key": "BG", "value":
        {"colorKeys": [{"color": "#0000FF", "time": 0}, {"color": "#FF0000", "time": 1}]}}]})");
    // An explicit null is a valid clip value meaning no clip, unlike an entry with no "value"
    // member at all, which is malformed.
    Write("Presets/AudioClipPresets", R"({"keyAndValues": [{"key": "COMPLETE", "value": "Sounds/complete"},
                                                           {"key": "NONE", "value": null}]})");
    Write("Presets/TextsPresets", R"({"keyAndValues": [{"key": "TIPS", "value": ["a", "b"]}]})");

    PresetValue<TweenInfo> tween("CELL_ADD_TO");
    EXPECT_TRUE(tween.Value().HasCurve());
    EXPECT_EQ(tween.Value().time, 0.25f);
    // This key is not in the file and no default is passed, so an empty TweenInfo comes back.
    EXPECT_FALSE(PresetValue<TweenInfo>("EQUATION_SUCCESS").Value().HasCurve());
    EXPECT_EQ(PresetValue<platform::Gradient>("BG").Value().Evaluate(0), Color(0, 0, 1, 1));
    EXPECT_EQ(PresetValue<platform::AudioClipRef>("COMPLETE").Value().name, "Sounds/complete");
    EXPECT_TRUE(PresetValue<platform::AudioClipRef>("NONE").Value().IsNone());
    EXPECT_EQ(PresetValue<std::vector<std::string>>("TIPS").Value(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PresetLoading, ScriptableUtilsFindsClassesByTypeAndTag) {
    const ScriptableClass* bools = ScriptableUtils::GetTargetType(typeid(IPresets<bool>));
    ASSERT_NE(bools, nullptr);
    EXPECT_EQ(bools->name, "BoolPresets");
    EXPECT_EQ(ScriptableUtils::GetScriptablePathForScriptableType(*bools), "Presets/BoolPresets");

    // Many classes derive from PresetsBase, so the second argument picks one by class name. An
    // unknown name gives null, not some other match.
    const ScriptableClass* tagged = ScriptableUtils::GetTargetType(typeid(PresetsBase), "TextPresets");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->type, std::type_index(typeid(TextPresets)));
    EXPECT_EQ(ScriptableUtils::GetTargetType(typeid(PresetsBase), "NoSuchPresets"), nullptr);
    EXPECT_EQ(ScriptableUtils::GetTargetType(typeid(IPresets<int>)), nullptr);

    const ScriptableClass* themes = ScriptableUtils::GetTargetType(typeid(Themes));
    ASSERT_NE(themes, nullptr);
    // Themes sits directly in the data root, so its path is the bare class name without the
    // Presets folder.
    EXPECT_EQ(ScriptableUtils::GetScriptablePathForScriptableType(*themes), "Themes");
}

TEST_F(PresetLoading, ThemesLoadAsAuthoringData) {
    // Name and id differ in case, which shows that the directory is built from the id. The listed
    // preset stays a plain string: no ColorPresets file is written here, and none is needed.
    Write("Themes", R"({"_themes": [{"name": "Dark", "id": "dark", "presets": ["Presets/ColorPresets"]}]})");
    auto themes = ScriptableUtils::GetDefault<Themes>();
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->_themes.size(), 1u);
    EXPECT_EQ(themes->_themes[0].presets, (std::vector<std::string>{"Presets/ColorPresets"}));
    EXPECT_EQ(Themes::DirectoryForTheme(themes->_themes[0]), _dir.string() + "/Resources/Themes/Theme_dark");
}

TEST(ShippedPresets, EveryTableFileLoadsCleanly) {
    // There is no fixture here, so the test restores the folder itself. The checks are EXPECT and
    // not ASSERT, because an early return would skip the restoring lines at the end.
    auto previous = platform::Assets::DataDir();
    platform::Assets::SetDataDir(std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data");
    // Neither cached assets nor tables held by the server may carry over from earlier tests, or
    // the loop could be checking those instead of the shipped files.
    platform::Assets::ClearCache();
    PresetServer::ResetAll();
    platform::LogCapture log;
    int tables = 0;
    for (const auto& c : ScriptableUtils::Classes()) {
        if (c.defaultFolderPath != std::string(PresetsBase::DEFAULT_FOLDER_PATH)) continue;
        ++tables;
        EXPECT_NE(ScriptableUtils::GetDefault(c.type), nullptr) << c.name;
    }
    // Pinning the count keeps the loop from passing when it matches nothing, and makes adding or
    // removing a table class a deliberate change here.
    EXPECT_EQ(tables, 22);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    PresetServer::ResetAll();
    platform::Assets::SetDataDir(previous);
}

} // namespace
