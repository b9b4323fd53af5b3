/*
 * Drives the AdMob provider against a simulated ad network and checks when it loads, shows,
 * replaces and retries ads. Constructing a provider starts the chain of consent, initialisation
 * and first loads, and the tests then advance engine time to reach the stage they need. Network
 * behaviour is set through the shared AdNetwork settings, which have to be changed before the step
 * they should affect. Results are read from load counts, availability, callbacks and the captured
 * log. The cases without consent go through a whole AdsManager instead of a bare provider.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/AdmobAdsProvider.h"
#include "platform/Errors.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/Consent.h"
#include "platform/automation/Targets.h"

namespace ads_test {
namespace {

using platform::ads::AdFormat;
using platform::ads::AdNetwork;
using Tovak::Ads::AdmobAdsProvider;
using Tovak::Ads::AdmobSetting;

class ProviderTest : public AdsTest {
protected:
    // No frame runs in here, so a provider fresh from this helper has nothing loaded yet.
    std::unique_ptr<AdmobAdsProvider> MakeProvider(bool debug = false) {
        AdmobSetting setting;
        setting.debug = debug;
        setting.interstitialId = "interstitial-unit";
        setting.admobRewardedId = "rewarded-unit";
        return std::make_unique<AdmobAdsProvider>(setting);
    }
    // Consent (0.1 s), initialisation (0.1 s) and the first loads (1 s).
    void UntilLoaded() { Seconds(1.4f); }
    int Loads(AdFormat format) { return AdNetwork::LoadRequests(format); }
    // Presses and releases the ad's close button through the input queue, as a player would. The
    // press gets a frame of its own before the release is queued. A failed assertion in here
    // returns from this helper only, so the calling test still runs on, already marked as failed.
    void TapClose() {
        auto* go = platform::automation::FindNamedObject("Close");
        ASSERT_NE(go, nullptr);
        auto p = platform::automation::CanvasPixelOf(*go);
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(2);
    }
};

TEST_F(ProviderTest, KeepsOneAdOfEachKindLoaded) {
    auto provider = MakeProvider();
    EXPECT_FALSE(provider->IsInterstitialAvailable());
    EXPECT_FALSE(provider->IsRewardedAvailable());
    UntilLoaded();
    EXPECT_TRUE(provider->IsInterstitialAvailable());
    EXPECT_TRUE(provider->IsRewardedAvailable());
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);

    provider->ShowInterstitial();
    Frames(1);
    EXPECT_TRUE(provider->IsInterstitialAvailable()) << "an ad on screen stays in place until closed";
    TapClose();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2) << "a new interstitial is asked for as soon as one closes";
    // The replacement was requested during the tap but takes about 1 s to load, so there is a gap
    // without an ad; the 1.1 s below covers it.
    EXPECT_FALSE(provider->IsInterstitialAvailable());
    Seconds(1.1f);
    EXPECT_TRUE(provider->IsInterstitialAvailable());
    // The two kinds are loaded independently: closing an interstitial must not request another
    // rewarded ad.
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
}

struct RetryCase {
    const char* name;
    bool debug;
};
// GoogleTest prints the parameter through this function, so a failure shows the case's name
// instead of raw bytes.
void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.name; }

class LoadRetryTest : public ProviderTest, public testing::WithParamInterface<RetryCase> {};

// Makes both first loads fail, then checks that the retry comes after 60 s and not earlier. Each
// log check compares with `debug`, so the quiet run proves that the lines are absent and the debug
// run that they are there.
TEST_P(LoadRetryTest, FailedLoadRetriesAMinuteLaterAndLogsOnlyWhenDebugging) {
    const bool debug = GetParam().debug;
    // Debugging treats the device as needing consent; an earlier answer keeps the form away.
    platform::Prefs::Store().SetInt(platform::ads::ConsentInformation::ANSWER_KEY, 1);
    AdNetwork::Settings().fillRate = 0;
    AdNetwork::Settings().failureMessage = "Nothing today";
    platform::SceneManager::Register("Next", 5, [] {});
    auto provider = MakeProvider(debug);
    UntilLoaded();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(log.Contains("Admob - Interstitial Load Fail : "), debug);
    EXPECT_EQ(log.Contains("Admob - Reward Ads Failed to Load:"), debug);
    EXPECT_EQ(log.Contains("Nothing today"), debug);
    // The retry waits through a scene change.
    platform::SceneManager::LoadScene("Next");
    // Changed after the failures and before the retry, so the second request can succeed.
    AdNetwork::Settings().fillRate = 1;
    // The loads failed about 1.2 s in: nothing more until 61.2 s.
    Seconds(58.5f);
    // About 59.9 s have passed (1.4 + 58.5), still short of 61.2 s. The next 2 s lead to about
    // 61.9 s, just past the retry, and 1.1 s more cover the load itself.
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    Seconds(2.0f);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2);
    Seconds(1.1f);
    EXPECT_TRUE(provider->IsInterstitialAvailable());
    EXPECT_TRUE(provider->IsRewardedAvailable());
    EXPECT_EQ(log.Contains("Admob - Interstitial Loaded."), debug);
    EXPECT_EQ(log.Contains("Admob - Reward Ads Loaded."), debug);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadRetryTest, testing::Values(RetryCase{"Debug", true}, RetryCase{"Quiet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProviderTest, RewardEarnedCompletesTrueOnceAndAFailureReachesOnlyItsOwnCallback) {
    auto provider = MakeProvider();
    UntilLoaded();
    std::vector<std::string> calls;
    provider->ShowRewarded([&](bool earned) { calls.push_back(std::string("first:") + (earned ? "true" : "false")); });
    // By 2.2 s the reward has been earned, with the ad still open. The test of an early close
    // below shows that 0.5 s is not enough.
    Seconds(2.2f);
    EXPECT_EQ(calls, std::vector<std::string>{"first:true"});
    TapClose();
    EXPECT_EQ(calls.size(), 1u) << "closing after the reward completes nothing more";
    Seconds(1.1f);
    ASSERT_TRUE(provider->IsRewardedAvailable());

    // The second show fails. Had the provider kept the first callback, the list would also hold a
    // "first:false".
    AdNetwork::Settings().failToShow = true;
    provider->ShowRewarded([&](bool earned) { calls.push_back(std::string("second:") + (earned ? "true" : "false")); });
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:true", "second:false"}));
    AdNetwork::Settings().failToShow = false;
    Seconds(1.1f);
    EXPECT_TRUE(provider->IsRewardedAvailable()) << "a failed ad is replaced";
}

// A rewarded ad closed before its reward leaves the callback uncalled, not even with false, so a
// caller can't count on an answer from the provider. The closed ad is still replaced, which makes
// the second load.
TEST_F(ProviderTest, ClosingARewardedAdEarlyCompletesNothing) {
    auto provider = MakeProvider();
    UntilLoaded();
    int calls = 0;
    provider->ShowRewarded([&](bool) { ++calls; });
    Seconds(0.5f);
    TapClose();
    // Runs well past the 2.2 s in which a reward is earned, so a reward still under way after the
    // close would be counted.
    Seconds(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2);
}

// The provider throws when asked to show an ad it doesn't have, so callers have to check
// availability first.
TEST_F(ProviderTest, ShowingWithNothingLoadedIsAnInvalidOperation) {
    auto provider = MakeProvider();
    EXPECT_THROW(provider->ShowInterstitial(), platform::InvalidOperationError);
    EXPECT_THROW(provider->ShowRewarded([](bool) {}), platform::InvalidOperationError);
}

struct NoAdsCase {
    const char* name;
    int storedAnswer;  // -1 none
    const char* consentInfoError;
    const char* consentFormError;
    const char* logged;  // an error line holding this, or "" for none
};
void PrintTo(const NoAdsCase& c, std::ostream* out) { *out << c.name; }

class NoAdsTest : public ProviderTest, public testing::WithParamInterface<NoAdsCase> {};

// Covers a stored refusal and a failure at either consent step. The manager must stay without ads,
// answer a rewarded request with false and leave the ad network uninitialised.
TEST_P(NoAdsTest, WithoutConsentNoAdIsEverRequested) {
    const NoAdsCase& c = GetParam();
    AdNetwork::Settings().consentRequired = true;
    AdNetwork::Settings().consentInfoError = c.consentInfoError;
    AdNetwork::Settings().consentFormError = c.consentFormError;
    if (c.storedAnswer >= 0) platform::Prefs::Store().SetInt(platform::ads::ConsentInformation::ANSWER_KEY, c.storedAnswer);
    Tovak::Ads::AdsManager* manager = MakeManager();
    // 130 s is longer than two retry periods of a minute, so a repeated attempt would show up.
    // Checking every second also catches an ad that is available only for a while.
    for (int second = 0; second < 130; ++second) {
        Seconds(1);
        ASSERT_FALSE(manager->IsRewardedAvailable());
        ASSERT_FALSE(manager->IsInterstitialAvailable());
    }
    // Both start as the opposite of what is expected, so a callback that doesn't run fails the
    // test.
    bool called = false, earned = true;
    manager->ShowRewarded([&](bool e) {
        called = true;
        earned = e;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(earned);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 0);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 0);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    auto errors = log.Texts(platform::LogLevel::Error);
    if (*c.logged) {
        // Has to be an ASSERT: with no error logged, errors[0] below would read past the end.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    } else {
        EXPECT_TRUE(errors.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAdsTest,
                         testing::Values(NoAdsCase{"ConsentRefused", 0, "", "", ""},
                                         NoAdsCase{"ConsentInformationFails", -1, "no network", "", "no network"},
                                         NoAdsCase{"ConsentFormFails", -1, "", "form broken", "form broken"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProviderTest, ConsentGivenOnTheFormLetsAdsLoad) {
    AdNetwork::Settings().consentRequired = true;
    auto provider = MakeProvider();
    // Longer than the 1.4 s that load everything when no answer is awaited, so a count of 0 shows
    // that the form is what holds the requests back.
    Seconds(1.5f);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 0) << "nothing is asked for before the answer";
    auto* consent = platform::automation::FindNamedObject("Consent");
    ASSERT_NE(consent, nullptr);
    auto p = platform::automation::CanvasPixelOf(*consent);
    engine->GetInput().QueuePointerDown(p);
    Frames(1);
    engine->GetInput().QueuePointerUp(p);
    // No separate frames are needed after the release: this wait handles it and then covers
    // initialisation and loading.
    UntilLoaded();
    EXPECT_TRUE(provider->IsInterstitialAvailable());
    EXPECT_TRUE(provider->IsRewardedAvailable());
}

} // namespace
} // namespace ads_test
