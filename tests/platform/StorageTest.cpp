#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class TempDir : public ::testing::Test {
protected:
    TempDir() {
        dir = fs::temp_directory_path() / ("sumweave-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() override {
        fs::remove_all(dir);
        Assets::ClearCache();
    }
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
        FilePreferenceStore store(dir / "prefs.json");
        store.SetInt("Hints", 3);
        store.SetFloat("Volume", 0.25f);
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
    store.SetInt("Hints", 2);
    EXPECT_EQ(store.GetString("Hints", "none"), "none");
}

TEST_F(PreferenceFileTest, EachSetIsOnDiskBeforeItReturnsAndLeavesNoTemporary) {
    FilePreferenceStore store(dir / "prefs.json");
    store.SetInt("CompletedLevel", 12);
    std::ifstream in(dir / "prefs.json");
    auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["CompletedLevel"]["int"], 12);
    int files = 0;
    for (auto& entry : fs::directory_iterator(dir)) (void)entry, ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(PreferenceFileTest, ACorruptFileIsMovedAsideAndPlayStartsFromDefaults) {
    Write(dir / "prefs.json", "{\"Hints\": {\"int\": 3");
    FilePreferenceStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("Hints", 5), 5);
    ASSERT_FALSE(store.MovedAside().empty());
    EXPECT_TRUE(fs::exists(store.MovedAside()));
    EXPECT_FALSE(log.Texts(LogLevel::Warning).empty());
    store.SetInt("Hints", 1);
    FilePreferenceStore again(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("Hints"), 1);
}

struct Record {
    int level = 0;
    std::string name;
};
void from_json(const nlohmann::json& j, Record& r) {
    j.at("level").get_to(r.level);
    j.at("name").get_to(r.name);
}

struct BadAssetCase {
    const char* label;
    const char* text; // null: no file
    const char* expectInMessage;
};

class BadAssetTest : public TempDir, public ::testing::WithParamInterface<BadAssetCase> {};

TEST_P(BadAssetTest, GivesOneErrorLineNamingTheFileAndNoAsset) {
    const auto& c = GetParam();
    Assets::SetDataDir(dir);
    if (c.text) Write(dir / "Thing.json", c.text);
    EXPECT_EQ(Assets::Load<Record>("Thing"), nullptr);
    // Asked for again (as settings read on every use are): still no asset, no second line.
    EXPECT_EQ(Assets::Load<Record>("Thing"), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Thing.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expectInMessage), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, BadAssetTest, ::testing::Values(
    BadAssetCase{"missing", nullptr, "Thing"},
    BadAssetCase{"malformed", "{\"level\": 1,", "parse"},
    BadAssetCase{"wrong_type", "{\"level\": \"one\", \"name\": \"x\"}", "/level"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TempDir, AGoodAssetLoadsOnceAndIsCached) {
    Assets::SetDataDir(dir);
    Write(dir / "Sub" / "Thing.json", R"({"level": 4, "name": "four"})");
    auto first = Assets::Load<Record>("Sub/Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 4);
    fs::remove(dir / "Sub" / "Thing.json");
    EXPECT_EQ(Assets::Load<Record>("Sub/Thing"), first);
}

} // namespace
