/*
 * Keeps a cell's label and three colours in step with its value and its look. Applying a look by
 * name fetches a shared set of colour handles, moves each component to its colour and then binds
 * to the handles so that later changes arrive through the same path. Colour moves made for a look
 * all pass through SetColor, which keeps at most one running transition per key. The handles are
 * shared and can outlive a cell, so a cell unbinds before it changes looks and when it is
 * destroyed.
 */
#include "board/MemberCell.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

namespace {
constexpr float MIN_VISIBLE_ALPHA = 0.0001f;
constexpr platform::Color DEFAULT_BG{1, 0.92156863f, 0.015686275f, 1};
constexpr platform::Color DEFAULT_TEXT{0, 0, 0, 1};
constexpr platform::Color DEFAULT_BORDER{0, 0, 0, 1};
// The label's size follows the cell's side, so small boards stay readable;
// the player's large numbers raise the share (a ValuePresets look).
constexpr const char* FONT_TO_SIDE_KEY = "CELL_FONT_TO_SIDE";
constexpr float FONT_TO_SIDE = 0.5f;

// Works byte by byte. The cast to unsigned char matters because toupper is undefined for negative
// char values.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Looks are shared by every cell of a run; the engine keeps one cache per run.
struct LookCache {
    // Keyed by the name exactly as requested, before upper-casing, so two spellings of one name
    // get separate entries whose handles compare unequal.
    std::unordered_map<std::string, MemberCell::AestheticsInfo> infos;
};

// Linear in each channel, alpha included: from 0.2 to 1.0 at n = 0.25 gives 0.4. The clamp keeps
// an overshooting n from passing the target.
platform::Color Blend(platform::Color from, platform::Color to, float n) {
    n = std::clamp(n, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * n, from.g + (to.g - from.g) * n, from.b + (to.b - from.b) * n,
            from.a + (to.a - from.a) * n};
}
} // namespace

