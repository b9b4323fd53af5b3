#pragma once
// The way back from a daily puzzle to the player's own levels. Opening a
// day from the calendar remembers the catalogue level on the board (under
// KEY in the preference store, so a restart or a resumed daily still knows
// it); "Back to level N" plays it again in place. A level that is no longer
// there or not yet open gives way to the next level to complete.
//
// DailyBackBar sits on the game-play screen: while a daily is on the board
// the previous and next arrows give their place to the back button and the
// caption moves beside it.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Types.h"

namespace platform {
class Button;
class GameObject;
class Text;
} // namespace platform

namespace Game::Progress {

class DailyReturn {
public:
    static constexpr const char* KEY = "DailyReturnLevel";
    // Text preset of the back button's caption.
    static constexpr const char* CAPTION_KEY = "DAILY_BACK_FORMAT";
    static constexpr const char* CAPTION = "Back to level {0}";

    // Keeps `level` as the way back when it is a catalogue level.
    static void Remember(int level);
    // The level "Back" plays.
    static int Level();
    static std::string Caption();
    // Plays Level() in place and closes the daily's result card.
    static void GoBack();
};

class DailyBackBar : public platform::Component {
public:
    // Scene wiring: the back button, the arrows it replaces and the caption it moves.
    void Configure(platform::Button* back, platform::GameObject* previous, platform::GameObject* next,
                   platform::Text* caption, platform::Vector2 captionAtDaily);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Button> _back;
    platform::Ref<platform::Text> _backText;
    platform::Ref<platform::GameObject> _previous;
    platform::Ref<platform::GameObject> _next;
    platform::Ref<platform::Text> _caption;
    platform::Vector2 _captionAtLevel;
    platform::Vector2 _captionAtDaily;
    int _shownDaily = -1;
};

} // namespace Game::Progress
