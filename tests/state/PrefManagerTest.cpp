/*
 * Checks the preference façades against the one store installed for the process. Two plain façades
 * read and write ints, strings and bools, while a typed one also turns doubles, 64-bit integers
 * and vectors into text. Tests write through a façade and look at the raw store, or the other way
 * round, so the stored form is fixed as well as the round trip. Installing a second file store
 * over the same path plays the part of a restart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <variant>

#include "StateFixture.h"
#include "platform/Types.h"
#include "state/AdsPrefManager.h"
#include "state/PrefManager.h"
#include "state/ScriptablePrefManager.h"

namespace {

using sumweave::test::StateTest;
using sumweave::test::TempDir;
using TypedPrefs = Tovak::ObjectEssentials::Scriptable::PrefManager;
using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;
using platform::Vector3Int;

// None means that the key is absent, which a getter with a default cannot tell apart from a key of
// another kind.
enum class Kind { Int, Float, String, None };

// Whatever is neither int nor float is reported as String, so a further alternative in the store's
// variant would need its own branch here.
Kind KindOf(const platform::PreferenceStore& store, const std::string& key) {
    auto it = store.All().find(key);
    if (it == store.All().end()) return Kind::None;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::String;
}

// ---- The two plain façades share one contract -------------------------------

template <typename Facade>
class PlainFacadeTest : public StateTest {};
using PlainFacades = ::testing::Types<Game::PrefManager, Tovak::Ads::PrefManager>;
// The façades are used through static calls alone, so the tests call TypeParam directly and run
// once for each type listed.
TYPED_TEST_SUITE(PlainFacadeTest, PlainFacades);

// The same missing key is read with both defaults, and the last check shows that reading a key
// with a default does not create it.
TYPED_TEST(PlainFacadeTest, MissingKeysReadTheirDefaults) {
    EXPECT_EQ(TypeParam::GetInt("CompletedLevel", 0), 0);
    EXPECT_EQ(TypeParam::GetInt("Hints", 5), 5);
    EXPECT_EQ(TypeParam::GetString("Serializable_x", ""), "");
    EXPECT_TRUE(TypeParam::GetBool("IsFirstTime", true));
    EXPECT_FALSE(TypeParam::GetBool("IsFirstTime", false));
    EXPECT_FALSE(TypeParam::HasKey("CompletedLevel"));
}

TYPED_TEST(PlainFacadeTest, StoresIntsStringsAndBoolsAsTheStoreKinds) {
    TypeParam::SetInt("CompletedLevel", 41);
    TypeParam::SetString("Serializable_board", "{\"a\":1}");
    TypeParam::SetBool("IsFirstTime", false);
    TypeParam::SetBool("Flag", true);

    EXPECT_EQ(this->Store().GetInt("CompletedLevel"), 41);
    EXPECT_EQ(this->Store().GetString("Serializable_board"), "{\"a\":1}");
    // A bool has no kind of its own and is kept as an int. The fallback of -1 in the next checks
    // tells a stored 0 from a key that is missing.
    EXPECT_EQ(KindOf(this->Store(), "IsFirstTime"), Kind::Int);
    EXPECT_EQ(this->Store().GetInt("IsFirstTime", -1), 0);
    EXPECT_EQ(this->Store().GetInt("Flag", -1), 1);

    EXPECT_EQ(TypeParam::GetInt("CompletedLevel", 0), 41);
    EXPECT_EQ(TypeParam::GetString("Serializable_board", ""), "{\"a\":1}");
    EXPECT_FALSE(TypeParam::GetBool("IsFirstTime", true));
    EXPECT_TRUE(TypeParam::GetBool("Flag", false));
}

// The default passed is true, so a false result must come from the stored number: an int other
// than 1 counts as false and does not fall back to the default.
TYPED_TEST(PlainFacadeTest, BoolIsTrueOnlyForExactlyOne) {
    for (int stored : {2, -1, 0}) {
        this->Store().SetInt("Flag", stored);
        EXPECT_FALSE(TypeParam::GetBool("Flag", true)) << stored;
    }
}

// Nothing is converted between kinds: the text "7" does not become the int 7, and the float does
// not become a bool. HasKey looks at the key alone, so it still answers true.
TYPED_TEST(PlainFacadeTest, AKeyOfAnotherKindReadsAsTheDefault) {
    this->Store().SetString("CompletedLevel", "7");
    this->Store().SetFloat("Name", 1.5f);
    EXPECT_EQ(TypeParam::GetInt("CompletedLevel", 3), 3);
    EXPECT_EQ(TypeParam::GetString("Name", "none"), "none");
    EXPECT_TRUE(TypeParam::GetBool("Name", true));
    EXPECT_TRUE(TypeParam::HasKey("Name"));
}

TYPED_TEST(PlainFacadeTest, RemoveKeyAndClearDeleteKeys) {
    TypeParam::SetInt("A", 1);
    TypeParam::SetInt("B", 2);
    TypeParam::RemoveKey("A");
    // Removing a key that was never set must do nothing and leave B in place.
    TypeParam::RemoveKey("Missing");
    EXPECT_FALSE(TypeParam::HasKey("A"));
    EXPECT_TRUE(TypeParam::HasKey("B"));
    TypeParam::Clear();
    EXPECT_TRUE(this->Store().All().empty());
}

TEST_F(StateTest, BothPlainFacadesReadEachOthersKeys) {
    Game::PrefManager::SetBool("IsFirstTime", false);
    Tovak::Ads::PrefManager::SetInt("AdsPassLeftCount", 3);
    EXPECT_FALSE(Tovak::Ads::PrefManager::GetBool("IsFirstTime", true));
    EXPECT_EQ(Game::PrefManager::GetInt("AdsPassLeftCount", 0), 3);
}

// ---- The typed store: every encoding round-trips, also through a file ------

template <typename T>
struct Sample;
// Value and Def differ in each sample, so a lost or unreadable value that came back as the default
// would fail the round trip. The kind is the raw form expected in the store.
template <> struct Sample<int> { static int Value() { return -123456; } static int Def() { return 9; } static constexpr Kind kind = Kind::Int; };
template <> struct Sample<float> { static float Value() { return 0.1f; } static float Def() { return 2.5f; } static constexpr Kind kind = Kind::Float; };
// The accented letter, quotes and line break make sure that text is escaped and restored properly
// in the JSON file.
template <> struct Sample<std::string> { static std::string Value() { return "h\u00e9llo \"q\"\n"; } static std::string Def() { return "d"; } static constexpr Kind kind = Kind::String; };
template <> struct Sample<bool> { static bool Value() { return false; } static bool Def() { return true; } static constexpr Kind kind = Kind::Int; };
// 0.1 has no exact binary form; kept as a float it would come back as about 0.1000000015 and fail
// the exact comparison.
template <> struct Sample<double> { static double Value() { return 0.1; } static double Def() { return -1; } static constexpr Kind kind = Kind::String; };
// This is 2^53 + 1, the first whole number a double cannot hold: passed through one it would come
// back ending in 992.
template <> struct Sample<std::int64_t> { static std::int64_t Value() { return 9007199254740993LL; } static std::int64_t Def() { return 1; } static constexpr Kind kind = Kind::String; };
template <> struct Sample<Vector2> { static Vector2 Value() { return {1.5f, -0.1f}; } static Vector2 Def() { return {9, 9}; } static constexpr Kind kind = Kind::String; };
// The largest 32-bit int would round to 2147483648 as a float, so the members must stay whole
// numbers all the way.
template <> struct Sample<Vector2Int> { static Vector2Int Value() { return {-3, 2147483647}; } static Vector2Int Def() { return {1, 1}; } static constexpr Kind kind = Kind::String; };
// The tiny first member would turn into 0 if written with six fixed decimals.
template <> struct Sample<Vector3> { static Vector3 Value() { return {1e-7f, 2, -3.25f}; } static Vector3 Def() { return {}; } static constexpr Kind kind = Kind::String; };
template <> struct Sample<Vector3Int> { static Vector3Int Value() { return {4, -5, 6}; } static Vector3Int Def() { return {}; } static constexpr Kind kind = Kind::String; };

template <typename T>
class TypedStoreEncodingTest : public StateTest {};
using StoredTypes = ::testing::Types<int, float, std::string, bool, double, std::int64_t, Vector2, Vector2Int, Vector3,
                                     Vector3Int>;
TYPED_TEST_SUITE(TypedStoreEncodingTest, StoredTypes);

TYPED_TEST(TypedStoreEncodingTest, MissingKeyReadsTheDefault) {
    EXPECT_EQ(TypedPrefs::Get<TypeParam>("k", Sample<TypeParam>::Def()), Sample<TypeParam>::Def());
}

// Checks the raw kind and the value twice, before and after the reload. A change to an encoding
// that still round-trips fails here if it changes the kind, because save files already written
// depend on it.
TYPED_TEST(TypedStoreEncodingTest, WritesTheDocumentedKindAndReadsItBackAfterARestart) {
    TempDir dir;
    auto file = dir.Path() / "prefs.json";
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));
    TypedPrefs::Set<TypeParam>("k", Sample<TypeParam>::Value());
    EXPECT_EQ(KindOf(this->Store(), "k"), Sample<TypeParam>::kind);
    EXPECT_EQ(TypedPrefs::Get<TypeParam>("k", Sample<TypeParam>::Def()), Sample<TypeParam>::Value());

    // The new store is constructed before Install is entered, while the earlier one is still
    // installed. Saving must therefore not wait for the earlier store to be destroyed.
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));
    EXPECT_EQ(KindOf(this->Store(), "k"), Sample<TypeParam>::kind);
    EXPECT_EQ(TypedPrefs::Get<TypeParam>("k", Sample<TypeParam>::Def()), Sample<TypeParam>::Value());
}

TYPED_TEST(TypedStoreEncodingTest, BuiltInDispatchMatchesTheStoreKinds) {
    constexpr bool builtIn = TypedPrefs::IsBuildInType<TypeParam>();
    // Kind::String alone does not decide this, since encoded types are stored as text too. So
    // double (String, but not std::string) gives false, while bool (Int) and std::string give
    // true.
    constexpr bool storedNatively = Sample<TypeParam>::kind != Kind::String || std::is_same_v<TypeParam, std::string>;
    EXPECT_EQ(builtIn, storedNatively);
    EXPECT_EQ(TypedPrefs::IsBuildInType(typeid(TypeParam)), builtIn);
    if constexpr (!builtIn) {
        // Only the built-in kinds go through the direct path; everything else is untouched by it.
        TypedPrefs::SetBuildInValue<TypeParam>("k", Sample<TypeParam>::Value());
        EXPECT_FALSE(this->Store().HasKey("k"));
        TypedPrefs::Set<TypeParam>("k", Sample<TypeParam>::Value());
        // The key now holds the encoded text, yet the direct path still answers with the default
        // instead of trying to decode it.
        EXPECT_EQ(TypedPrefs::GetBuildInValue<TypeParam>("k", Sample<TypeParam>::Def()), Sample<TypeParam>::Def());
    }
}

TEST_F(StateTest, VectorsAreStoredAsJsonObjectsWithOneMemberPerField) {
    struct Case {
        std::string key;
        std::function<void()> write;
        nlohmann::json expected;
    };
    // Each key appears both in its lambda and as the member used for the lookup, and the two must
    // match. The numbers are exact in binary, so the parsed JSON can be compared for equality; the
    // order of members does not matter.
    std::vector<Case> cases{
        {"v2", [] { TypedPrefs::Set("v2", Vector2{1.5f, -2}); }, {{"x", 1.5}, {"y", -2.0}}},
        {"v2i", [] { TypedPrefs::Set("v2i", Vector2Int{3, -4}); }, {{"x", 3}, {"y", -4}}},
        {"v3", [] { TypedPrefs::Set("v3", Vector3{0.5f, 0, 8}); }, {{"x", 0.5}, {"y", 0.0}, {"z", 8.0}}},
        {"v3i", [] { TypedPrefs::Set("v3i", Vector3Int{1, 2, 3}); }, {{"x", 1}, {"y", 2}, {"z", 3}}},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(nlohmann::json::parse(Store().GetString(c.key)), c.expected) << c.key;
    }
}

// The typed store and the plain façades read the same int differently: a stored 2 is true here but
// false through Game::PrefManager, and only 1 is true for both. Code that moves a flag from one to
// the other must allow for this.
TEST_F(StateTest, TypedBoolIsTrueForAnyPositiveInteger) {
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {2, true}, {0, false}, {-1, false}};
    for (auto c : cases) {
        Store().SetInt("Flag", c.stored);
        // The default is the opposite of the expected answer, so falling back to it would fail.
        EXPECT_EQ(TypedPrefs::Get<bool>("Flag", !c.expected), c.expected) << c.stored;
        EXPECT_EQ(Game::PrefManager::GetBool("Flag", false), c.stored == 1) << c.stored;
    }
}

// False has to be stored as a value. If writing it merely removed the key, the next read would
// return the caller's true.
TEST_F(StateTest, TypedBoolWrittenFalseReadsFalseDespiteATrueDefault) {
    TypedPrefs::Set<bool>("Flag", false);
    EXPECT_TRUE(Store().HasKey("Flag"));
    EXPECT_FALSE(TypedPrefs::Get<bool>("Flag", true));
}

// Unsupported types are ignored silently on the direct path: the read gives its default although
// the text would parse as a number, and the write creates no key.
TEST_F(StateTest, BuildInValueOfAnotherTypeNeitherReadsNorWrites) {
    Store().SetString("d", "0.5");
    EXPECT_EQ(TypedPrefs::GetBuildInValue<double>("d", 7.0), 7.0);
    TypedPrefs::SetBuildInValue<double>("e", 1.0);
    EXPECT_FALSE(Store().HasKey("e"));
    EXPECT_EQ(Store().GetString("d"), "0.5");
}

// A value of the wrong kind gives the default without an error, unlike text of the right kind that
// cannot be decoded, which throws.
TEST_F(StateTest, TypedStoreReadsAKeyOfAnotherKindAsTheDefault) {
    Store().SetInt("v", 3);
    EXPECT_EQ(TypedPrefs::Get<Vector2>("v", {7, 8}), (Vector2{7, 8}));
}

TEST_F(StateTest, StoredTextThatDoesNotParseIsRaisedAndLeftUntouched) {
    // The cases are empty text, JSON cut short, an object without y, an array, a bare string, and
    // a member of the wrong type. Well-formed JSON of the wrong shape must throw just as broken
    // JSON does.
    const char* texts[] = {"", "{\"x\":1", "{\"x\":1}", "[1,2]", "\"text\"", "{\"x\":\"a\",\"y\":2}"};
    for (const char* text : texts) {
        Store().SetString("v", text);
        EXPECT_THROW(TypedPrefs::Get<Vector2>("v", {}), platform::FormatError) << text;
        // The fallback "<gone>" would show up if the failed read had removed the key; the stored
        // text must survive unchanged.
        EXPECT_EQ(Store().GetString("v", "<gone>"), text);
    }
}

TEST_F(StateTest, AValueWithANumberThatIsNotFiniteIsNotStoredAndTheEarlierOneReadsBack) {
    // Such a number would be written as null, which no later read takes back.
    const float inf = std::numeric_limits<float>::max() * 2.0f;
    // One row per type that can hold such a number. The string in named is how the warning spells
    // the rejected number.
    struct Case {
        const char* key;
        std::function<void()> writeGood, writeBad;
        std::function<bool()> readsGood;
        const char* named;
    };
    // In the vector rows one member is bad and the others are fine. The whole value must be
    // refused: after {inf, 2} the key still reads {1, 2}, with no member replaced.
    const Case cases[] = {
        {"f", [] { TypedPrefs::Set<float>("f", 0.25f); }, [&] { TypedPrefs::Set<float>("f", inf); },
         [] { return TypedPrefs::Get<float>("f", 0) == 0.25f; }, "inf"},
        {"d", [] { TypedPrefs::Set<double>("d", 0.1); }, [] { TypedPrefs::Set<double>("d", -std::numeric_limits<double>::infinity()); },
         [] { return TypedPrefs::Get<double>("d", 0) == 0.1; }, "-inf"},
        {"v2", [] { TypedPrefs::Set("v2", Vector2{1, 2}); }, [&] { TypedPrefs::Set("v2", Vector2{inf, 2}); },
         [] { return TypedPrefs::Get<Vector2>("v2", {}) == Vector2{1, 2}; }, "inf"},
        {"v3", [] { TypedPrefs::Set("v3", Vector3{1, 2, 3}); },
         [] { TypedPrefs::Set("v3", Vector3{1, std::numeric_limits<float>::quiet_NaN(), 3}); },
         [] { return TypedPrefs::Get<Vector3>("v3", {}) == Vector3{1, 2, 3}; }, "nan"},
    };
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));
    for (const auto& c : cases) {
        c.writeGood();
        // The capture starts after the good write and ends with each pass, so the single warning
        // counted below belongs to this row's bad write.
        platform::LogCapture log;
        c.writeBad();
        EXPECT_TRUE(c.readsGood()) << c.key;
        const auto warnings = log.Texts(platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.key;
        EXPECT_EQ(warnings[0], std::string("preference \"") + c.key + "\" not set: " + c.named +
                                   " is not a number the save file can hold; it keeps its stored value");
    }
    // Capturing starts before the file is opened again, so a complaint while loading would be
    // caught too. An empty log and the good values together show that the refused writes did not
    // spoil the file.
    platform::LogCapture log;
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));
    EXPECT_TRUE(log.Lines().empty());
    for (const auto& c : cases) EXPECT_TRUE(c.readsGood()) << c.key << " after a restart";
}

TEST_F(StateTest, DeleteRemovesOnlyItsKey) {
    TypedPrefs::Set<int>("a", 1);
    TypedPrefs::Set<Vector2>("b", {1, 2});
    TypedPrefs::Delete("b");
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_TRUE(Store().HasKey("a"));
}

// ---- A save file written by an earlier run ---------------------------------

TEST_F(StateTest, ReadsASaveFileInTheKeptFormat) {
    TempDir dir;
    auto file = dir.Path() / "prefs.json";
    // The sample is copied first, so that the store works on a temporary file and the one in the
    // source tree stays as it is.
    std::filesystem::copy_file(sumweave::test::SourceDir() / "tests/state/data/EarlierRun.prefs.json", file);
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));

    // The defaults passed here differ from the expected values, so a key that is missing or has
    // changed kind fails instead of passing by chance.
    EXPECT_EQ(Game::PrefManager::GetInt("CompletedLevel", 0), 12);
    EXPECT_EQ(Game::PrefManager::GetInt("Hints", 5), 2);
    EXPECT_FALSE(Game::PrefManager::GetBool("IsFirstTime", true));
    EXPECT_EQ(Tovak::Ads::PrefManager::GetInt("AdsPassLeftCount", -1), 1);
    EXPECT_EQ(Game::PrefManager::GetString("Serializable_Board", ""), "{\"cells\":[1,2]}");
    EXPECT_EQ(TypedPrefs::Get<Vector2>("offset", {}), (Vector2{1.5f, -2}));
    EXPECT_FLOAT_EQ(TypedPrefs::Get<float>("volume", 1), 0.25f);
}

} // namespace
