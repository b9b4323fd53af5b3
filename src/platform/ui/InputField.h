#pragma once
// A one-line text field edited from the keyboard. A click focuses it and
// selects its whole text, so what is typed next replaces it; typing inserts
// at the caret, Backspace and Delete remove around it, Left/Right/Home/End
// move it, Enter ends the edit (OnEndEdit) and Escape cancels it, putting
// back the text the edit started with. A press anywhere else also ends the
// edit. Only one field is focused at a time. Integer fields take digits and
// a leading minus; the character limit (0 for none) counts characters.
// The label shows the text; the placeholder shows while the text is empty.
#include <cstdint>
#include <string>

#include "platform/Event.h"
#include "platform/ui/RenderTarget.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable, public IPointerClickHandler, public IOverlayDrawable {
public:
    const std::string& GetText() const { return _text; }
    // Cut to the character limit; raises OnValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    // The label showing the text; the first Text below the field that is not the placeholder, unless set.
    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const;
    void ActivateInputField();
    // Ends the edit, raising OnEndEdit with the text.
    void DeactivateInputField();
    // The field being edited, if any.
    static InputField* Focused();

    // In characters from the start.
    std::size_t CaretPosition() const { return _caret; }
    bool AllSelected() const { return _allSelected; }

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& data) override;
    void DrawOverlay(IRenderTarget& target, const DrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EndEdit(bool cancelled);
    void Insert(const std::string& codePoint);
    bool Accepts(const std::string& codePoint) const;
    void DeleteSelection();
    void Changed(const std::string& before);
    void UpdateLabel();
    std::string Limited(std::string text) const;

    std::string _text;
    std::string _original;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    bool _textComponentSet = false;
    Ref<Graphic> _placeholder;
    std::size_t _caret = 0;
    bool _allSelected = false;
    std::int64_t _activatedFrame = -1;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

} // namespace platform
