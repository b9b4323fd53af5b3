/*
 * Checks how the ads manager paces interstitials, chooses among providers and survives scene
 * loads. Most tests build a manager, add fake providers with weights and compare its answers with
 * what the fakes were asked to do. The pass count lives in stored preferences, so the pacing tests
 * set it before the manager exists and read it back after every level. Ads settings likewise have
 * to be in place before the manager is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/SceneManager.h"
#include "state/AdsPrefManager.h"
#include "state/Values.h"

namespace ads_test {
namespace {

using Tovak::Ads::AdsManager;
using Tovak::Ads::PrefManager;

// A manager whose only ready ads come from fake providers: the real provider
// it makes finds no fill.
class ManagerTest : public AdsTest {
protected:
    // Done in the constructor, so it holds before a test body can make a manager and its real
    // provider sends a first request.
    ManagerTest() { platform::ads::AdNetwork::Settings().fillRate = 0; }

    AdsManager* ManagerWith(std::vector<std::pair<std::shared_ptr<FakeProvider>, std::shared_ptr<FakeSettings>>> providers) {
        AdsManager* manager = MakeManager();
        for (auto& [provider, settings] : providers) manager->AddProvider(provider, settings);
        return manager;
    }
    // The fallback -99 is no possible count, so a missing key can't pass for a stored 0.
    int PassLeft() { return PrefManager::GetInt(AdsManager::ADS_PASS_LEFT_COUNT_KEY, -99); }
};

// --- Pacing of interstitials, one finished level per step

struct Step {
    bool loaded;      // an interstitial is ready at this level's end
    bool showing;     // expected answer
    int countAfter;   // expected "AdsPassLeftCount" afterwards
};

// One run of finished levels from a given stored count; the steps share one manager, so each
// starts from the count the step before left.
struct PacingCase {
    const char* name;
    int initialCount;  // -1: a new installation (no key)
    bool adsDisabled;
    std::vector<Step> steps;
};
void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class PacingTest : public ManagerTest, public testing::WithParamInterface<PacingCase> {};

// With the range 2 to 2 every draw gives 2, which makes the counts exact. A level with a count
// above 0 passes and takes one off; at 0 a ready interstitial is shown and a new count is drawn.
TEST_P(PacingTest, FinishedLevelsShowOrPassAsCounted) {
    const PacingCase& c = GetParam();
    UseAdsSettings(SettingsJson(2, 2));
    // Stored before the manager is made, as if left by an earlier run of the game.
    if (c.initialCount >= 0) PrefManager::SetInt(AdsManager::ADS_PASS_LEFT_COUNT_KEY, c.initialCount);
    if (c.adsDisabled)
        Tovak::ObjectEssentials::Scriptable::Values::Default().Get<bool>(AdsManager::ADS_DISABLED_KEY)->Set(true);
    auto provider = std::make_shared<FakeProvider>();
    AdsManager* manager = ManagerWith({{provider, std::make_shared<FakeSettings>("FAKE", 1, 1)}});
    EXPECT_EQ(manager->EnableAds(), !c.adsDisabled);
    int shows = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        provider->interstitial = step.loaded;
        // Starts as the opposite of the expected answer, so a call that leaves the variable
        // untouched fails.
        bool showing = !step.showing;
        manager->ShowOrPassInterstitialIfCan(showing);
        if (step.showing) ++shows;
        EXPECT_EQ(showing, step.showing) << "level " << i + 1;
        // Compares running totals, so an extra show at a level that should pass is caught as well.
        EXPECT_EQ(provider->interstitialShows, shows) << "level " << i + 1;
        EXPECT_EQ(PassLeft(), step.countAfter) << "level " << i + 1;
    }
}

// In the first case the count goes 0, show and draw 2, then 1, then 0, then show again. A new
// installation draws 2 and its first level already takes one off, hence 1. At 0 with nothing
// loaded the count stays 0, so the next ready ad is shown at once. With ads disabled the count
// stands still.
INSTANTIATE_TEST_SUITE_P(
    Cases, PacingTest,
    testing::Values(
        PacingCase{"TwoLevelsPassAfterAnInterstitial", 0, false,
                   {{true, true, 2}, {true, false, 1}, {true, false, 0}, {true, true, 2}}},
        PacingCase{"NothingLoadedKeepsTryingAtZero", 0, false,
                   {{false, false, 0}, {false, false, 0}, {true, true, 2}}},
        PacingCase{"NewInstallationDrawsTheFirstCount", -1, false,
                   {{true, false, 1}, {true, false, 0}, {true, true, 2}}},
        PacingCase{"AdsDisabledNeitherShowsNorCounts", 1, true, {{true, false, 1}, {true, false, 1}}},
        PacingCase{"AdsDisabledAtZeroWithAnAdLoaded", 0, true, {{true, false, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of the range must turn up. With three equally likely counts, the chance that 300 draws
// miss one of them is negligible.
TEST_F(ManagerTest, PassCountIsDrawnFromTheWholeRange) {
    UseAdsSettings(SettingsJson(2, 4));
    AdsManager* manager = MakeManager();
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 300; ++i) {
        manager->SetForNextAds();
        int count = PassLeft();
        // The bounds are asserted before the count is used as an index into `seen`, which has room
        // for 0 to 5 only.
        ASSERT_GE(count, 2);
        ASSERT_LE(count, 4);
        ++seen[static_cast<std::size_t>(count)];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
}

// --- Choosing providers

struct RewardedCase {
    const char* name;
    float weightA, weightB;
    bool readyA, readyB;
    std::string providerId;
    int showsA, showsB;  // which provider is asked
    bool completesFalseAtOnce;
};
void PrintTo(const RewardedCase& c, std::ostream* out) { *out << c.name; }

class RewardedChoiceTest : public ManagerTest, public testing::WithParamInterface<RewardedCase> {};

// A provider is a candidate when it is ready, has a rewarded weight above 0 and matches the id, if
// one is given. With no candidate the callback gets false before ShowRewarded returns; otherwise
// the chosen provider holds it until its ad is done.
TEST_P(RewardedChoiceTest, OnlyReadyProvidersWithWeightAreAsked) {
    const RewardedCase& c = GetParam();
    auto a = std::make_shared<FakeProvider>();
    auto b = std::make_shared<FakeProvider>();
    a->rewarded = c.readyA;
    b->rewarded = c.readyB;
    // The second argument is the weight for interstitials and the third the one for rewarded ads,
    // so only the third varies here.
    AdsManager* manager = ManagerWith({{a, std::make_shared<FakeSettings>("A", 1, c.weightA)},
                                       {b, std::make_shared<FakeSettings>("B", 1, c.weightB)}});
    EXPECT_EQ(manager->IsRewardedAvailable(c.providerId), !c.completesFalseAtOnce);
    std::vector<bool> results;
    manager->ShowRewarded([&](bool earned) { results.push_back(earned); }, c.providerId);
    EXPECT_EQ(a->rewardedShows, c.showsA);
    EXPECT_EQ(b->rewardedShows, c.showsB);
    if (c.completesFalseAtOnce) {
        EXPECT_EQ(results, std::vector<bool>{false}) << "completed before ShowRewarded returned";
    } else {
        EXPECT_TRUE(results.empty()) << "the provider completes later";
        auto& pending = c.showsA ? a->pending : b->pending;
        ASSERT_TRUE(pending);
        // Plays the provider's part and reports the reward; the result must reach the caller once
        // and unchanged.
        pending(true);
        EXPECT_EQ(results, std::vector<bool>{true});
    }
}

// Where both providers are ready an id is given, since the choice between them would otherwise be
// random. In the two cases without a positive weight for A, A is the only ready provider, so
// asking it would show that weights are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedChoiceTest,
    testing::Values(RewardedCase{"NothingReady", 1, 1, false, false, "", 0, 0, true},
                    RewardedCase{"OnlyBReady", 1, 1, false, true, "", 0, 1, false},
                    RewardedCase{"ZeroWeightNeverAsked", 0, 1, true, false, "", 0, 0, true},
                    RewardedCase{"NegativeWeightNeverAsked", -1, 1, true, false, "", 0, 0, true},
                    RewardedCase{"ProviderIdPicksB", 1, 1, true, true, "B", 0, 1, false},
                    RewardedCase{"ProviderIdOfANotReadyOne", 1, 1, true, false, "B", 0, 0, true},
                    RewardedCase{"UnknownProviderId", 1, 1, true, true, "C", 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The provider has an interstitial ready, but its interstitial weight is 0. Unlike the provider
// itself, the manager doesn't throw when it has nothing to show.
TEST_F(ManagerTest, InterstitialWithNoCandidateDoesNothing) {
    auto a = std::make_shared<FakeProvider>();
    a->interstitial = true;
    AdsManager* manager = ManagerWith({{a, std::make_shared<FakeSettings>("A", 0, 1)}});
    EXPECT_FALSE(manager->IsInterstitialAvailable());
    manager->ShowInterstitial();
    EXPECT_EQ(a->interstitialShows, 0);
}

TEST_F(ManagerTest, WeightedChoiceFollowsTheWeights) {
    std::vector<int> items{10, 20};
    int second = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        if (AdsManager::GetRandomWithPriority(items, {1.0f, 3.0f}) == 20) ++second;
    // Weights 1 and 3 give the second item 3/4 of the draws. Over 4000 independent draws the share
    // has a standard deviation of about 0.007, so a margin of 0.03 rarely fails by chance.
    EXPECT_NEAR(second / double(draws), 0.75, 0.03);
    // No weight anywhere: the sum is 0, the draw is 0 and the first item takes it.
    EXPECT_EQ(AdsManager::GetRandomWithPriority(items, {0.0f, 0.0f}), 10);
}

// --- Lifetime

TEST_F(ManagerTest, FirstManagerSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    // The scene brings its own manager, as happens when a scene that holds one is loaded again.
    platform::SceneManager::Register("Scene", 7, [] {
        platform::GameObject::Create("AdsManager (scene copy)")->AddComponent<AdsManager>();
    });
    AdsManager* first = MakeManager();
    ASSERT_EQ(AdsManager::Instance(), first);
    platform::SceneManager::LoadSceneNow("Scene");
    // Gives the copy a frame to remove itself before the search.
    Frames(1);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(engine->Find("AdsManager (scene copy)"), nullptr);
    EXPECT_EQ(engine->FindObjectsOfType<AdsManager>().size(), 1u);
    // The one provider is the real one made during initialisation; this test adds no fakes.
    EXPECT_EQ(first->ProviderCount(), 1u) << "Init ran once";
}

// Without settings the manager still finishes its initialisation and stays usable: a rewarded
// request is answered with false at once and a finished level shows nothing.
TEST_F(ManagerTest, MissingSettingsMeanNoProviderAndOneWarning) {
    UseAdsSettings("");
    AdsManager* manager = MakeManager();
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(manager->ProviderCount(), 0u);
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    bool called = false, result = true;
    manager->ShowRewarded([&](bool earned) {
        called = true;
        result = earned;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    // Starts as true, so the call has to write false for the check to pass.
    bool showing = true;
    manager->ShowOrPassInterstitialIfCan(showing);
    EXPECT_FALSE(showing);
}

} // namespace
} // namespace ads_test
