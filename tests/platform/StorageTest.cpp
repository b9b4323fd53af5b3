/*
 * Checks preference stores and the asset loader against real files, reading back both the values
 * and the log lines they cause. Fixture tests get a scratch folder and a log capture; file tests
 * act out a restart by opening a second store on the same path, so the file is the sole link
 * between the two. Asset tests set the data folder first and then load by name. Because the asset
 * cache is static and outlives a test, the fixture clears it on the way out. Tables of cases cover
 * damaged entries, bad asset files and names that leave the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <limits>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/TestFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Shared base of the file tests. The members are built before the constructor body runs, so
// messages are captured from the start of each test until the fixture is destroyed.
class TempDir : public ::testing::Test {
protected:
    TempDir() {
        dir = testing_support::TestFolder("sumweave");
        // A run that ended before its destructor may have left files here; a stale prefs.json
        // would change what a store reads when it opens.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() override {
        fs::remove_all(dir);
        // Several cases load the same name, "Thing", with different contents. A result remembered
        // from one case would otherwise answer the next one in the same process.
        Assets::ClearCache();
    }
    // Creates missing parent folders, since ofstream does not. The stream is a temporary, so the
    // text is flushed and the file closed before this returns and a store may open it.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path dir;
    LogCapture log;
};

using PreferenceFileTest = TempDir;

TEST_F(PreferenceFileTest, EveryKindSurvivesARestart) {
    {
        // The inner scope destroys this store before the next one opens, so nothing held in memory
        // can help the second read.
        FilePreferenceStore store(dir / "prefs.json");
        store.SetInt("Hints", 3);
        store.SetFloat("Volume", 0.25f);
        // The quote and the newline both need escaping in JSON, so this value checks writing and
        // parsing together.
        store.SetString("Name", "p\"q\n");
    }
    FilePreferenceStore again(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("Hints"), 3);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(again.GetString("Name"), "p\"q\n");
}

TEST_F(PreferenceFileTest, AKindMismatchOrMissingKeyReadsTheDefault) {
    MemoryPreferenceStore store;
    store.SetString("Hints", "many");
    EXPECT_EQ(store.GetInt("Hints", 7), 7);
    EXPECT_FLOAT_EQ(store.GetFloat("Missing", 1.5f), 1.5f);
    // Setting an int under a key that held a string replaces the kind as well as the value: the
    // string read below then falls back to its default.
    store.SetInt("Hints", 2);
    EXPECT_EQ(store.GetString("Hints", "none"), "none");
}

TEST_F(PreferenceFileTest, EachSetIsOnDiskBeforeItReturnsAndLeavesNoTemporary) {
    FilePreferenceStore store(dir / "prefs.json");
    store.SetInt("CompletedLevel", 12);
    // The store is still alive here, so a write put off until its destructor would not be seen and
    // the test would fail.
    std::ifstream in(dir / "prefs.json");
    auto json = nlohmann::json::parse(in);
    // On disk each key maps to an object whose single member names the kind, as in
    // {"CompletedLevel": {"int": 12}}. A missing key would give null here, which fails the
    // comparison instead of throwing.
    EXPECT_EQ(json["CompletedLevel"]["int"], 12);
    int files = 0;
    // Counts every entry in the folder, so a temporary left beside prefs.json would make it 2. The
    // cast to void keeps the unused loop variable from raising a warning.
    for (auto& entry : fs::directory_iterator(dir)) (void)entry, ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(PreferenceFileTest, ACorruptFileIsMovedAsideAndPlayStartsFromDefaults) {
    // Both braces are left open, so the whole text fails to parse and even the readable-looking 3
    // is not used: the read below gives the default 5.
    Write(dir / "prefs.json", "{\"Hints\": {\"int\": 3");
    FilePreferenceStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("Hints", 5), 5);
    ASSERT_FALSE(store.MovedAside().empty());
    EXPECT_TRUE(fs::exists(store.MovedAside()));
    EXPECT_FALSE(log.Texts(LogLevel::Warning).empty());
    // Moving the bad file away must leave the original path usable: this write creates a new
    // prefs.json that the second store reads.
    store.SetInt("Hints", 1);
    FilePreferenceStore again(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("Hints"), 1);
}

struct Record {
    int level = 0;
    std::string name;
};
// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// Record. Both at and get_to throw, on a missing key and on a wrong type, which is how a bad file
// fails to become a Record.
void from_json(const nlohmann::json& j, Record& r) {
    j.at("level").get_to(r.level);
    j.at("name").get_to(r.name);
}

struct BadAssetCase {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores and
    // must be unique within the table.
    const char* label;
    const char* text; // null: no file
    const char* expectInMessage;
};
// GoogleTest picks this up to print the parameter; without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const BadAssetCase& c, std::ostream* out) { *out << c.label; }

class BadAssetTest : public TempDir, public ::testing::WithParamInterface<BadAssetCase> {};

TEST_P(BadAssetTest, GivesOneErrorLineNamingTheFileAndNoAsset) {
    const auto& c = GetParam();
    Assets::SetDataDir(dir);
    if (c.text) Write(dir / "Thing.json", c.text);
    EXPECT_EQ(Assets::Load<Record>("Thing"), nullptr);
    // Asked for again (as settings read on every use are): still no asset, no second line.
    EXPECT_EQ(Assets::Load<Record>("Thing"), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    // Two loads, one line. The assertion also guards the indexing below, which would be out of
    // range on an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Thing.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expectInMessage), std::string::npos) << errors[0];
}

// 1e400 is beyond the largest double, about 1.8e308, so the text is refused while being parsed and
// the message speaks of malformed JSON. The wrong type parses well and fails later, in from_json,
// so its message gives the place, /level.
INSTANTIATE_TEST_SUITE_P(Cases, BadAssetTest, ::testing::Values(
    BadAssetCase{"missing", nullptr, "Thing"},
    BadAssetCase{"malformed", "{\"level\": 1,", "parse"},
    BadAssetCase{"wrong_type", "{\"level\": \"one\", \"name\": \"x\"}", "/level"},
    BadAssetCase{"number_beyond_a_double", "{\"level\": 1e400, \"name\": \"x\"}", "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.label); });

// The name is a function because an absolute path depends on the scratch folder, which is not
// known when the table of cases is built.
struct OutsideNameCase {
    const char* label;
    // The asset name, given the data folder.
    std::function<std::string(const fs::path& data)> name;
};
void PrintTo(const OutsideNameCase& c, std::ostream* out) { *out << c.label; }

class OutsideNameTest : public TempDir, public ::testing::WithParamInterface<OutsideNameCase> {};

TEST_P(OutsideNameTest, IsRefusedWithOneLineNamingTheFolderAndTheName) {
    // A file that exists beside the data folder, so only the refusal keeps it unread.
    Write(dir / "outside" / "Thing.json", R"({"level": 4, "name": "four"})");
    Assets::SetDataDir(dir / "data");
    fs::create_directories(dir / "data");
    // With the data folder at dir/data, "../outside/Thing" points to dir/outside/Thing. In
    // "Presets/../../outside/Thing" the first ".." merely cancels Presets and the second one
    // leaves the folder, so looking at the start of a name is not enough.
    const std::string name = GetParam().name(dir / "data");
    EXPECT_FALSE(Assets::IsSafeName(name));
    EXPECT_EQ(Assets::Load<Record>(name), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((dir / "data").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"" + name + "\" leaves the data folder"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideNameTest, ::testing::Values(
    OutsideNameCase{"parent", [](const fs::path&) { return std::string("../outside/Thing"); }},
    OutsideNameCase{"parent_inside", [](const fs::path&) { return std::string("Presets/../../outside/Thing"); }},
    OutsideNameCase{"absolute", [](const fs::path& data) { return (data.parent_path() / "outside" / "Thing").string(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AssetNames, NamesInsideTheDataFolderAreSafe) {
    // The name "a..b" contains two dots but no ".." component, so a plain search for the two
    // characters would refuse it wrongly. "./Levels" stays in the folder.
    for (const char* name : {"Levels", "Presets/ColorPresets", "Sounds/pop", "a..b", "./Levels"})
        EXPECT_TRUE(Assets::IsSafeName(name)) << name;
    EXPECT_FALSE(Assets::IsSafeName(""));
}

TEST(DataFolder, IsTheRequestedOneElseFoundInTheWorkingFolderBesideTheGameOrItsInstallPrefix) {
    // A requested folder is returned as given, although the test never creates it.
    EXPECT_EQ(Assets::LocateDataDir("/some/where"), fs::path("/some/where"));
    auto candidates = Assets::DataDirCandidates();
    // On Linux this link points to the running program, here the test binary, so the expected
    // paths follow wherever it was built.
    const auto exe = fs::read_symlink("/proc/self/exe").parent_path();
    ASSERT_GE(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], fs::path("data"));
    EXPECT_EQ(candidates[1], exe / "data");
    // For a program in /opt/game/bin this is /opt/game/share/sumweave, with the ".." already
    // folded away.
    EXPECT_EQ(candidates[2], (exe / ".." / "share" / "sumweave").lexically_normal());
}

TEST_F(TempDir, ADataFolderInTheWorkingFolderComesFirst) {
    Write(dir / "data" / "Levels.json", "{\"_levels\": []}");
    const auto previous = fs::current_path();
    // The working folder belongs to the whole process. It is put back right after the call, before
    // the fixture deletes this folder and other tests resolve relative paths.
    fs::current_path(dir);
    const auto found = Assets::LocateDataDir();
    fs::current_path(previous);
    EXPECT_EQ(found, fs::path("data"));
}

struct StoredEntryCase {
    const char* label;
    // The damaged entry, stored under "CompletedLevel".
    const char* entry;
    // Expected in the warning beside the file and the key.
    const char* reason;
};
void PrintTo(const StoredEntryCase& c, std::ostream* out) { *out << c.label; }

class DamagedPreferenceTest : public TempDir, public ::testing::WithParamInterface<StoredEntryCase> {};

TEST_P(DamagedPreferenceTest, OnlyTheEntryIsSetAsideAndEveryOtherValueIsKept) {
    const auto& c = GetParam();
    const auto file = dir / "prefs.json";
    // The damaged entry sits between good ones, so a reader that stopped at the first bad entry
    // would lose Volume or Name.
    Write(file, std::string(R"({"Hints": {"int": 4}, "CompletedLevel": )") + c.entry +
                    R"(, "Volume": {"float": 0.5}, "Name": {"string": "ann"}})");
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Hints"), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "ann");
    EXPECT_FALSE(store.HasKey("CompletedLevel"));

    auto warnings = log.Texts(LogLevel::Warning);
    // One bad entry gives one warning, and the HasKey and Get calls above add none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string() + ": preference \"CompletedLevel\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    // The damaged entry is kept, as it was, for whoever wants to look at it.
    ASSERT_EQ(store.MovedAside(), fs::path(file.string() + ".corrupt-1"));
    std::ifstream aside(store.MovedAside());
    // Compares parsed values rather than text, so spacing and layout may differ while the entry
    // itself must be equal.
    EXPECT_EQ(nlohmann::json::parse(aside), nlohmann::json::parse(std::string(R"({"CompletedLevel": )") + c.entry + "}"));

    // The file no longer holds it, so the next start is quiet.
    log.Clear();
    // No Set was called on the first store, so opening it must itself have rewritten the file
    // without the damaged entry.
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Hints"), 4);
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// The int cases probe narrowing: 4294967296 is 2^32 and would wrap to 0, and 3000000000 fits an
// unsigned int but would wrap to -1294967296. 1e10 is whole but too large, 3.7 is in range but not
// whole. 1e300 fits a double but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferenceTest, ::testing::Values(
    StoredEntryCase{"int_beyond_32_bits", R"({"int": 1e10})", "not a whole number in the 32-bit range"},
    StoredEntryCase{"int_with_a_fraction", R"({"int": 3.7})", "3.7 is not a whole number"},
    StoredEntryCase{"int_too_large", R"({"int": 4294967296})", "not a whole number in the 32-bit range"},
    StoredEntryCase{"int_one_past_the_largest", R"({"int": 2147483648})", "not a whole number in the 32-bit range"},
    StoredEntryCase{"int_within_the_unsigned_range", R"({"int": 3000000000})", "not a whole number in the 32-bit range"},
    StoredEntryCase{"int_one_below_the_smallest", R"({"int": -2147483649})", "not a whole number in the 32-bit range"},
    StoredEntryCase{"int_as_text", R"({"int": "abc"})", "\"abc\" is not a whole number"},
    StoredEntryCase{"float_as_text", R"({"float": "half"})", "is not a number in the float range"},
    StoredEntryCase{"float_beyond_a_float", R"({"float": 1e300})", "is not a number in the float range"},
    StoredEntryCase{"string_as_number", R"({"string": 5})", "5 is not a text"},
    StoredEntryCase{"unknown_kind", R"({"bool": true})", "\"bool\" is not int, float or string"},
    StoredEntryCase{"two_kinds", R"({"int": 1, "float": 1})", "not {\"int\"|\"float\"|\"string\": value}"},
    StoredEntryCase{"not_an_entry", "7", "not {\"int\"|\"float\"|\"string\": value}"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PreferenceFileTest, TheEndsOfTheIntRangeAreReadAsStored) {
    const auto file = dir / "prefs.json";
    // The partners of the cases 2147483648 and -2147483649 above: one step inside the range, both
    // limits must load without a warning.
    Write(file, R"({"Hints": {"int": 2147483647}, "CompletedLevel": {"int": -2147483648}})");
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Hints"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("CompletedLevel"), std::numeric_limits<int>::min());
    EXPECT_TRUE(store.MovedAside().empty());
    EXPECT_TRUE(log.Lines().empty());
}

struct UnstorableFloatCase {
    const char* label;
    float value;
    // The value as the warning spells it.
    const char* named;
};
void PrintTo(const UnstorableFloatCase& c, std::ostream* out) { *out << c.label; }

class UnstorableFloatTest : public TempDir, public ::testing::WithParamInterface<UnstorableFloatCase> {};

// Written as null, such a value would be set aside as unreadable at the next start.
TEST_P(UnstorableFloatTest, IsRefusedWithALineAndTheFileReadsBackWhole) {
    const auto& c = GetParam();
    const auto file = dir / "prefs.json";
    {
        FilePreferenceStore store(file);
        store.SetFloat("Volume", 0.5f);
        store.SetInt("Hints", 3);
        // The same refusal meets a key that has a value and one that has none. The first keeps
        // 0.5, the second must not come into being, and the two warnings end differently to say
        // so.
        store.SetFloat("Volume", c.value);
        store.SetFloat("Fresh", c.value);
        EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
        EXPECT_FALSE(store.HasKey("Fresh"));
    }
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], std::string("preference \"Volume\" not set: ") + c.named +
                               " is not a number the save file can hold; it keeps its stored value");
    EXPECT_EQ(warnings[1], std::string("preference \"Fresh\" not set: ") + c.named +
                               " is not a number the save file can hold; it keeps no value");

    // Drops the two expected warnings, so that the empty log below speaks for the second opening
    // alone.
    log.Clear();
    FilePreferenceStore again(file);
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(again.GetInt("Hints"), 3);
    EXPECT_EQ(again.All().size(), 2u);
}

// Doubling the largest float overflows to infinity, so the first case reaches the store as inf and
// is named that way.
INSTANTIATE_TEST_SUITE_P(Cases, UnstorableFloatTest, ::testing::Values(
    UnstorableFloatCase{"too_large_for_a_float", std::numeric_limits<float>::max() * 2.0f, "inf"},
    UnstorableFloatCase{"negative_infinity", -std::numeric_limits<float>::infinity(), "-inf"},
    UnstorableFloatCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), "nan"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PreferenceFileTest, TheEndsOfTheFloatRangeSurviveARestartExactly) {
    // The largest and most negative floats, the smallest normal one, the smallest subnormal one,
    // and negative zero.
    const float ends[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -0.0f};
    {
        FilePreferenceStore store(dir / "prefs.json");
        for (std::size_t i = 0; i < std::size(ends); ++i) store.SetFloat("f" + std::to_string(i), ends[i]);
    }
    FilePreferenceStore again(dir / "prefs.json");
    EXPECT_TRUE(again.MovedAside().empty());
    for (std::size_t i = 0; i < std::size(ends); ++i) {
        // The default 1.0 is not among the stored values, so a lost key cannot pass for a good
        // read.
        const float read = again.GetFloat("f" + std::to_string(i), 1.0f);
        // Compares bits because -0.0f == 0.0f is true: a lost sign would slip past an ordinary
        // comparison.
        EXPECT_EQ(std::memcmp(&read, &ends[i], sizeof read), 0) << ends[i] << " read back as " << read;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceFileTest, TemporariesOfKilledWritesAreRemovedWhenTheStoreOpens) {
    // A process that has ended: its pid names a temporary nobody will finish.
    pid_t ended = fork();
    // The child leaves through _exit, so it runs none of the parent's exit handlers and does not
    // flush copied output buffers a second time.
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Until it is waited for, an ended child still occupies its pid and would look like an
    // existing process.
    waitpid(ended, nullptr, 0);
    const auto file = dir / "prefs.json";
    const std::string stale = file.string() + ".tmp-" + std::to_string(ended);
    // This process is alive but has no write under way when the store opens, so a temporary with
    // its pid is also a leftover.
    const std::string own = file.string() + ".tmp-" + std::to_string(::getpid());
    // A write under way in a process still running (this test's parent) is left alone.
    const std::string running = file.string() + ".tmp-" + std::to_string(::getppid());
    // Belongs to another file's name, so opening prefs.json must leave it alone whatever its pid.
    const std::string other = (dir / "other.json.tmp-1").string();
    for (const auto& name : {stale, own, running, other}) Write(name, R"({"Hints": {"int": 9}})");
    // The temporaries hold 9 and the real file 2, so the read below also shows that no temporary
    // was taken for the save.
    Write(file, R"({"Hints": {"int": 2}})");

    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Hints"), 2);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(TempDir, AGoodAssetLoadsOnceAndIsCached) {
    Assets::SetDataDir(dir);
    Write(dir / "Sub" / "Thing.json", R"({"level": 4, "name": "four"})");
    auto first = Assets::Load<Record>("Sub/Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 4);
    // With the file gone, a second load can succeed only from the cache; comparing pointers shows
    // it is the same object and not an equal copy.
    fs::remove(dir / "Sub" / "Thing.json");
    EXPECT_EQ(Assets::Load<Record>("Sub/Thing"), first);
}

} // namespace
