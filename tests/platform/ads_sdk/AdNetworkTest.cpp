/*
 * Drives the simulated ad network through loading, showing and consent, checking that every answer
 * arrives on the frame loop and not inside the call that asked for it. The fixture sets short
 * durations, and the tests step the engine just short of or just past them. Loaded ads are shown
 * as overlays, which the tests close by tapping named buttons through the real pointer input.
 * Consent answers are kept in the preference store and so outlast the engine. Initialization has
 * to finish before a load can succeed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/Consent.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"
#include "platform/ui/Canvas.h"
#include "support/EngineTest.h"

namespace {

using namespace platform;
using namespace platform::ads;

class AdNetworkTest : public testing_support::EngineTest {
protected:
    AdNetworkTest() {
        AdNetworkSettings s;
        s.initializeSeconds = 0.5f;
        s.loadSeconds = 1;
        s.interstitialSeconds = 2;
        s.rewardedSeconds = 3;
        s.consentSeconds = 0.1f;
        AdNetwork::SetSettings(s);
    }
    AdNetworkSettings& Settings() { return AdNetwork::Settings(); }
    // Assumes 60 frames a second, so 0.9 s is 54 frames. Adding a half rounds to the nearest
    // frame, so a product that falls just under a whole number does not lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    void InitializeNetwork() {
        bool ready = false;
        AdNetwork::Initialize([&] { ready = true; });
        // Just past the 0.5 s the fixture sets. ASSERT_TRUE leaves only this helper, so a calling
        // test carries on after a failure here.
        Seconds(0.6f);
        ASSERT_TRUE(ready);
    }
    // Taps the active object of that name through the pointer.
    bool Tap(const std::string& name) {
        GameObject* go = automation::FindNamedObject(name);
        if (!go) return false;
        Vector2 p = automation::CanvasPixelOf(*go);
        // Press and release fall in separate frames so that the input code sees both states. The
        // point is worked out beforehand, because the object may be gone once the tap has taken
        // effect. A true result means that the object was found, not that it reacted.
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
        return true;
    }
    template <typename Ad>
    std::shared_ptr<Ad> LoadNow(const std::string& unit = "unit") {
        std::shared_ptr<Ad> loaded;
        Ad::Load(unit, AdRequest{}, [&](std::shared_ptr<Ad> ad, const AdError*) { loaded = ad; });
        // The callback writes to a local variable, so the frames have to pass the 1 s load time
        // before this returns. A failed load leaves the pointer null, which callers check.
        Seconds(1.1f);
        return loaded;
    }
};

// --- Loading

struct LoadCase {
    const char* name;
    bool initialize;
    const char* unit;
    float fillRate;
    bool filled;
    int errorCode;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the struct would be shown as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class AdLoadTest : public AdNetworkTest, public testing::WithParamInterface<LoadCase> {};

// Answers are checked at 0.9 s and 1.1 s around the 1 s load time. Requests that cannot succeed,
// such as an empty unit id, wait just as long as good ones.
TEST_P(AdLoadTest, DeliversExactlyOneOfAdOrErrorAfterTheLoadTime) {
    const LoadCase& c = GetParam();
    if (c.initialize) InitializeNetwork();
    Settings().fillRate = c.fillRate;
    Settings().failureMessage = "Nothing to show";
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        int calls = 0;
        bool gotAd = false;
        std::optional<AdError> error;
        // The two Load functions take callbacks with different ad types, so both reduce the ad to
        // a bool and share this recorder. The error is copied, because the pointer is not relied
        // on after the callback returns.
        auto record = [&](bool ad, const AdError* e) {
            ++calls;
            gotAd = ad;
            if (e) error = *e;
        };
        if (format == AdFormat::Interstitial)
            InterstitialAd::Load(c.unit, AdRequest{},
                                 [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) { record(ad != nullptr, e); });
        else
            RewardedAd::Load(c.unit, AdRequest{},
                             [&](std::shared_ptr<RewardedAd> ad, const AdError* e) { record(ad != nullptr, e); });
        EXPECT_EQ(calls, 0) << "a load never answers inside the call";
        Seconds(0.9f);
        EXPECT_EQ(calls, 0);
        Seconds(0.2f);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(gotAd, c.filled);
        EXPECT_EQ(error.has_value(), !c.filled);
        if (error) {
            EXPECT_EQ(error->code, c.errorCode);
            if (c.errorCode == AD_ERROR_NO_FILL) {
                EXPECT_EQ(error->message, "Nothing to show");
            }
        }
        // Still 1 in the second round, so requests are counted per format; refused ones count too.
        EXPECT_EQ(AdNetwork::LoadRequests(format), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdLoadTest,
                         testing::Values(LoadCase{"Filled", true, "unit", 1, true, 0},
                                         LoadCase{"NoFill", true, "unit", 0, false, AD_ERROR_NO_FILL},
                                         LoadCase{"NotInitialised", false, "unit", 1, false, AD_ERROR_NOT_READY},
                                         LoadCase{"EmptyUnitId", true, "", 1, false, AD_ERROR_INVALID_REQUEST}),
                         [](const auto& info) { return std::string(info.param.name); });

// At a rate of 0.5 about 20 of the 40 loads should fill. The limits lie far below that, so the
// test checks for a mixture without depending on particular random draws.
TEST_F(AdNetworkTest, PartialFillRateFillsSomeLoadsAndRefusesOthers) {
    InitializeNetwork();
    Settings().fillRate = 0.5f;
    int filled = 0, failed = 0;
    for (int i = 0; i < 40; ++i)
        InterstitialAd::Load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, const AdError*) {
            ++(ad ? filled : failed);
        });
    Seconds(1.1f);
    EXPECT_EQ(filled + failed, 40);
    EXPECT_GT(filled, 5);
    EXPECT_GT(failed, 5);
}

// Two calls made before the network is ready are both answered when the 0.5 s are over. Once it is
// ready a call has no delay left to wait for, yet it still answers on the next frame, so callers
// see the same order in both cases.
TEST_F(AdNetworkTest, InitializeReportsOnceReadyAndLaterCallsOnTheNextFrame) {
    int first = 0, second = 0;
    AdNetwork::Initialize([&] { ++first; });
    AdNetwork::Initialize([&] { ++first; });
    Seconds(0.4f);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    Seconds(0.2f);
    EXPECT_EQ(first, 2);
    AdNetwork::Initialize([&] { ++second; });
    EXPECT_EQ(second, 0);
    Frames(1);
    EXPECT_EQ(second, 1);
}

// --- Showing

struct ShowEvents {
    int opened = 0, closed = 0, failed = 0, rewards = 0;
    std::string failure;
    // The handlers keep this pointer, so the object must not move or go away while the ad can
    // still raise events. Rewards are not counted here, since they arrive through the callback
    // given to Show.
    void Watch(FullScreenAd& ad) {
        ad.Opened.Subscribe([this] { ++opened; });
        ad.Closed.Subscribe([this] { ++closed; });
        ad.FailedToShow.Subscribe([this](const AdError& e) {
            ++failed;
            failure = e.message;
        });
    }
};

struct RewardCase {
    const char* name;
    float watchSeconds;  // before the player taps "Close"
    int rewards;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class RewardedShowTest : public AdNetworkTest, public testing::WithParamInterface<RewardCase> {};

// The rewarded countdown is 3 s: 3.2 s of watching passes it and earns one reward, while 1.5 s
// plus the two frames of the tap stays well short.
TEST_P(RewardedShowTest, RewardOnlyWhenTheCountdownEndsOnScreen) {
    InitializeNetwork();
    auto ad = LoadNow<RewardedAd>();
    ASSERT_TRUE(ad);
    ShowEvents events;
    events.Watch(*ad);
    ad->Show([&](const Reward& reward) {
        ++events.rewards;
        EXPECT_EQ(reward.amount, Settings().rewardAmount);
    });
    // The overlay exists as soon as Show returns, while the Opened event waits for the next frame.
    ASSERT_NE(AdNetwork::ShowingAd(), nullptr);
    EXPECT_EQ(events.opened, 0) << "opened is reported on the frame loop";
    Frames(1);
    EXPECT_EQ(events.opened, 1);
    Seconds(GetParam().watchSeconds);
    ASSERT_TRUE(Tap("Close"));
    Frames(1);
    EXPECT_EQ(events.rewards, GetParam().rewards);
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(events.failed, 0);
    EXPECT_EQ(AdNetwork::ShowingAd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedShowTest,
                         testing::Values(RewardCase{"WatchedToTheEnd", 3.2f, 1}, RewardCase{"ClosedEarly", 1.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene load is requested while the ad is up, so the overlay has to outlive the change of
// scene. After 3 s the 2 s countdown is over, yet the ad stays until it is closed by hand.
TEST_F(AdNetworkTest, InterstitialBlocksTheScreenUntilClosedAndSurvivesASceneLoad) {
    SceneManager::Register("Other", 3, [] { GameObject::Create("Scenery"); });
    InitializeNetwork();
    auto ad = LoadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    ShowEvents events;
    events.Watch(*ad);
    ad->Show();
    SceneManager::LoadScene("Other");
    Seconds(3);
    AdOverlay* overlay = AdNetwork::ShowingAd();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->CountdownEnded());
    EXPECT_EQ(events.closed, 0) << "an interstitial waits for the player";
    auto dump = automation::Dump::Build();
    EXPECT_EQ(dump["ad"]["showing"]["format"], "interstitial");
    GameObject* hit = Input::HitTest(*engine, {100, 100});
    ASSERT_NE(hit, nullptr);
    // A hit test at an arbitrary point finds the ad's canvas on top, so taps cannot reach the
    // scene underneath.
    EXPECT_EQ(Canvas::RootOf(hit)->GetGameObject()->Name(), "Advertisement");
    ASSERT_TRUE(Tap("Close"));
    Frames(1);
    EXPECT_EQ(events.closed, 1);
    EXPECT_TRUE(automation::Dump::Build()["ad"]["showing"].is_null());
}

TEST_F(AdNetworkTest, CloseWhenDoneClosesTheAdByItself) {
    Settings().closeWhenDone = true;
    InitializeNetwork();
    auto ad = LoadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    ShowEvents events;
    events.Watch(*ad);
    ad->Show();
    // Just past the 2 s interstitial countdown; with no tap, the close can come only from the
    // setting.
    Seconds(2.2f);
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(AdNetwork::ShowingAd(), nullptr);
}

struct ShowFailureCase {
    const char* name;
    bool failToShow;
    bool showTwice;
    bool anotherOnScreen;
};
void PrintTo(const ShowFailureCase& c, std::ostream* out) { *out << c.name; }

class ShowFailureTest : public AdNetworkTest, public testing::WithParamInterface<ShowFailureCase> {};

TEST_P(ShowFailureTest, FailureIsReportedInsteadOfOpening) {
    const ShowFailureCase& c = GetParam();
    InitializeNetwork();
    auto ad = LoadNow<RewardedAd>();
    auto other = LoadNow<InterstitialAd>();
    ASSERT_TRUE(ad && other);
    if (c.anotherOnScreen) other->Show();
    // Set after the loads and after the other ad is shown, so it can affect only the shows that
    // follow.
    Settings().failToShow = c.failToShow;
    if (c.showTwice) {
        // The first show is closed before the events are watched, so its own opening is not
        // counted. The ad is then used up and the second Show must fail.
        ad->Show({});
        Tap("Close");
    }
    ShowEvents events;
    events.Watch(*ad);
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    EXPECT_EQ(events.failed, 0) << "failures are reported on the frame loop";
    // Longer than the 3 s countdown, so an ad that had opened by mistake would have had time to
    // pay its reward.
    Seconds(4);
    EXPECT_EQ(events.failed, 1);
    EXPECT_FALSE(events.failure.empty());
    EXPECT_EQ(events.opened, 0);
    EXPECT_EQ(rewards, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowFailureTest,
                         testing::Values(ShowFailureCase{"SettingsSayShowsFail", true, false, false},
                                         ShowFailureCase{"AlreadyShown", false, true, false},
                                         ShowFailureCase{"AnotherAdOnScreen", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Consent

struct ConsentCase {
    const char* name;
    DebugGeography geography;
    bool consentRequired;
    int storedAnswer;  // -1 none
    ConsentStatus status;
    bool canRequestAds;
};
void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.name; }

class ConsentUpdateTest : public AdNetworkTest, public testing::WithParamInterface<ConsentCase> {};

// A debug region overrides consentRequired in both directions, and a stored answer gives Obtained
// even if it was a refusal. Status therefore tells whether the player has answered, and
// CanRequestAds what follows from it.
TEST_P(ConsentUpdateTest, StatusFollowsRegionAndStoredAnswer) {
    const ConsentCase& c = GetParam();
    Settings().consentRequired = c.consentRequired;
    // Stored before Update, which is what reads the answer. The value -1 leaves the key unset,
    // which differs from a stored 0, a refusal.
    if (c.storedAnswer >= 0) Prefs::Store().SetInt(ConsentInformation::ANSWER_KEY, c.storedAnswer);
    ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = c.geography;
    int calls = 0;
    ConsentInformation::Update(parameters, [&](const std::optional<FormError>& error) {
        ++calls;
        EXPECT_FALSE(error.has_value());
    });
    EXPECT_EQ(calls, 0);
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ConsentInformation::Status(), c.status);
    EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentUpdateTest,
    testing::Values(ConsentCase{"RequiredBySettings", DebugGeography::Disabled, true, -1, ConsentStatus::Required, false},
                    ConsentCase{"NotRequiredBySettings", DebugGeography::Disabled, false, -1, ConsentStatus::NotRequired, true},
                    ConsentCase{"DebugInsideRegion", DebugGeography::InsideConsentRegion, false, -1, ConsentStatus::Required, false},
                    ConsentCase{"DebugOutsideRegion", DebugGeography::OutsideConsentRegion, true, -1, ConsentStatus::NotRequired, true},
                    ConsentCase{"ConsentedBefore", DebugGeography::Disabled, true, 1, ConsentStatus::Obtained, true},
                    ConsentCase{"RefusedBefore", DebugGeography::Disabled, true, 0, ConsentStatus::Obtained, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* button;
    bool canRequestAds;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.button; }

class ConsentFormTest : public AdNetworkTest, public testing::WithParamInterface<AnswerCase> {};

// The first run shows the form and stores the answer; the second has only the save data to go by
// and must call back without a form. Both answers are tried, because a refusal must also be
// remembered and not asked about again.
TEST_P(ConsentFormTest, AnswerIsRememberedSoTheFormIsShownOnce) {
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            // A new run of the game on the same save data.
            engine.reset();
            // The old engine is destroyed first, so the two never exist side by side. The consent
            // delay is set again for the new run, because the waits below count on 0.1 s.
            engine = std::make_unique<Engine>();
            AdNetwork::Settings().consentSeconds = 0.1f;
        }
        ConsentInformation::Update({}, {});
        Seconds(0.2f);
        int answered = 0;
        ConsentForm::LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& error) {
            ++answered;
            EXPECT_FALSE(error.has_value());
        });
        Seconds(0.2f);
        if (run == 0) {
            ASSERT_NE(AdNetwork::ShowingConsentForm(), nullptr);
            EXPECT_EQ(answered, 0) << "the form waits for the player";
            ASSERT_TRUE(Tap(GetParam().button));
            Frames(1);
        } else {
            EXPECT_EQ(AdNetwork::ShowingConsentForm(), nullptr) << "asked only once";
        }
        // One callback in either run: in the first it comes after the tap, in the second without
        // any form.
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Obtained);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), GetParam().canRequestAds);
    }
}

// The name is built from the answer and not the button text, because "Do not consent" has spaces
// and GoogleTest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentFormTest,
                         testing::Values(AnswerCase{"Consent", true}, AnswerCase{"Do not consent", false}),
                         [](const auto& info) { return std::string(info.param.canRequestAds ? "Consent" : "Refuse"); });

TEST_F(AdNetworkTest, ConsentErrorsFromTheSettingsReachTheCallbacks) {
    Settings().consentInfoError = "offline";
    std::optional<FormError> infoError;
    ConsentInformation::Update({}, [&](const std::optional<FormError>& e) { infoError = e; });
    Seconds(0.2f);
    ASSERT_TRUE(infoError.has_value());
    EXPECT_EQ(infoError->message, "offline");

    // The info error has to be cleared first, so that the second Update succeeds and the next
    // failure comes from the form alone.
    Settings().consentInfoError.clear();
    Settings().consentFormError = "form broken";
    ConsentInformation::Update({}, {});
    Seconds(0.2f);
    std::optional<FormError> formError;
    ConsentForm::LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) { formError = e; });
    Frames(1);
    ASSERT_TRUE(formError.has_value());
    EXPECT_EQ(formError->message, "form broken");
    EXPECT_EQ(AdNetwork::ShowingConsentForm(), nullptr);
    // A form that fails leaves no answer behind, and a missing answer does not count as
    // permission.
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
}

TEST_F(AdNetworkTest, SettingsAssetIsReadAndAMissingOneGivesDefaults) {
    auto shipped = AdNetworkSettings::Load();
    // Only the range is checked, so the fill rate in the asset can be tuned without changing this
    // test.
    EXPECT_GE(shipped.fillRate, 0);
    EXPECT_LE(shipped.fillRate, 1);
    auto missing = AdNetworkSettings::Load("NoSuchNetworkSettings");
    EXPECT_EQ(missing.fillRate, AdNetworkSettings{}.fillRate);
    // Falling back to defaults must not hide the problem: the log has to name the asset that was
    // not found.
    EXPECT_TRUE(log.Contains("NoSuchNetworkSettings"));
}

} // namespace
