#pragma once
// The player's settings, opened from the more-options panel: the dark theme,
// large numbers, a sorted pool, and how play shows itself (right and wrong as
// the player plays or when they ask, wrong sums marked, the timer), each a
// switch whose caption says its state ("Dark theme: On"), and the language row
// ("Language: English"), which steps through the shipped languages. A press
// stores the choice and applies it at once.
#include <string>
#include <vector>

#include "flow/ShowHidable.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

namespace Game {

class SettingsPanel : public ShowHidable {
public:
    static SettingsPanel* Build(platform::GameObject* canvas);
    static SettingsPanel* Instance();

    // Flips the switch `index` (0 dark theme, 1 large numbers, 2 sort the pool,
    // 3 right and wrong when asked, 4 wrong sums marked, 5 the timer).
    void Toggle(int index);
    // Moves the language on to the next shipped one (after the last, the first).
    void NextLanguage();
    void Refresh();
    // The captions as shown.
    std::vector<std::string> Captions() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<platform::Text>> _captions;
    platform::Ref<platform::Text> _language;
    platform::Subscription _changed;
    platform::Subscription _languageChanged;
};

} // namespace Game
