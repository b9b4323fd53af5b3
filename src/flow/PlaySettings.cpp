/*
 * Keeps the play choices as stored bools; the setters share Store, which saves a choice and raises
 * Changed only when it is not already stored.
 */
#include "flow/PlaySettings.h"

#include "platform/Engine.h"
#include "state/PrefManager.h"

namespace Game {

namespace {
struct ChangedEvent {
    platform::Event<> event;
};

void Store(const char* key, bool on) {
    // An unset key reads as the opposite of the new value, so a first choice is written even when
    // it equals the getter's default: turning the timer off in a fresh store saves false.
    if (PrefManager::GetBool(key, !on) == on && PrefManager::HasKey(key)) return;
    PrefManager::SetBool(key, on);
    PlaySettings::Changed().Raise();
}
} // namespace

bool PlaySettings::CheckWhenAsked() { return PrefManager::GetBool(CHECK_WHEN_ASKED_KEY, false); }
void PlaySettings::SetCheckWhenAsked(bool on) { Store(CHECK_WHEN_ASKED_KEY, on); }
bool PlaySettings::MarkWrongSums() { return PrefManager::GetBool(MARK_WRONG_SUMS_KEY, true); }
void PlaySettings::SetMarkWrongSums(bool on) { Store(MARK_WRONG_SUMS_KEY, on); }
bool PlaySettings::ShowTimer() { return PrefManager::GetBool(SHOW_TIMER_KEY, false); }
void PlaySettings::SetShowTimer(bool on) { Store(SHOW_TIMER_KEY, on); }

platform::Event<>& PlaySettings::Changed() { return platform::Engine::Current().Service<ChangedEvent>().event; }

} // namespace Game
