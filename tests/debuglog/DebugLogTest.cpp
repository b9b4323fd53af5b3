/*
 * Checks how debug messages are put into text, filtered by tag and sent to the log or to a toast,
 * and how settings choose the debuggers of a platform. The toast handler, the platform, the data
 * folder and the debugger held by UDebug are shared by the whole process, so the fixture sets them
 * up before each test and puts them back after it. UDebug builds its debugger on first use and
 * then keeps it, so a test must choose platform and folder before its first message or call Reset
 * in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "debuglog/AndroidDebugger.h"
#include "debuglog/CombinedDebugger.h"
#include "debuglog/EditorDebugger.h"
#include "debuglog/ToastMessage.h"
#include "debuglog/UDebug.h"
#include "debuglog/UDebugSettings.h"
#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Notification.h"

namespace {

using namespace Tovak::DDebug;
using platform::LogCapture;
using platform::LogLevel;
using platform::RuntimePlatform;

std::vector<TagAndActive> Tagged(std::initializer_list<const char*> tags) {
    std::vector<TagAndActive> list;
    for (const char* tag : tags) list.push_back({tag, true});
    return list;
}

// Collects toasts instead of showing them; restores the platform defaults after.
class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        platform::Notification::SetHandler([this](const std::string& text) { toasts.push_back(text); });
        // Built from the source folder, so the settings are found whatever directory the tests run
        // from.
        platform::Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
        // Drops a debugger left from earlier use, so that the next message loads the settings
        // again from the folder set above.
        UDebug::Reset();
    }
    void TearDown() override {
        platform::Notification::SetHandler(nullptr);
        platform::App::SetPlatform(RuntimePlatform::Desktop);
        platform::Assets::SetDataDir("data");
        UDebug::Reset();
    }
    std::vector<std::string> toasts;
    LogCapture log;
};

// ---- Text -----------------------------------------------------------------------

TEST_F(DebugLogTest, BuildStringFormatsMessageContextAndTags) {
    platform::Engine engine;
    auto* board = platform::GameObject::Create("Board");
    struct Case {
        const char* message;
        bool withContext;
        Tags tags;
        const char* expected;
    } cases[] = {
        {"Loaded", false, {}, "Loaded :[]"},
        {"Loaded", false, {"Ads"}, "Loaded :[Ads]"},
        {"Loaded", true, {"Ads"}, "Loaded - Board:[Ads]"},
        {"Loaded", true, {"Ads", "Reward", "Load"}, "Loaded - Board:[Ads,Reward,Load]"},
        {"", true, {}, " - Board:[]"},
    };
    EditorDebugger debugger;
    for (const auto& c : cases) {
        DebugContext context = c.withContext ? DebugContext(board) : DebugContext();
        EXPECT_EQ(debugger.BuildString(c.message, context, c.tags), c.expected) << c.expected;
    }
}

TEST_F(DebugLogTest, ADestroyedContextIsWrittenAsNoContext) {
    platform::Engine engine;
    auto* holder = platform::GameObject::Create("Holder");
    DebugContext context(holder);
    // DestroyImmediate takes effect at once, with no frame needed, so the context already points
    // at a dead object when the text is built.
    platform::DestroyImmediate(holder);
    EXPECT_EQ(EditorDebugger().BuildString("Gone", context, {"T"}), "Gone :[T]");
}

TEST_F(DebugLogTest, AComponentContextIsNamedAfterItsObject) {
    platform::Engine engine;
    auto* object = platform::GameObject::Create("Pool");
    auto* toast = object->AddComponent<ToastMessage>();
    EXPECT_EQ(EditorDebugger().BuildString("m", DebugContext(toast), {}), "m - Pool:[]");
}

TEST_F(DebugLogTest, TagsAreShownOnlyWhenTheSettingsSaySo) {
    platform::Engine engine;
    auto* board = platform::GameObject::Create("Board");
    // The third argument decides whether tags are written. Switched off, the brackets stay but are
    // empty, even though the message has a tag.
    EditorDebugger hidden(DebuggerSettings({}, {}, false));
    EditorDebugger shown(DebuggerSettings({}, {}, true));
    hidden.Debug("Shown", nullptr, {"Ads"});
    shown.Debug("Shown", DebugContext(board), {"Ads"});
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Shown :[]", "Shown - Board:[Ads]"}));
}

// ---- Filtering ----------------------------------------------------------------

TEST_F(DebugLogTest, IsTagsAllowedAppliesBlackThenWhiteList) {
    struct Case {
        std::vector<TagAndActive> white;
        std::vector<TagAndActive> black;
        Tags tags;
        bool allowed;
    } cases[] = {
        {{}, {}, {"Any"}, true},
        {{}, Tagged({"Noise"}), {"Any"}, true},
        {{}, Tagged({"Noise"}), {"Any", "Noise"}, false},
        {Tagged({"Ads"}), {}, {"Ads"}, true},
        {Tagged({"Ads"}), {}, {"Audio"}, false},
        {Tagged({"Ads", "Audio"}), {}, {"Board", "Audio"}, true},
        {Tagged({"Ads"}), Tagged({"Reward"}), {"Ads", "Reward"}, false},
        {{{"Ads", false}}, {}, {"Audio"}, true},
        {{}, {{"Noise", false}}, {"Noise"}, true},
        {Tagged({"Ads"}), {}, {}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(DebuggerSettings(c.white, c.black, true).IsTagsAllowed(c.tags), c.allowed) << "case " << i;
    }
}

TEST_F(DebugLogTest, FilteredMessagesAreDroppedAndUntaggedOnesAlwaysPass) {
    EditorDebugger debugger(DebuggerSettings(Tagged({"Ads"}), Tagged({"Noise"}), true));
    debugger.Debug("kept", nullptr, {"Ads"});
    debugger.Debug("not white-listed", nullptr, {"Audio"});
    debugger.Debug("black-listed", nullptr, {"Ads", "Noise"});
    // With a white list in place IsTagsAllowed rejects an empty tag list, as the last case of the
    // table above shows. Untagged messages therefore have to get through Debug without depending
    // on that answer.
    debugger.Debug("untagged", nullptr, {});
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"kept :[Ads]", "untagged :[]"}));
}

// ---- Destinations ---------------------------------------------------------------

TEST_F(DebugLogTest, AndroidDebuggerShowsAToastThroughTheSingleToastComponent) {
    platform::Engine engine;
    AndroidDebugger debugger(DebuggerSettings({}, {}, true));
    debugger.Debug("Ad loaded", nullptr, {"Ads"});
    debugger.Debug("Ad shown", nullptr, {});
    EXPECT_EQ(toasts, (std::vector<std::string>{"Ad loaded :[Ads]", "Ad shown :[]"}));
    // The test has not added a toast component itself up to here, so this one was made on demand.
    ASSERT_TRUE(ToastMessage::Instance());
    EXPECT_TRUE(ToastMessage::Instance()->GetGameObject()->SurvivesSceneLoad());
    auto* second = platform::GameObject::Create("Second")->AddComponent<ToastMessage>();
    EXPECT_FALSE(second->IsAlive()) << "a second toast component removes itself";
    // With a handler set the text goes to the toast alone and is not written to the log as well.
    EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

TEST_F(DebugLogTest, WithoutAPhoneHandlerAToastGoesToTheLog) {
    platform::Notification::SetHandler(nullptr);
    AndroidDebugger().Debug("Hello", nullptr, {});
    EXPECT_TRUE(log.Contains("Hello :[]"));
}

TEST_F(DebugLogTest, CombinedDebuggerPassesEveryMessageToEachInOrder) {
    auto editor = std::make_shared<EditorDebugger>(DebuggerSettings({}, {}, true));
    // Each debugger applies its own settings. The phone's white list stops "b", which the editor
    // still writes, and its hidden tags turn "a" into "a :[]".
    auto phone = std::make_shared<AndroidDebugger>(DebuggerSettings(Tagged({"Ads"}), {}, false));
    CombinedDebugger combined({editor, phone});
    combined.Debug("a", nullptr, {"Ads"});
    combined.Debug("b", nullptr, {"Audio"});
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"a :[Ads]", "b :[Audio]"}));
    EXPECT_EQ(toasts, std::vector<std::string>{"a :[]"});
}

// ---- Settings per platform --------------------------------------------------------

TEST_F(DebugLogTest, GetDebuggerTakesTheActiveDebuggersOfTheFirstMatchingEntry) {
    auto first = std::make_shared<EditorDebugger>();
    auto off = std::make_shared<EditorDebugger>();
    auto second = std::make_shared<AndroidDebugger>();
    auto later = std::make_shared<EditorDebugger>();
    UDebugSettings settings({
        {RuntimePlatform::Android, {{first, true}, {off, false}, {second, true}}},
        {RuntimePlatform::Android, {{later, true}}},
    });
    auto android = settings.GetDebugger(RuntimePlatform::Android);
    ASSERT_EQ(android->size(), 2u);
    // Compared by address, because several of the debuggers have the same class and could not be
    // told apart otherwise.
    EXPECT_EQ(android->Debuggers()[0].get(), first.get());
    EXPECT_EQ(android->Debuggers()[1].get(), second.get());
    EXPECT_EQ(settings.GetDebugger(RuntimePlatform::Desktop)->size(), 0u);
}

TEST_F(DebugLogTest, ShippedSettingsWriteToTheLogOnDesktopAndAsAToastOnThePhone) {
    platform::App::SetPlatform(RuntimePlatform::Desktop);
    UDebug::Debug("Interstitial loaded", {"Ads"});
    // Without this the desktop debugger built by the first message would also take the second, and
    // no toast would appear.
    UDebug::Reset();
    platform::App::SetPlatform(RuntimePlatform::Android);
    UDebug::Debug("Rewarded loaded", {"Ads"});
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Interstitial loaded :[Ads]"});
    EXPECT_EQ(toasts, std::vector<std::string>{"Rewarded loaded :[]"});
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(DebugLogTest, APlatformWithoutAnEntryWritesNothing) {
    platform::App::SetPlatform(RuntimePlatform::Web);
    // Having no entry is a valid setup, so not even an error is logged; the check on all log lines
    // covers that.
    UDebug::Debug("lost", {});
    UDebug::Debug("lost too", {"Ads"});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DebugLogTest, TheDebuggerIsBuiltOncePerRun) {
    platform::Engine engine;
    platform::App::SetPlatform(RuntimePlatform::Desktop);
    auto* desktop = UDebug::CurrentDebugger();
    platform::App::SetPlatform(RuntimePlatform::Android);
    // The platform is read when the debugger is built, so changing it later in the same run has no
    // effect.
    EXPECT_EQ(UDebug::CurrentDebugger(), desktop);
    UDebug::Debug("still desktop", {});
    EXPECT_TRUE(toasts.empty());
    {
        // A new Engine begins a new run, even while the outer one still exists, and the next
        // message builds the debugger again, now for Android.
        platform::Engine nextRun;
        UDebug::Debug("phone now", {});
        EXPECT_EQ(toasts, std::vector<std::string>{"phone now :[]"});
    }
}

TEST_F(DebugLogTest, MissingSettingsAssetDropsMessagesAfterOneError) {
    // Must come before the first message, while no debugger has been built yet.
    platform::Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/no-such-folder");
    UDebug::Debug("a", {});
    UDebug::Debug("b", {});
    EXPECT_EQ(UDebug::CurrentDebugger(), nullptr);
    // The failed load is remembered: neither the second message nor the call to CurrentDebugger
    // tries again and adds another error.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

TEST_F(DebugLogTest, BadSettingsEntriesAreReportedWithTheirPathAndLeftOut) {
    // Every entry is broken in its own way except the last desktop one: unknown platform, no
    // platform, no debugger, null debugger, unknown class, and a white list that is not a list.
    // The last gives only _debugTags, which shows that the lists may be left out.
    auto json = nlohmann::json::parse(R"({"_debuggers": [
        {"platform": "Moon", "debuggers": []},
        {"debuggers": []},
        {"platform": "Desktop", "debuggers": [
            {"active": true},
            {"active": true, "debugger": null},
            {"active": true, "debugger": {"type": "PrinterDebugger"}},
            {"active": true, "debugger": {"type": "EditorDebugger", "settings": {"_whiteList": 3}}},
            {"active": true, "debugger": {"type": "EditorDebugger", "settings": {"_debugTags": true}}}
        ]}
    ]})");
    auto settings = UDebugSettings::FromJson(json, "UDebugSettings");
    ASSERT_TRUE(settings);
    // The closing bracket makes each match exact. For the bad white list the path stops at the
    // debugger's entry, because the whole debugger is dropped and not just its list.
    for (const char* path : {"/_debuggers/0/platform", "/_debuggers/1", "/_debuggers/2/debuggers/0",
                             "/_debuggers/2/debuggers/1", "/_debuggers/2/debuggers/2", "/_debuggers/2/debuggers/3"})
        EXPECT_TRUE(log.Contains("UDebugSettings.json (" + std::string(path) + ")")) << path;
    EXPECT_TRUE(log.Contains("unknown debugger class \"PrinterDebugger\""));
    log.Clear();
    auto desktop = settings->GetDebugger(RuntimePlatform::Desktop);
    ASSERT_EQ(desktop->size(), 1u);
    desktop->Debug("works", nullptr, {"T"});
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"works :[T]"});
}

TEST_F(DebugLogTest, SettingsWithoutTheDebuggerListAreRejected) {
    // The three texts are not an object, an object without the list, and a list of the wrong type.
    // Each yields no settings and exactly one error.
    for (const char* text : {"[]", "{}", R"({"_debuggers": 1})"})
        EXPECT_FALSE(UDebugSettings::FromJson(nlohmann::json::parse(text), "UDebugSettings")) << text;
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
}

} // namespace
