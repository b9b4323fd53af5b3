#pragma once
// The screen of a simulated full-screen ad: above everything, it says that it
// is a stand-in advertisement, counts its seconds down and offers "Close".
// For a rewarded ad the caption tells whether the reward has been earned yet.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/ads_sdk/AdTypes.h"

namespace platform {
class Button;
class Text;
}

namespace platform::ads {

class FullScreenAd;

class AdOverlay : public Component {
public:
    static constexpr int SORT_ORDER = 30000;

    void SetWidgets(Text* countdown, Button* close);
    void Present(std::shared_ptr<FullScreenAd> ad, float seconds, std::function<void()> onCountdownEnded,
                 bool closeWhenDone);

    // What the "Close" button does: takes the overlay down and reports the close.
    void Close();

    AdFormat Format() const;
    float SecondsLeft() const { return _secondsLeft; }
    bool CountdownEnded() const { return _ended; }
    nlohmann::json Describe() const;

protected:
    void Update() override;

private:
    void RefreshCaption();

    std::shared_ptr<FullScreenAd> _ad;
    std::function<void()> _onCountdownEnded;
    Ref<Text> _countdown;
    Ref<Button> _close;
    float _secondsLeft = 0;
    bool _ended = false;
    bool _closed = false;
    bool _closeWhenDone = false;
};

// The overlay as a template: a root canvas named "Advertisement".
Prefab AdOverlayPrefab();

} // namespace platform::ads
