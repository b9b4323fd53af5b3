/*
 * Keeps the text, caret and selection of an edit field and applies each frame's input to them
 * while the field holds the focus. One engine-wide slot names the focused field, so activating one
 * ends the edit of another. Update turns typed characters and keys into edits, and Changed then
 * refreshes the label and raises the change event. Ending an edit goes through EndEdit, which
 * empties the slot before it raises an event; destruction only empties the slot. The caret counts
 * characters while the string is indexed in bytes, so every edit converts through Utf8Offset.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

namespace {
// Held as an engine service, so the focus belongs to the current engine rather than to the
// process.
struct FocusSlot {
    Ref<InputField> focused;
};
FocusSlot& Focus() { return Engine::Current().Service<FocusSlot>(); }

// Cuts typed input into whole UTF-8 characters, as Accepts and Insert work on one at a time: "aé"
// gives "a" and the two bytes of "é".
std::vector<std::string> Split(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t next = Utf8Offset(utf8.substr(i), 1) + i;
        out.push_back(utf8.substr(i, next - i));
        i = next;
    }
    return out;
}
} // namespace

// The limit counts characters, so the cut is made at a character's byte offset and can't split
// one: with a limit of 2, "éab" keeps three bytes, "éa".
std::string InputField::Limited(std::string text) const {
    if (_characterLimit > 0 && Utf8Length(text) > static_cast<std::size_t>(_characterLimit))
        text.resize(Utf8Offset(text, static_cast<std::size_t>(_characterLimit)));
    return text;
}

// Compares after the limit is applied, so a text cut back to what was already there raises
// nothing.
void InputField::SetText(std::string text) {
    std::string before = _text;
    SetTextWithoutNotify(std::move(text));
    if (_text != before) _onValueChanged.Raise(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = Limited(std::move(text));
    // An unfocused field keeps its caret where the new text allows; a focused one moves it to the
    // end and drops the selection.
    _caret = std::min(_caret, Utf8Length(_text));
    if (IsFocused()) {
        _caret = Utf8Length(_text);
        _allSelected = false;
    }
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, meaning none. Setting the text again cuts it to the new limit
    // and raises OnValueChanged if that shortened it.
    _characterLimit = std::max(0, limit);
    SetText(_text);
}

Text* InputField::TextComponent() const {
    // The flag, not the pointer, says whether a label was chosen, so setting null turns the search
    // off and leaves the field without a label.
    if (_textComponentSet) return _textComponent.Get();
    for (Text* t : GetGameObject()->GetComponentsInChildren<Text>(true))
        if (static_cast<Graphic*>(t) != _placeholder.Get()) return t;
    return nullptr;
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    _textComponentSet = true;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

// TryCurrent comes first so that without a current engine the answer is false and the slot is not
// asked for.
bool InputField::IsFocused() const { return Engine::TryCurrent() && Focus().focused.Get() == this; }

InputField* InputField::Focused() { return Focus().focused.Get(); }

void InputField::ActivateInputField() {
    if (IsFocused() || !IsInteractable()) return;
    // The other field's OnEndEdit is raised before this field takes the slot.
    if (InputField* other = Focused()) other->DeactivateInputField();
    Focus().focused = this;
    // Lets Update ignore the press that gave the focus when both fall in the same frame.
    _activatedFrame = Engine::Current().FrameCount();
    _original = _text;
    _caret = Utf8Length(_text);
    _allSelected = !_text.empty();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool cancelled) {
    if (!IsFocused()) return;
    // The slot is emptied before any event, so handlers see the field unfocused and a nested call
    // returns at once.
    Focus().focused.Reset();
    _allSelected = false;
    // Cancelling raises OnValueChanged if the text really goes back, and never OnEndEdit.
    if (cancelled) {
        std::string before = _text;
        _text = _original;
        _caret = Utf8Length(_text);
        UpdateLabel();
        if (_text != before) _onValueChanged.Raise(_text);
        return;
    }
    _onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

bool InputField::Accepts(const std::string& cp) const {
    // Refuses control characters. The cast matters where char is signed: the bytes of a multi-byte
    // character would be negative and count as below 0x20.
    if (cp.empty() || static_cast<unsigned char>(cp[0]) < 0x20 || cp == "\x7f") return false;
    if (_characterLimit > 0 && Utf8Length(_text) >= static_cast<std::size_t>(_characterLimit)) return false;
    if (_contentType == ContentType::Standard) return true;
    // A multi-byte character becomes '\0', which matches none of the numeric cases below.
    char c = cp.size() == 1 ? cp[0] : '\0';
    // No digit may go before a minus: with "-5" and the caret at 0, typing 3 would give "3-5".
    if (c >= '0' && c <= '9') return !(_caret == 0 && !_text.empty() && _text[0] == '-');
    if (c == '-') return _caret == 0 && (_text.empty() || _text[0] != '-');
    if (c == '.' && _contentType == ContentType::DecimalNumber)
        return _text.find('.') == std::string::npos && !(_caret == 0 && !_text.empty() && _text[0] == '-');
    return false;
}

void InputField::DeleteSelection() {
    if (!_allSelected) return;
    _text.clear();
    _caret = 0;
    _allSelected = false;
}

void InputField::Insert(const std::string& cp) {
    if (_allSelected) {
        // Typing over a selection replaces it, unless the character is refused.
        std::string keep = _text;
        std::size_t caret = _caret;
        // Deleted before Accepts is asked, so the limit and the sign rules judge the emptied text.
        // A full "abc" with a limit of 3 can still be replaced by "x".
        DeleteSelection();
        if (!Accepts(cp)) {
            _text = keep;
            _caret = caret;
            _allSelected = true;
            return;
        }
    } else if (!Accepts(cp)) {
        return;
    }
    _text.insert(Utf8Offset(_text, _caret), cp);
    ++_caret;
}

void InputField::Changed(const std::string& before) {
    UpdateLabel();
    if (_text != before) _onValueChanged.Raise(_text);
}

void InputField::Update() {
    if (!IsFocused()) return;
    // A field that stops being interactable during an edit ends it normally, keeping the text.
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    Input& input = Engine::Current().GetInput();
    // A press elsewhere ends the edit. Read where the pointer is rather than
    // what it pressed, as a press and release can come in one frame.
    if (input.PointerPressedThisFrame() && _activatedFrame != Engine::Current().FrameCount()) {
        GameObject* hit = Input::HitTest(Engine::Current(), input.PointerPosition());
        // A hit on a child, such as the label, counts as inside the field.
        if (!hit || !hit->Transform()->IsChildOf(Transform())) {
            EndEdit(false);
            return;
        }
    }
    // Ctrl+A (and a script's text command) selects everything before this
    // frame's typing, so what is typed replaces it.
    if (input.KeyPressedThisFrame(Key::SelectAll)) {
        _allSelected = !_text.empty();
        _caret = Utf8Length(_text);
    }
    for (const std::string& cp : Split(input.TextThisFrame())) {
        if (cp == "\n" || cp == "\r") continue;
        std::string before = _text;
        Insert(cp);
        // Called for each character, so typing "ab" in one frame raises OnValueChanged twice, with
        // the text as it stood each time.
        Changed(before);
    }
    for (Key key : input.KeysThisFrame()) {
        // Enter, or a handler of OnValueChanged, may have ended the edit; the remaining keys are
        // then dropped.
        if (!IsFocused()) break;
        std::string before = _text;
        const std::size_t length = Utf8Length(_text);
        switch (key) {
        case Key::Backspace:
            if (_allSelected) DeleteSelection();
            else if (_caret > 0) {
                // The character's byte length is the difference of two offsets: in "aéb" with the
                // caret at 2, bytes 1 to 3 go and "ab" is left with the caret at 1.
                std::size_t from = Utf8Offset(_text, _caret - 1);
                _text.erase(from, Utf8Offset(_text, _caret) - from);
                --_caret;
            }
            break;
        case Key::Delete:
            if (_allSelected) DeleteSelection();
            else if (_caret < length) {
                std::size_t from = Utf8Offset(_text, _caret);
                _text.erase(from, Utf8Offset(_text, _caret + 1) - from);
            }
            break;
        case Key::Left:
            // With everything selected, Left goes to the start and Right to the end instead of
            // moving by one.
            _caret = _allSelected ? 0 : (_caret > 0 ? _caret - 1 : 0);
            _allSelected = false;
            break;
        case Key::Right:
            _caret = _allSelected ? length : std::min(length, _caret + 1);
            _allSelected = false;
            break;
        case Key::Home:
            _caret = 0;
            _allSelected = false;
            break;
        case Key::End:
            _caret = length;
            _allSelected = false;
            break;
        case Key::Enter: EndEdit(false); break;
        // Returns without Changed, as EndEdit has already updated the label and raised the event
        // for the restored text.
        case Key::Escape: EndEdit(true); return;
        default: break;
        }
        Changed(before);
    }
}

void InputField::UpdateLabel() {
    if (Text* label = TextComponent()) label->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::Awake() {
    Selectable::Awake();
    UpdateLabel();
}

// Disabling the field during an edit ends it with OnEndEdit.
void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit(false);
}

void InputField::OnDestroy() {
    if (IsFocused()) Focus().focused.Reset();
}

void InputField::DrawOverlay(IRenderTarget& target, const DrawContext& context) {
    if (!IsFocused()) return;
    Text* label = TextComponent();
    if (!label || !label->IsActiveAndEnabled()) return;
    PixelBox box = context.BoxOf(*label->Transform());
    float scale = Graphic::PixelScale(*label->Transform(), context);
    const ITextMeasurer& m = TextMeasurers::Current();
    float size = label->FontSize();
    float lineHeight = m.LineHeight(label->Font(), size) * scale;
    float fullWidth = m.Width(_text, label->Font(), size, label->Bold()) * scale;
    float caretX = m.Width(_text.substr(0, Utf8Offset(_text, _caret)), label->Font(), size, label->Bold()) * scale;
    // The line's start along the box, by the label's alignment (one line).
    int h = HorizontalPart(label->Alignment()), v = VerticalPart(label->Alignment());
    // The alignment part is 0, 1 or 2, so half of it is the share of free space before the text: a
    // box 200 wide with a text of 80 starts at -100, -40 or 20 from the centre.
    float start = -box.size.x / 2 + (box.size.x - fullWidth) * 0.5f * static_cast<float>(h);
    float top = -box.size.y / 2 + (box.size.y - lineHeight) * 0.5f * static_cast<float>(v);
    // Moves the box's centre by an offset along its own axes, x right and y down, so the caret and
    // the selection follow a rotated label.
    auto at = [&](float lx, float ly) {
        PixelBox b = box;
        float rad = box.rotation * 3.14159265f / 180.0f;
        b.center += Vector2{std::cos(rad), -std::sin(rad)} * lx + Vector2{std::sin(rad), std::cos(rad)} * ly;
        return b;
    };
    if (_allSelected && !_text.empty()) {
        PixelBox sel = at(start + fullWidth / 2, top + lineHeight / 2);
        sel.size = {fullWidth, lineHeight};
        Color c{0.66f, 0.81f, 1.0f, 0.6f * context.alpha};
        target.FillRect(sel, {c, {}});
        return;
    }
    PixelBox caret = at(start + caretX, top + lineHeight / 2);
    // At least 2 pixels wide, so that it stays visible on a scaled-down canvas.
    caret.size = {std::max(2.0f, 3.0f * scale), lineHeight};
    Color c = label->DrawColor(context);
    target.FillRect(caret, {c, {}});
}

} // namespace platform
