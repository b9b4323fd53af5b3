/*
 * Test support for the ads manager, in three parts that meet in the fixture AdsTest. Its
 * constructor sets the simulated network's timings before a test body runs. A test may then point
 * the "AdsSettings" asset at JSON built by SettingsJson, and MakeManager creates the component and
 * runs one frame, so settings meant for the manager's start must be in place first. The destructor
 * puts the asset override back.
 */
#pragma once
// Shared pieces of the ads tests: a fresh engine whose simulated ad network
// answers quickly and asks for no consent, an "AdsSettings" asset of the
// test's own, and a provider whose readiness the test sets.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "ads/AdsManager.h"
#include "ads/AdsProviderSettings.h"
#include "ads/IAdsProvider.h"
#include "platform/Assets.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "support/EngineTest.h"

namespace ads_test {

class FakeProvider : public Tovak::Ads::IAdsProvider {
public:
    bool interstitial = false;
    bool rewarded = false;
    int interstitialShows = 0;
    int rewardedShows = 0;
    std::function<void(bool)> pending;

    bool IsInterstitialAvailable() override { return interstitial; }
    bool IsRewardedAvailable() override { return rewarded; }
    void ShowInterstitial() override { ++interstitialShows; }
    // The callback is kept rather than called, so the test ends the ad itself by calling pending
    // with true or false. A second show replaces the callback of the first.
    void ShowRewarded(std::function<void(bool)> completed) override {
        ++rewardedShows;
        pending = std::move(completed);
    }
};

class FakeSettings : public Tovak::Ads::AdsProviderSettings {
public:
    FakeSettings(std::string id, float interstitialWeight, float rewardedWeight) : _id(std::move(id)) {
        interstitialPriority = interstitialWeight;
        rewardedPriority = rewardedWeight;
    }
    std::string Id() const override { return _id; }

private:
    std::string _id;
};

class AdsTest : public testing_support::EngineTest {
protected:
    AdsTest() {
        platform::ads::AdNetworkSettings s;
        s.initializeSeconds = 0.1f;
        s.loadSeconds = 1;
        s.consentSeconds = 0.1f;
        s.consentRequired = false;
        s.interstitialSeconds = 1;
        s.rewardedSeconds = 2;
        platform::ads::AdNetwork::SetSettings(s);
    }
    ~AdsTest() override {
        // The path is empty unless UseAdsSettings ran, so a test that kept the default asset has
        // nothing to undo.
        if (!_settingsFile.empty()) {
            platform::Assets::SetOverride("AdsSettings", std::string(SUMWEAVE_SOURCE_DIR) + "/data/AdsSettings.json");
            // With an error code remove does not throw, which matters in a destructor; a file that
            // was never written is no error either.
            std::error_code ec;
            std::filesystem::remove(_settingsFile, ec);
        }
    }

    // Points "AdsSettings" at a file of this test (an empty text: a missing asset).
    void UseAdsSettings(const std::string& json) {
        // The process id keeps test processes that run side by side from sharing one file.
        _settingsFile = std::filesystem::temp_directory_path() /
                        ("sumweave-ads-" + std::to_string(::getpid()) + "-AdsSettings.json");
        // A leftover file has to go first, or the empty text would find old settings instead of a
        // missing asset.
        std::filesystem::remove(_settingsFile);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the override names the file.
        if (!json.empty()) std::ofstream(_settingsFile) << json;
        platform::Assets::SetOverride("AdsSettings", _settingsFile);
    }
    static std::string SettingsJson(int minPass, int maxPass, bool debug = false, const std::string& unit = "unit") {
        // The unit goes in unescaped, so it must hold no quotes or backslashes.
        std::string provider = std::string("{\"interstitialPriority\": 1, \"rewardedPriority\": 1, \"debug\": ") +
                               (debug ? "true" : "false") + ", \"interstitialId\": \"" + unit +
                               "\", \"admobRewardedId\": \"" + unit + "\"}";
        return "{\"_minAndMaxGameOversBetweenInterstitialAds\": {\"x\": " + std::to_string(minPass) +
               ", \"y\": " + std::to_string(maxPass) + "}, \"_androidAdmobSetting\": " + provider +
               ", \"_iosAdmobSetting\": " + provider + "}";
    }

    // The manager, started (so Init has run).
    Tovak::Ads::AdsManager* MakeManager(const std::string& name = "AdsManager") {
        auto* manager = platform::GameObject::Create(name)->AddComponent<Tovak::Ads::AdsManager>();
        Frames(1);
        return manager;
    }
    // Counts 60 frames to the second, rounded to the nearest: 0.1 s gives 6.5, cut to 6 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::filesystem::path _settingsFile;
};

} // namespace ads_test
