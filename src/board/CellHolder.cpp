/*
 * Manages one slot's cell link, highlight and colours. A look travels as a pair of preset handles:
 * SetActive picks the name, GetAestheticsInfoFor builds the handles, and SetCurrentAestheticsInfo
 * paints their values and binds to later changes. Those bindings capture this, so they are removed
 * when the look is replaced and again in OnDestroy.
 */
#include "board/CellHolder.h"

#include <cctype>

#include "board/Cell.h"
#include "board/Grid.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"

namespace Game {

namespace {
// Below this alpha a border is invisible, so it is switched off rather than drawn.
constexpr float MIN_VISIBLE_ALPHA = 0.0001f;
constexpr platform::Color DEFAULT_BG{1, 0.92156863f, 0.015686275f, 1};
constexpr platform::Color DEFAULT_BORDER{0, 0, 0, 1};

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

// Hashes the handle addresses, matching operator==: two infos built separately for the same name
// are not equal.
std::size_t CellHolder::AestheticsInfo::Hash() const {
    std::size_t h = std::hash<const void*>{}(bgColor.get());
    return h ^ (std::hash<const void*>{}(borderColor.get()) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

void CellHolder::SetGrid(Grid* grid) { _grid = grid; }
void CellHolder::SetBackground(platform::Image* bg) { _bg = bg; }

platform::Color CellHolder::GetColor() const {
    auto* bg = _bg.Get();
    return bg ? bg->GetColor() : platform::Color::Clear();
}

void CellHolder::SetColor(platform::Color color) {
    if (auto* bg = _bg.Get()) bg->SetColor(color);
}

platform::Vector2 CellHolder::Size() const { return Transform()->Size(); }

void CellHolder::SetSize(platform::Vector2 size) { Transform()->SetSize(size); }

void CellHolder::SetItem(Cell* item) {
    // Unlinking first lets the same item be set again and still end up linked. When a cell moves,
    // empty its old holder before filling the new one, because emptying a holder resets the Holder
    // of the cell it still stores.
    if (auto* current = _item.Get()) current->SetHolder(nullptr);
    _item = item;
    if (item) item->SetHolder(this);
}

void CellHolder::SetActive(bool active) {
    _active = active;
    _aestheticName = active ? AestheticsInfo::DEFAULT : AestheticsInfo::DEACTIVE;
    SetCurrentAestheticsInfo(GetAestheticsInfoFor(_aestheticName));
}

void CellHolder::SetHighlight(bool highlight) {
    if (auto* item = _item.Get()) item->SetHighlight(highlight);
    if (highlight && !_highlightEffect && _highlightEffectPrefab) {
        if (platform::GameObject* effect = platform::Instantiate(_highlightEffectPrefab, GetGameObject())) {
            effect->Transform()->SetAsFirstSibling();
            _highlightEffect = effect;
        }
    }
    if (auto* effect = _highlightEffect.Get()) effect->SetActive(highlight);
    _highlight = highlight;
    // Turning the highlight off leaves the sibling order as it is.
    if (highlight) Transform()->SetAsLastSibling();
}

platform::Outline* CellHolder::FindOutline() {
    // The flag also remembers a failed search, so a holder without an outline does not search its
    // children each time.
    if (!_outlineSearched) {
        _outlineSearched = true;
        _outline = GetComponentInChildren<platform::Outline>(true);
    }
    return _outline.Get();
}

platform::Color CellHolder::OutlineColor() const {
    auto* outline = const_cast<CellHolder*>(this)->FindOutline();
    return outline ? outline->EffectColor() : platform::Color::Clear();
}

void CellHolder::SetOutlineColor(platform::Color color) {
    auto* outline = FindOutline();
    if (!outline) return;
    outline->SetEffectColor(color);
    outline->SetEnabled(color.a > MIN_VISIBLE_ALPHA);
}

void CellHolder::SetCurrentAestheticsInfo(AestheticsInfo info) {
    // The border handle marks a look as present; a background handle without one is neither
    // painted nor bound. Unbinding must come before the assignment below, which drops this
    // holder's references to the old handles.
    if (_currentAestheticsInfo.borderColor) {
        _currentAestheticsInfo.borderColor->GetBinder().UnBind(this);
        if (_currentAestheticsInfo.bgColor) _currentAestheticsInfo.bgColor->GetBinder().UnBind(this);
    }
    _currentAestheticsInfo = std::move(info);
    auto& border = _currentAestheticsInfo.borderColor;
    if (!border) return;
    // Painted directly, since a caching handle gets no binding that could deliver the colour.
    SetOutlineColor(border->Value());
    // Caching handles never report a change, so they are not worth a binding.
    if (!border->Cache()) border->GetBinder().Bind([this](const platform::Color& c) { SetOutlineColor(c); }, this);
    if (auto& bg = _currentAestheticsInfo.bgColor) {
        SetColor(bg->Value());
        if (!bg->Cache()) bg->GetBinder().Bind([this](const platform::Color& c) { SetColor(c); }, this);
    }
}

CellHolder::AestheticsInfo CellHolder::GetAestheticsInfoFor(const std::string& aesthetic) {
    using Handle = Tovak::Presets::PresetValue<platform::Color>;
    const std::string name = Upper(aesthetic);
    AestheticsInfo info;
    // "Default" becomes "BOX_HOLDER_BG_DEFAULT", so the caller's letter case does not matter.
    info.bgColor = std::make_shared<Handle>("BOX_HOLDER_BG_" + name, DEFAULT_BG);
    info.borderColor = std::make_shared<Handle>("BOX_HOLDER_BORDER_" + name, DEFAULT_BORDER);
    return info;
}

void CellHolder::OnPointerDown(platform::PointerEventData&) {
    if (_interactable && _active) Clicked.Raise(this);
}

// An empty info removes the bindings and returns before any colour is touched.
void CellHolder::OnDestroy() { SetCurrentAestheticsInfo(AestheticsInfo{}); }

} // namespace Game