// Hashes handle identity, not colour values, to agree with operator==. Null handles are allowed.
std::size_t MemberCell::AestheticsInfo::Hash() const {
    std::size_t h = std::hash<const void*>{}(bgColor.get());
    for (const void* p : {static_cast<const void*>(textColor.get()), static_cast<const void*>(borderColor.get())})
        h ^= std::hash<const void*>{}(p) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

void MemberCell::SetTextElement(platform::Text* text) { _text = text; }
void MemberCell::SetBackground(platform::Image* bg) { _bg = bg; }

void MemberCell::Awake() {
    if (!_bg) _bg = GetComponent<platform::Image>();
    if (!_text) _text = GetComponentInChildren<platform::Text>(true);
    _outline = GetComponentInChildren<platform::Outline>(true);
}

void MemberCell::OnDestroy() {
    // An info without a border handle makes SetAesthetics stop right after unbinding, so no shared
    // handle keeps a callback into this cell.
    SetAesthetics(AestheticsInfo{}, false);
    _animations.clear();
}

// Only a whole value that is a sign is replaced: "-" becomes the minus sign, while "-5" comes back
// unchanged.
std::string MemberCell::DisplayText(const std::string& value) {
    if (value == "-") return "\u2212";
    if (value == "x" || value == "X" || value == "*") return "\u00D7";
    if (value == "/") return "\u00F7";
    return value;
}

void MemberCell::SetValue(std::string value) {
    // The stored form is kept, so Value() still gives "-" where the label shows the printed sign.
    _value = std::move(value);
    if (auto* text = _text.Get()) text->SetText(DisplayText(_value));
}

void MemberCell::OnSizeChanged(float size) {
    // Read each time rather than cached, so a change of look reaches the next resize.
    const float share = Tovak::Presets::PresetValue<float>(FONT_TO_SIDE_KEY, FONT_TO_SIDE, false).Value();
    // With a share of 0.5, a cell of side 120 gets font size 60.
    if (auto* text = _text.Get()) text->SetFontSize(size * share);
}

// Cells already coloured hold their own shared pointers, so they keep their handles and bindings
// until a look is applied to them again.
void MemberCell::ForgetLooks() { platform::Engine::Current().Service<LookCache>().infos.clear(); }

platform::Color MemberCell::BgColor() const {
    auto* bg = _bg.Get();
    return bg ? bg->GetColor() : platform::Color::Clear();
}
void MemberCell::SetBgColor(platform::Color color) {
    if (auto* bg = _bg.Get()) bg->SetColor(color);
}
platform::Color MemberCell::TextColor() const {
    auto* text = _text.Get();
    return text ? text->GetColor() : platform::Color::Clear();
}
void MemberCell::SetTextColor(platform::Color color) {
    if (auto* text = _text.Get()) text->SetColor(color);
}
platform::Color MemberCell::OutlineColor() const {
    auto* outline = _outline.Get();
    return outline ? outline->EffectColor() : platform::Color::Clear();
}
void MemberCell::SetOutlineColor(platform::Color color) {
    auto* outline = _outline.Get();
    if (!outline) return;
    outline->SetEffectColor(color);
    // Runs on every step of a transition, so a border fading out stays enabled until its alpha
    // reaches the threshold.
    outline->SetEnabled(color.a > MIN_VISIBLE_ALPHA);
}

MemberCell::AestheticsInfo MemberCell::GetAestheticsInfoFor(const std::string& aesthetic) {
    auto& cache = platform::Engine::Current().Service<LookCache>().infos;
    auto it = cache.find(aesthetic);
    if (it != cache.end()) return it->second;
    using Handle = Tovak::Presets::PresetValue<platform::Color>;
    const std::string name = Upper(aesthetic);
    AestheticsInfo info;
    info.bgColor = std::make_shared<Handle>("BOX_" + name, DEFAULT_BG);
    info.textColor = std::make_shared<Handle>("BOX_TEXT_" + name, DEFAULT_TEXT);
    info.borderColor = std::make_shared<Handle>("BOX_BORDER_" + name, DEFAULT_BORDER);
    return cache.emplace(aesthetic, std::move(info)).first->second;
}

void MemberCell::SetAesthetics(const std::string& aesthetic, bool animate) {
    SetAesthetics(GetAestheticsInfoFor(aesthetic), animate);
    // Must come after the call above, which clears the name.
    _aestheticName = aesthetic;
}

void MemberCell::SetAesthetics(const AestheticsInfo& info, bool animate) {
    // Unbinding reads the current info, so it has to happen before that info is overwritten.
    Unsubscribe();
    _currentAestheticsInfo = info;
    _aestheticName.clear();
    // With no border handle the colours on show stay as they are, and running transitions go on.
    if (!_currentAestheticsInfo.borderColor) return;
    auto& ai = _currentAestheticsInfo;
    // The address of the member is only a key for the transition and is never dereferenced, so
    // border, background and text move independently.
    SetColor(&_outline, ai.borderColor->Value(), OutlineColor(), [this](platform::Color c) { SetOutlineColor(c); },
             animate);
    if (ai.bgColor)
        SetColor(&_bg, ai.bgColor->Value(), BgColor(), [this](platform::Color c) { SetBgColor(c); }, animate);
    if (ai.textColor)
        SetColor(&_text, ai.textColor->Value(), TextColor(), [this](platform::Color c) { SetTextColor(c); },
                 animate);
    Subscribe(animate);
}

void MemberCell::Unsubscribe() {
    auto& ai = _currentAestheticsInfo;
    if (!ai.borderColor) return;
    ai.borderColor->GetBinder().UnBind(this);
    if (ai.bgColor) ai.bgColor->GetBinder().UnBind(this);
    if (ai.textColor) ai.textColor->GetBinder().UnBind(this);
}

// Needs a border handle, which SetAesthetics has checked. The animate flag given with the look
// also governs later colour changes. One non-caching handle is enough for every present handle to
// be bound.
void MemberCell::Subscribe(bool animate) {
    auto& ai = _currentAestheticsInfo;
    // A caching handle never reports a change, and the cached looks are shared
    // by every cell, so binding to one would only make each unbind slower.
    if (ai.borderColor->Cache() && (!ai.bgColor || ai.bgColor->Cache()) && (!ai.textColor || ai.textColor->Cache()))
        return;
    ai.borderColor->GetBinder().Bind(
        [this, animate](const platform::Color& c) {
            SetColor(&_outline, c, OutlineColor(), [this](platform::Color v) { SetOutlineColor(v); }, animate);
        },
        this);
    if (ai.bgColor)
        ai.bgColor->GetBinder().Bind(
            [this, animate](const platform::Color& c) {
                SetColor(&_bg, c, BgColor(), [this](platform::Color v) { SetBgColor(v); }, animate);
            },
            this);
    if (ai.textColor)
        ai.textColor->GetBinder().Bind(
            [this, animate](const platform::Color& c) {
                SetColor(&_text, c, TextColor(), [this](platform::Color v) { SetTextColor(v); }, animate);
            },
            this);
}

void MemberCell::SetColor(const void* component, platform::Color target, platform::Color current, ColorSetter setter,
                          bool animate) {
    // The caller read `current` before this stop, so a transition interrupted halfway continues
    // from the colour on show.
    if (auto it = _animations.find(component); it != _animations.end()) {
        StopRoutine(it->second.handle);
        _animations.erase(it);
    }
    // An empty setter therefore just cancels the running transition.
    if (!setter) return;
    if (!animate || !IsAlive()) {
        setter(target);
        return;
    }
    // The routine's first step runs inside StartRoutine and may already finish
    // it, so the record is made first and its token tells a stale finish apart.
    const std::uint64_t token = ++_animationToken;
    _animations[component] = Animation{token, {}};
    auto finished = [this, component, token] {
        auto it = _animations.find(component);
        // If transition 1 was replaced by transition 2, a late finish carrying token 1 leaves
        // record 2 in place.
        if (it != _animations.end() && it->second.token == token) _animations.erase(it);
    };
    // Progress runs from 0 to 1 rather than through colour distance, so all channels arrive
    // together and the duration does not depend on how far apart the colours are.
    auto handle = StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(
        0, 1, [setter, current, target](float n) { setter(Blend(current, target, n)); }, finished,
        COLOR_ANIMATION_SPEED));
    // Looked up afresh because the first step may have erased the record. Storing the handle
    // regardless would leave IsAnimating true for a finished transition.
    auto it = _animations.find(component);
    if (it != _animations.end() && it->second.token == token) {
        if (handle) it->second.handle = handle;
        else _animations.erase(it);
    }
}

bool MemberCell::IsAnimating(const void* component) const { return _animations.count(component) != 0; }

} // namespace Game
