#include "help/PlayTimer.h"

#include "flow/GameController.h"
#include "flow/PlaySettings.h"
#include "platform/ui/Button.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Text.h"
#include "progress/PlayTracker.h"
#include "progress/Statistics.h"

namespace Game::Help {

namespace {
void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("timer", []() -> nlohmann::json {
        auto* tracker = Progress::PlayTracker::Instance();
        return {{"shown", PlaySettings::ShowTimer() && tracker && tracker->Level() > 0},
                {"seconds", tracker ? tracker->Seconds() : 0.0f}};
    });
}
} // namespace

void PlayTimer::Awake() { RegisterDump(); }

void PlayTimer::Update() {
    auto* label = _label.Get();
    if (!label) return;
    auto* tracker = Progress::PlayTracker::Instance();
    const bool shown = PlaySettings::ShowTimer() && tracker && tracker->Level() > 0;
    if (label->GetGameObject()->ActiveSelf() != shown) label->GetGameObject()->SetActive(shown);
    if (!shown) return;
    const std::string text = Progress::Statistics::FormatSeconds(tracker->Seconds());
    if (label->GetText() != text) label->SetText(text);
}

} // namespace Game::Help
