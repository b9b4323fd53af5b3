#pragma once
// Play by keys on the game screen. A blank is chosen with the arrows (the
// board highlights it as after a tap); typed digits name a pool number and
// the first pool cell with that number flies to the chosen blank, several
// digits making one number when they follow within TYPING_PAUSE seconds of
// game time (Enter or Space sends what is typed at once); Backspace or
// Delete sends the blank's number back to the pool; Control+Z undoes. The
// chosen blank then moves on to the next empty one.
//
// Tab and Shift+Tab move a ring over the buttons a tap could reach now, and
// Enter or Space presses the one in the ring, as a tap on its middle. Escape
// closes the panel or pop-up on top (a pop-up answers with its first button,
// "No" or "Ok"), and opens the options when nothing is open. F1 or "?" shows
// the keys.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Types.h"

namespace platform {
class GameObject;
class Image;
} // namespace platform

namespace Game {
class CellHolder;
class ClickInteractionHandler;
class ShowHidable;
} // namespace Game

namespace Game::Progress {

class KeyboardPlay : public platform::Component {
public:
    static constexpr float TYPING_PAUSE = 0.8f;
    // Text presets of the key help, with what shows without them.
    static constexpr const char* HELP_TITLE_KEY = "KEYS_HELP_TITLE";
    static constexpr const char* HELP_TITLE = "Keys";
    static constexpr const char* HELP_MESSAGE_KEY = "KEYS_HELP_MESSAGE";
    static constexpr const char* HELP_MESSAGE =
        "Arrows: choose a blank\nDigits: place that number\nBackspace: take it back\n"
        "Ctrl+Z: undo    Esc: close or options\nTab: buttons    Enter: press";

    static KeyboardPlay* Build(platform::GameObject* canvas);
    static KeyboardPlay* Instance();

    // The chosen blank, when there is one.
    CellHolder* Selected() const;
    const std::string& Typed() const { return _typed; }
    platform::GameObject* Focused() const { return _focus.Get(); }

    // What the keys do, one at a time (also for tests).
    void HandleKey(platform::Key key);
    void HandleText(const std::string& utf8);

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ClickInteractionHandler* Clicks() const;
    std::vector<CellHolder*> Blanks() const;
    bool BoardInPlay() const;
    void Select(CellHolder* holder);
    void Move(platform::Vector2 direction);
    void SelectNextEmpty();
    void SendTyped(bool force);
    void TakeBack();
    void MoveFocus(int step);
    void Press(platform::GameObject* target);
    bool CloseTop();
    void ShowHelp();

    platform::Ref<CellHolder> _selected;
    std::string _typed;
    double _typedAt = 0;
    platform::Ref<platform::GameObject> _focus;
    platform::Ref<platform::GameObject> _ring;
    std::vector<platform::Ref<platform::Image>> _ringBars;
};

// Every panel over the game screen that is fully shown, topmost last (the pop-up included).
std::vector<ShowHidable*> OpenPanels();

} // namespace Game::Progress
