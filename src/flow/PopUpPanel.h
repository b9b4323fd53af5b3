#pragma once
// The shared pop-up for confirmations and messages: a title, a message and up
// to as many buttons as it has button widgets. A button hides the pop-up
// (animated) and calls its callback at once, without waiting for the hide.
//
// Requests never get lost: one that arrives while the pop-up is still up or
// still hiding waits its turn and is shown once the pop-up has hidden.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "flow/ShowHidable.h"

namespace platform {
class Button;
class Text;
}

namespace Game {

class PopUpPanel : public ShowHidable {
public:
    struct ViewModel {
        struct Button {
            std::string Title;
            std::function<void()> Callback;
        };
        std::string Title;
        std::string Message;
        std::vector<Button> Buttons;
    };

    static constexpr const char* TOO_MANY_BUTTONS = "Too Many Buttons";

    void SetWidgets(platform::Text* title, platform::Text* message, std::vector<platform::Button*> buttons);

    const ViewModel& MViewModel() const { return _mViewModel; }
    // ArgumentError "Too Many Buttons" when it has more buttons than the pop-up has widgets.
    void SetMViewModel(ViewModel viewModel);

    // "No" reports false, "Yes" reports true.
    void ShowAsConfirmation(const std::string& title, const std::string& message, std::function<void(bool)> callback);
    // One button, "Ok", which calls onClose (may be none).
    void ShowAsInfo(const std::string& title, const std::string& message, std::function<void()> onClose = {});
    // What every button does: an animated hide, then the action. Ignored
    // while the pop-up is already on its way out, so a second tap cannot run
    // a callback twice.
    void OnClickButton(std::function<void()> action);

    void Hide(bool animate = true, Callback completed = {}) override;

    std::size_t ButtonWidgetCount() const { return _buttons.size(); }
    // Requests waiting for the pop-up to hide.
    std::size_t PendingCount() const { return _pending.size(); }
    // The captions of the buttons now shown, in order.
    std::vector<std::string> ShownButtonTitles() const;
    std::string TitleText() const;
    std::string MessageText() const;

private:
    void Request(ViewModel viewModel);
    void ShowNextPending();

    platform::Ref<platform::Text> _titleTxt;
    platform::Ref<platform::Text> _messageTxt;
    std::vector<platform::Ref<platform::Button>> _buttons;
    ViewModel _mViewModel;
    std::deque<ViewModel> _pending;
};

} // namespace Game
