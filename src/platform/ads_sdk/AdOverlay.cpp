/*
 * Runs one full-screen ad on screen, from countdown to close. The prefab builds the widgets and
 * hands them over through `SetWidgets`; `Present` then supplies the ad and its seconds, and
 * `Update` counts them down. The end of the countdown and the close are separate one-way flags, so
 * the player may close before or after the countdown ends.
 */
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/SdkTexts.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ads_sdk/FullScreenAd.h"
#include "platform/ads_sdk/StandInWidgets.h"

namespace platform::ads {

void AdOverlay::SetWidgets(Text* countdown, Button* close) {
    _countdown = countdown;
    _close = close;
    if (close) close->OnClick().Subscribe([this] { Close(); });
}

// Zero or negative seconds become 0, and the countdown then ends in the next `Update`, not inside
// this call. The ended and closed flags are not reset here, so an overlay serves one ad.
void AdOverlay::Present(std::shared_ptr<FullScreenAd> ad, float seconds, std::function<void()> onCountdownEnded,
                        bool closeWhenDone) {
    _ad = std::move(ad);
    _onCountdownEnded = std::move(onCountdownEnded);
    _secondsLeft = seconds > 0 ? seconds : 0;
    _closeWhenDone = closeWhenDone;
    RefreshCaption();
}

AdFormat AdOverlay::Format() const { return _ad ? _ad->Format() : AdFormat::Interstitial; }

// Counts unscaled time, so changing the game's time scale does not stretch or freeze the ad.
void AdOverlay::Update() {
    if (_closed || !_ad || _ended) return;
    _secondsLeft -= Time::UnscaledDeltaTime();
    if (_secondsLeft > 0) {
        // With 4.3 s left the caption rounds up to 5 and changes when 4.0 is reached, so the
        // wake-up is asked for within the fraction, 0.3 s.
        RefreshCaption();
        // The caption counts whole seconds; the end comes on time.
        Engine::Current().WakeWithin(_secondsLeft - std::floor(_secondsLeft));
        return;
    }
    _secondsLeft = 0;
    _ended = true;
    RefreshCaption();
    // The callback is moved to a local so it stays alive while it runs, even if it closes the
    // overlay. It comes before the automatic close, so a reward is reported ahead of the closing.
    if (auto done = std::move(_onCountdownEnded)) done();
    if (_closeWhenDone) Close();
}

// Closing early stops `Update` from counting, so the countdown callback never runs. The flag makes
// a second press or a nested call do nothing.
void AdOverlay::Close() {
    if (_closed) return;
    _closed = true;
    // Hidden at once so nothing sees the ad on screen any more; freed at the end of the frame.
    GetGameObject()->SetActive(false);
    Engine::Current().Destroy(GetGameObject());
    if (_ad) _ad->OnOverlayClosed();
}

void AdOverlay::RefreshCaption() {
    if (!_countdown) return;
    int seconds = static_cast<int>(std::ceil(_secondsLeft));
    bool rewarded = Format() == AdFormat::Rewarded;
    std::string text;
    if (!_ended)
        text = rewarded ? SdkTexts::Of("ADS_REWARD_COUNTDOWN", "Reward in {0} s. Closing now earns nothing.", seconds)
                        : SdkTexts::Of("ADS_COUNTDOWN", "Ad ends in {0} s.", seconds);
    else
        text = rewarded ? SdkTexts::Of("ADS_REWARD_EARNED", "Reward earned. You may close the ad.")
                        : SdkTexts::Of("ADS_ENDED", "You may close the ad.");
    _countdown->SetText(text);
}

nlohmann::json AdOverlay::Describe() const {
    return {{"format", Format() == AdFormat::Rewarded ? "rewarded" : "interstitial"},
            {"secondsLeft", _secondsLeft},
            {"countdownEnded", _ended}};
}

Prefab AdOverlayPrefab() {
    return [](GameObject* parent) {
        GameObject* root = widgets::TopCanvas("Advertisement", AdOverlay::SORT_ORDER, parent);
        // Without this, a scene load would destroy the overlay without going through `Close`, and
        // the ad would never hear that it ended.
        root->KeepAcrossSceneLoads();
        GameObject* card = widgets::Panel(root, "Card", {960, 1200}, {0, 0}, {0.18f, 0.23f, 0.3f, 1})->GetGameObject();
        widgets::Label(card, "Title", SdkTexts::Of("ADS_TITLE", "Advertisement"), 80, {880, 120}, {0, 460})
            ->SetBold(true);
        widgets::Label(card, "Notice",
                       SdkTexts::Of("ADS_NOTICE", "Ads keep Sumweave free to play.\nThank you for watching!"), 40, {880, 200}, {0, 280}, {0.8f, 0.85f, 0.9f, 1});
        Text* countdown = widgets::Label(card, "Countdown", "", 48, {880, 160}, {0, 0});
        Button* close = widgets::CaptionButton(card, "Close", {400, 140}, {0, -420}, {0.75f, 0.31f, 0, 1},
                                               "BUTTON_CLOSE");
        root->AddComponent<AdOverlay>()->SetWidgets(countdown, close);
        return root;
    };
}

} // namespace platform::ads
