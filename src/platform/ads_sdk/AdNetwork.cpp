/*
 * Turns each request to the ad network into a callback that the engine's routines run later. Post
 * starts a Deliver routine, which waits and then calls; initialisation, load results and consent
 * reports go through it. The settings, fill generator and load counters are a service of the
 * current engine.
 */
#include "platform/ads_sdk/AdNetwork.h"

#include <optional>
#include <random>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/ConsentDialog.h"
#include "platform/automation/Dump.h"

namespace platform::ads {

namespace {

struct NetworkState {
    std::optional<AdNetworkSettings> settings;
    std::optional<std::mt19937> random;
    bool initialized = false;
    bool initializing = false;
    std::vector<AdNetwork::Callback> waiting;
    int loads[2] = {0, 0};
};

NetworkState& State() { return Engine::Current().Service<NetworkState>(); }

Routine Deliver(float seconds, AdNetwork::Callback callback) {
    // Both branches wait at least once, so even a delay of 0 keeps the callback out of the
    // caller's own stack.
    if (seconds > 0) co_await WaitSeconds(seconds);
    else co_await NextFrame();
    if (callback) callback();
}

void RegisterDump() {
    // Unlike NetworkState, this flag outlives any one engine. One registration is enough because
    // the lambda looks the engine up each time it runs.
    static bool registered = false;
    if (registered) return;
    registered = true;
    automation::Dump::Register("ad", []() -> nlohmann::json {
        nlohmann::json out;
        if (auto* ad = AdNetwork::ShowingAd()) out["showing"] = ad->Describe();
        else out["showing"] = nullptr;
        out["consentForm"] = AdNetwork::ShowingConsentForm() != nullptr;
        return out;
    });
}

} // namespace

void AdNetwork::Initialize(Callback onReady) {
    auto& state = State();
    RegisterDump();
    if (state.initialized) {
        Post(0, std::move(onReady));
        return;
    }
    state.waiting.push_back(std::move(onReady));
    if (state.initializing) return;
    state.initializing = true;
    Post(Settings().initializeSeconds, [] {
        auto& s = State();
        // The flags change before the callbacks run, so a callback that calls Initialize again
        // takes the posted path and does not join the list.
        s.initialized = true;
        s.initializing = false;
        auto waiting = std::move(s.waiting);
        s.waiting.clear();
        for (auto& callback : waiting)
            if (callback) callback();
    });
}

bool AdNetwork::IsInitialized() { return State().initialized; }

AdNetworkSettings& AdNetwork::Settings() {
    auto& state = State();
    if (!state.settings) state.settings = AdNetworkSettings::Load();
    return *state.settings;
}

void AdNetwork::SetSettings(const AdNetworkSettings& settings) {
    State().settings = settings;
    // The next draw seeds a new generator, so setting the same seed again repeats the same
    // sequence.
    State().random.reset();
}

void AdNetwork::Post(float seconds, Callback callback) {
    Engine::Current().Routines().Start(nullptr, Deliver(seconds, std::move(callback)));
}

int AdNetwork::LoadRequests(AdFormat format) { return State().loads[static_cast<int>(format)]; }

void AdNetwork::CountLoad(AdFormat format) {
    RegisterDump();
    ++State().loads[static_cast<int>(format)];
}

bool AdNetwork::DrawFill() {
    auto& state = State();
    float rate = Settings().fillRate;
    // Rates at either end are settled without a draw. In between, a rate of 0.25 fills on a draw
    // of 0.2 but not on 0.25.
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    if (!state.random) state.random.emplace(Settings().seed);
    return std::uniform_real_distribution<float>(0, 1)(*state.random) < rate;
}

AdOverlay* AdNetwork::ShowingAd() { return Engine::Current().FindObjectOfType<AdOverlay>(); }

ConsentDialog* AdNetwork::ShowingConsentForm() { return Engine::Current().FindObjectOfType<ConsentDialog>(); }

} // namespace platform::ads
