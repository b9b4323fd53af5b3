/*
 * Shows one request at a time in a fixed set of widgets and queues the rest. ShowAsConfirmation
 * and ShowAsInfo build a view model for Request, which either fills the widgets and shows the
 * pop-up or appends to _pending. Each Hide ends by showing the next pending request, so the queue
 * moves on however the pop-up was closed.
 */
#include "flow/PopUpPanel.h"

#include "flow/Widgets.h"
#include "platform/Errors.h"
#include "presets/PresetValue.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

void PopUpPanel::SetWidgets(platform::Text* title, platform::Text* message, std::vector<platform::Button*> buttons) {
    _titleTxt = title;
    _messageTxt = message;
    _buttons.clear();
    for (auto* button : buttons) _buttons.emplace_back(button);
}

void PopUpPanel::SetMViewModel(ViewModel viewModel) {
    // Checked before any widget is touched, so a refused model leaves the pop-up as it was.
    if (viewModel.Buttons.size() > _buttons.size()) throw platform::ArgumentError(TOO_MANY_BUTTONS, "value");
    if (_titleTxt) _titleTxt->SetText(viewModel.Title);
    if (_messageTxt) _messageTxt->SetText(viewModel.Message);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        platform::Button* widget = _buttons[i].Get();
        if (!widget) continue;
        // Widgets beyond the model's buttons are switched off: with two widgets, an "Ok" message
        // uses the first and hides the second.
        const bool shown = i < viewModel.Buttons.size();
        widget->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        const auto& button = viewModel.Buttons[i];
        // The widgets are reused, so the handler of the previous request has to go, or one click
        // would run both callbacks.
        widget->OnClick().Clear();
        widget->OnClick().Subscribe([this, callback = button.Callback] { OnClickButton(callback); });
        // Scripts find a button by its title; the player reads it in the game's language.
        widget->GetGameObject()->SetName(button.Title);
        if (auto* label = widget->GetGameObject()->GetComponentInChildren<platform::Text>(true))
            label->SetText(
                Tovak::Presets::PresetValue<std::string>(Widgets::ButtonTextKey(button.Title), button.Title).Value());
    }
    _mViewModel = std::move(viewModel);
}

void PopUpPanel::OnClickButton(std::function<void()> action) {
    if (!Showing() || CurrentShowState() == ShowState::HideAnimation) return;
    // The hide starts before the action, so a request the action makes while it runs waits in the
    // queue and does not overwrite this one.
    Hide(true, {});
    if (action) action();
}

void PopUpPanel::ShowAsConfirmation(const std::string& title, const std::string& message,
                                    std::function<void(bool)> callback) {
    ViewModel viewModel;
    viewModel.Title = title;
    viewModel.Message = message;
    viewModel.Buttons.push_back({"No", [callback] {
                                     if (callback) callback(false);
                                 }});
    viewModel.Buttons.push_back({"Yes", [callback] {
                                     if (callback) callback(true);
                                 }});
    Request(std::move(viewModel));
}

void PopUpPanel::ShowAsInfo(const std::string& title, const std::string& message, std::function<void()> onClose) {
    ViewModel viewModel;
    viewModel.Title = title;
    viewModel.Message = message;
    viewModel.Buttons.push_back({"Ok", std::move(onClose)});
    Request(std::move(viewModel));
}

void PopUpPanel::Request(ViewModel viewModel) {
    // Tested here as well, so that the caller gets the error at once and not a later hide that
    // takes the model from the queue.
    if (viewModel.Buttons.size() > _buttons.size()) throw platform::ArgumentError(TOO_MANY_BUTTONS, "value");
    // The queue test keeps the order. If B is waiting and the completed callback of a hide asks
    // for C, C goes behind B although the pop-up may already be down.
    if (Showing() || !_pending.empty()) {
        _pending.push_back(std::move(viewModel));
        return;
    }
    SetMViewModel(std::move(viewModel));
    Show(true, {});
}

void PopUpPanel::Hide(bool animate, Callback completed) {
    ShowHidable::Hide(animate, [this, completed = std::move(completed)] {
        if (completed) completed();
        ShowNextPending();
    });
}

void PopUpPanel::ShowNextPending() {
    // The completed callback may have shown a new request just before; the pending ones then wait
    // for that one's hide.
    if (Showing() || _pending.empty()) return;
    ViewModel next = std::move(_pending.front());
    _pending.pop_front();
    SetMViewModel(std::move(next));
    Show(true, {});
}

// Gives the model's titles, such as "Yes", whatever wording the labels show, and leaves out
// buttons whose widget is gone.
std::vector<std::string> PopUpPanel::ShownButtonTitles() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < _buttons.size() && i < _mViewModel.Buttons.size(); ++i)
        if (_buttons[i]) out.push_back(_mViewModel.Buttons[i].Title);
    return out;
}

std::string PopUpPanel::TitleText() const { return _titleTxt ? _titleTxt->GetText() : _mViewModel.Title; }
std::string PopUpPanel::MessageText() const { return _messageTxt ? _messageTxt->GetText() : _mViewModel.Message; }

} // namespace Game
