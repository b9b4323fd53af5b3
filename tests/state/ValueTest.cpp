/*
 * Exercises single stored values and the binder that tells listeners about changes. A value starts
 * from its initial setting, reads the preference store under its id, caches what it read and
 * writes on Set; disabling and enabling it again stands for a fresh load. Temporary values bypass
 * the store. The tests reach values through typed objects, type-erased calls and JSON assets, and
 * the binder tests at the end need no store or fixture.
 */
#include <gtest/gtest.h>

#include <regex>

#include "StateFixture.h"
#include "platform/Log.h"
#include "state/ValueTypes.h"

namespace {

using namespace Tovak::ObjectEssentials::Scriptable;
using platform::LogCapture;
using platform::LogLevel;
using sumweave::test::StateTest;
using sumweave::test::TempDir;

// The temporary flag is set before OnEnable, so the value is already marked when its load step
// runs.
std::shared_ptr<BoolValue> MakeSwitch(bool initial, bool temp = false) {
    auto value = std::make_shared<BoolValue>(initial);
    value->SetName("Switch");
    value->SetIsTemp(temp);
    value->OnEnable();
    return value;
}

TEST_F(StateTest, ANewValueObjectGetsAGuidId) {
    BoolValue a, b;
    std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a.Id(), guid)) << a.Id();
    EXPECT_NE(a.Id(), b.Id());
}

TEST_F(StateTest, StoredSwitchKeepsItsValueAcrossARestart) {
    TempDir dir;
    auto file = dir.Path() / "prefs.json";
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));
    auto sound = ValueAssets::Load("ValueGroups/SoundEffect");
    ASSERT_TRUE(sound);
    auto typed = std::dynamic_pointer_cast<BoolValue>(sound);
    ASSERT_TRUE(typed);
    EXPECT_TRUE(typed->Get());
    // Reading the initial value does not write it; the key appears only once Set is called.
    EXPECT_FALSE(Store().HasKey(typed->Id()));
    typed->Set(false);
    EXPECT_FALSE(typed->Get());

    // A new run: assets loaded afresh, the store opened from its file.
    ResetRun();
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(file));
    auto again = std::dynamic_pointer_cast<BoolValue>(ValueAssets::Load("ValueGroups/SoundEffect"));
    ASSERT_TRUE(again);
    // The first object is still held by typed, so its address cannot be reused and differing
    // pointers prove a new load.
    EXPECT_NE(again.get(), typed.get());
    EXPECT_FALSE(again->Get());
    EXPECT_FALSE(static_cast<bool>(*again));
}

TEST_F(StateTest, EachValueClassRoundTripsThroughTheStoreAcrossALoad) {
    struct Case {
        std::string type;
        nlohmann::json initial;
        nlohmann::json changed;
    };
    // The changed values probe the limits of each type: 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, and -1e100 is far beyond the range of a float. The fractions are exact
    // in binary, so they should survive without rounding.
    std::vector<Case> cases{
        {"BoolValue", true, false},
        {"DoubleValue", 0.25, -1e100},
        {"FloatValue", 1.5, -0.125},
        {"IntValue", 3, -2147483647},
        {"LongValue", 1, 9007199254740993LL},
        {"StringValue", "a", "line\nbreak"},
        {"Vector2Value", {{"x", 1.0}, {"y", 2.0}}, {{"x", -0.5}, {"y", 4.0}}},
        {"Vector2IntValue", {{"x", 1}, {"y", 2}}, {{"x", -7}, {"y", 8}}},
        {"Vector3Value", {{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}, {{"x", 0.5}, {"y", 0.0}, {"z", -3.0}}},
        {"Vector3IntValue", {{"x", 1}, {"y", 2}, {"z", 3}}, {{"x", 9}, {"y", -9}, {"z", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The explicit id matters: a second object built from the same asset must look under the
        // same preference key.
        auto asset = nlohmann::json{{"type", c.type}, {"id", "id-" + c.type}, {"_initialValue", c.initial}};
        auto value = ValueAssets::FromJson(asset, "ValueGroups/" + c.type);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->TypeName(), c.type);
        value->OnEnable();
        EXPECT_EQ(ValueAssets::ToJson(*value)["_initialValue"], c.initial);

        // Set through the type-erased door with the asset's own JSON conversion of the new value.
        auto scratch = ValueAssets::FromJson({{"type", c.type}, {"_initialValue", c.changed}}, "scratch");
        value->SetValue(scratch->GetValue());
        value->OnDisable();
        value->OnEnable();
        // This object starts from the old initial value, so matching the scratch text shows that
        // it read the changed value from the store.
        auto reread = ValueAssets::FromJson(asset, "ValueGroups/" + c.type);
        reread->OnEnable();
        EXPECT_EQ(reread->ValueText(), scratch->ValueText());
    }
}

TEST_F(StateTest, SetValueOfTheWrongTypeIsAnArgumentError) {
    auto value = MakeSwitch(true);
    // The std::any holds an int, and it is refused rather than converted to bool; the old value
    // stays.
    EXPECT_THROW(value->SetValue(std::any(3)), platform::ArgumentError);
    EXPECT_TRUE(value->Get());
}

TEST_F(StateTest, AValueReadsTheStoreOncePerLoad) {
    auto value = MakeSwitch(true);
    EXPECT_TRUE(value->Get());
    // A switch is stored as an integer, so 0 reads as false. The cached true hides it until the
    // value is disabled and enabled again.
    Store().SetInt(value->Id(), 0);  // Changed behind the object's back.
    EXPECT_TRUE(value->Get());
    EXPECT_TRUE(value->Cached());
    value->OnDisable();
    value->OnEnable();
    EXPECT_FALSE(value->Get());
}

TEST_F(StateTest, TemporaryValueNeverTouchesTheStore) {
    LogCapture log;
    auto value = MakeSwitch(true, /*temp=*/true);
    value->Set(false);
    EXPECT_FALSE(value->Get());
    EXPECT_TRUE(Store().All().empty());
    value->OnDisable();
    value->OnEnable();
    EXPECT_FALSE(value->Get()) << "a load does not reset a temporary value";
    // Clearing a temporary value just logs a line and leaves false in place. ResetOnBuild is what
    // brings back the initial true.
    value->ClearValue();
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"The Value is Temp"});
    EXPECT_FALSE(value->Get());
    value->ResetOnBuild();
    EXPECT_TRUE(value->Get());
}

TEST_F(StateTest, ClearValueDeletesTheKeyAndTheNextLoadReadsTheInitialValue) {
    LogCapture log;
    auto value = MakeSwitch(true);
    value->Set(false);
    ASSERT_TRUE(Store().HasKey(value->Id()));
    value->ClearValueContext();
    EXPECT_FALSE(Store().HasKey(value->Id()));
    EXPECT_TRUE(log.Contains("Switch Cleared!"));
    // The initial value is back at once, before any reload; the disable and enable below check
    // that it also holds after one.
    EXPECT_TRUE(value->Get());
    value->OnDisable();
    value->OnEnable();
    EXPECT_TRUE(value->Get());
}

TEST_F(StateTest, ChangeNoticesGoToTheErasedBinderThenSubscribersThenTheTypedBinder) {
    auto value = MakeSwitch(true);
    std::vector<std::string> calls;
    // Only the address of this variable is used, as the identity of the listener. The same address
    // can serve both binders because each keeps its own list.
    int binding = 0;
    value->GetBinder().Bind([&](const bool& v) { calls.push_back(std::string("typed:") + (v ? "1" : "0")); }, &binding);
    value->Changed.Subscribe([&](Value<>& v) { calls.push_back("changed:" + v.ValueText()); });
    value->BaseBinder().Bind([&](const std::any& v) { calls.push_back(std::string("base:") + (std::any_cast<bool>(v) ? "1" : "0")); },
                             &binding);
    value->Set(false);
    // The listeners were attached in the opposite order, typed first and erased last, so this
    // sequence comes from Set and not from the order of binding.
    EXPECT_EQ(calls, (std::vector<std::string>{"base:0", "changed:false", "typed:0"}));
}

TEST_F(StateTest, UnreadableStoredTextIsRaisedOnEveryReadAndKept) {
    Vector2Value value(platform::Vector2{1, 1});
    value.OnEnable();
    // The bad text is stored after OnEnable and still makes Get throw, so reading waits for the
    // first Get. A failed read is not cached: the second call throws again, and the text stays
    // until Set replaces it.
    Store().SetString(value.Id(), "not json");
    EXPECT_THROW(value.Get(), platform::FormatError);
    EXPECT_THROW(value.Get(), platform::FormatError);
    EXPECT_EQ(Store().GetString(value.Id()), "not json");
    value.Set({2, 3});
    EXPECT_EQ(value.Get(), (platform::Vector2{2, 3}));
}

TEST_F(StateTest, PrintValueLogsTheCurrentValue) {
    LogCapture log;
    IntValue value(4);
    value.SetIsTemp(true);
    value.PrintValue();
    StringValue text(std::string("hello"));
    text.SetIsTemp(true);
    text.PrintValue();
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"4", "hello"}));
}

// ---- Binder -----------------------------------------------------------------

TEST(BinderTest, BindingTheSameObjectTwiceFailsAndLeavesTheListAlone) {
    Binder<int> binder;
    int a = 0, b = 0;
    binder.Bind([](const int&) {}, &a);
    EXPECT_THROW(binder.Bind([](const int&) {}, &a), platform::InvalidOperationError);
    binder.Bind([](const int&) {}, &b);
    // The refused second bind of a adds nothing, so the count is one entry for a and one for b.
    EXPECT_EQ(binder.Count(), 2u);
}

TEST(BinderTest, RaisesInBindOrderAndSkipsEntriesUnboundMeanwhile) {
    Binder<int> binder;
    std::vector<int> seen;
    int first = 0, second = 0, third = 0;
    // The first handler removes the second while the raise is running. Raised(1) therefore records
    // 1 and 3 without the 2, and Raised(2), with the first handler gone too, adds just 2 * 3 = 6.
    binder.Bind([&](const int& v) { seen.push_back(v * 1); binder.UnBind(&second); }, &first);
    binder.Bind([&](const int& v) { seen.push_back(v * 2); }, &second);
    binder.Bind([&](const int& v) { seen.push_back(v * 3); }, &third);
    // An empty handler can be bound, and the raise must pass over it instead of calling it.
    binder.Bind(nullptr, &seen);
    binder.Raised(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    binder.UnBind(&first);
    binder.Raised(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 6}));
}

} // namespace
