/*
 * Builds the settings overlay from a table of switches and keeps its captions in step with the
 * stored choices. A row's index ties together its entry in SWITCHES, its button and its place in
 * _captions. A tap runs Toggle or NextLanguage, which change the setting through its owner and
 * then call Refresh to compose the captions again. The panel holds no copy of a setting, so a
 * change made elsewhere shows at the next refresh.
 */
#include "flow/SettingsPanel.h"

#include "flow/PlaySettings.h"
#include "flow/Widgets.h"
#include "language/Language.h"
#include "look/PlayerLook.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "presets/TextPreset.h"
#include "presets/TextFormat.h"

namespace Game {

using namespace platform;
using Tovak::Presets::TextFormat;

namespace {
// One on/off row of the panel. The plain function pointers let Toggle and Caption treat the
// switches alike, whichever class owns the setting.
struct Switch {
    const char* name;        // the button's name and the caption's fallback
    const char* captionKey;  // text preset of the caption
    bool (*get)();
    void (*set)(bool);
    // The words for the two states, when they are not "On" and "Off".
    const char* onKey = "SETTINGS_ON";
    const char* onText = "On";
    const char* offKey = "SETTINGS_OFF";
    const char* offText = "Off";
};
// The order here is the order on screen. A new row needs no other change to get a button, a
// caption and space on the card, but the "settings" dump lists its values by hand. In "Show right
// and wrong", true means only when asked, so that row brings its own words for both states.
const Switch SWITCHES[] = {
    {"Dark theme", "SETTINGS_DARK_CAPTION", &PlayerLook::Dark, &PlayerLook::SetDark},
    {"Large numbers", "SETTINGS_LARGE_CAPTION", &PlayerLook::LargeNumbers, &PlayerLook::SetLargeNumbers},
    {"Sort the pool", "SETTINGS_SORT_CAPTION", &PlayerLook::SortPool, &PlayerLook::SetSortPool},
    {"Show right and wrong", "SETTINGS_CHECK_CAPTION", &PlaySettings::CheckWhenAsked, &PlaySettings::SetCheckWhenAsked,
     "SETTINGS_CHECK_WHEN_ASKED", "when I ask", "SETTINGS_CHECK_AS_I_PLAY", "as I play"},
    {"Mark wrong sums", "SETTINGS_MARKS_CAPTION", &PlaySettings::MarkWrongSums, &PlaySettings::SetMarkWrongSums},
    {"Show timer", "SETTINGS_TIMER_CAPTION", &PlaySettings::ShowTimer, &PlaySettings::SetShowTimer},
};
constexpr int SWITCH_COUNT = sizeof(SWITCHES) / sizeof(SWITCHES[0]);

// The preset is looked up anew at each call, so a refresh works with the texts as they are then.
std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

std::string Caption(const Switch& s) {
    const std::string state = s.get() ? TextOf(s.onKey, s.onText) : TextOf(s.offKey, s.offText);
    return TextFormat::Format(TextOf("SETTINGS_SWITCH_FORMAT", "{0}: {1}"), {TextOf(s.captionKey, s.name), state});
}

std::string LanguageCaption() {
    return TextFormat::Format(TextOf("SETTINGS_SWITCH_FORMAT", "{0}: {1}"),
                              {TextOf("SETTINGS_LANGUAGE_CAPTION", "Language"), Language::NameOf(Language::Current())});
}

void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    automation::Dump::Register("settings", []() -> nlohmann::json {
        nlohmann::json out = {{"darkTheme", PlayerLook::Dark()},
                              {"largeNumbers", PlayerLook::LargeNumbers()},
                              {"sortPool", PlayerLook::SortPool()},
                              {"darkApplied", PlayerLook::Active(PlayerLook::DARK_THEME)},
                              {"largeApplied", PlayerLook::Active(PlayerLook::LARGE_NUMBERS)},
                              {"checkWhenAsked", PlaySettings::CheckWhenAsked()},
                              {"markWrongSums", PlaySettings::MarkWrongSums()},
                              {"showTimer", PlaySettings::ShowTimer()},
                              {"language", Language::Current()}};
        // The panel is looked up at the time of the dump, so one registration serves later panels
        // too. Without a panel, "open" and "captions" are left out and the choices are still
        // reported.
        if (auto* panel = SettingsPanel::Instance()) {
            out["open"] = panel->Showing();
            out["captions"] = panel->Captions();
        }
        return out;
    });
}
} // namespace

SettingsPanel* SettingsPanel::Instance() {
    return platform::EngineInstance<SettingsPanel>::Get();
}

SettingsPanel* SettingsPanel::Build(GameObject* canvas) {
    auto* panel = Widgets::OverlayPanel<SettingsPanel>("SettingsPanel", canvas);
    GameObject* root = panel->GetGameObject();
    RegisterDump();
    // The click handlers hold this reference and test it, so a click that comes after the panel is
    // gone does nothing.
    Ref<SettingsPanel> ref(panel);
    // A row a switch and one for the language, between the title and "Close".
    constexpr float PITCH = 140;
    // Six switches and the language make 7 rows, 980 high, on a card of 1440. The first row is
    // centred at 490 - 70 = 420, the sixth at -280, the language at -420 and "Close" at -610.
    const float rows = PITCH * static_cast<float>(SWITCH_COUNT + 1);
    GameObject* card = Widgets::Card(root, {1020, rows + 460});
    Widgets::PresetLabel(card, "Title", "SETTINGS_TITLE", "Settings", Widgets::FONT_TITLE, {800, 120},
                         {0, rows / 2 + 140})
        ->SetBold(true);
    // The switches' words are composed here (name and state), not read from one preset.
    auto composed = [](Button* button) -> Text* {
        // The caption's preset is switched off so that it does not put its own text over the
        // composed one.
        if (auto* preset = Widgets::CaptionPreset(button)) preset->SetEnabled(false);
        GameObject* text = button->GetGameObject()->FindChild("Text");
        return text ? text->GetComponent<Text>() : nullptr;
    };
    for (int i = 0; i < SWITCH_COUNT; ++i) {
        Button* button = Widgets::CaptionButton(card, SWITCHES[i].name, {960, 120},
                                                {0, rows / 2 - PITCH / 2 - PITCH * static_cast<float>(i)},
                                                Widgets::PRIMARY);
        button->OnClick().Subscribe([ref, i] {
            if (ref) ref->Toggle(i);
        });
        // Added even when no text was found, as an empty entry, so that the indices still match
        // SWITCHES.
        panel->_captions.emplace_back(composed(button));
    }
    Button* language = Widgets::CaptionButton(card, "Language", {960, 120},
                                              {0, rows / 2 - PITCH / 2 - PITCH * static_cast<float>(SWITCH_COUNT)},
                                              Widgets::PRIMARY);
    language->OnClick().Subscribe([ref] {
        if (ref) ref->NextLanguage();
    });
    panel->_language = composed(language);
    Widgets::CaptionButton(card, "Close", {420, 120}, {0, -rows / 2 - 120}, Widgets::DARK)->OnClick().Subscribe([ref] {
        // Acts only on a fully shown panel; a tap during the show or hide animation is ignored.
        if (ref && ref->Showing() && ref->CurrentShowState() == ShowState::Show) ref->Exit();
    });
    // Until here the buttons carry bare names, without their states.
    panel->Refresh();
    return panel;
}

void SettingsPanel::Toggle(int index) {
    if (index < 0 || index >= SWITCH_COUNT) return;
    // Flips the value as stored now and not as the caption shows it, so an outdated caption cannot
    // make a tap set the wrong state.
    SWITCHES[index].set(!SWITCHES[index].get());
    Refresh();
}

void SettingsPanel::NextLanguage() {
    const std::vector<std::string> shipped = Language::Shipped();
    const std::string current = Language::Current();
    std::size_t at = 0;
    while (at < shipped.size() && shipped[at] != current) ++at;
    // Steps to the next shipped language and wraps: with three of them, index 2 goes back to 0. A
    // current language that is not in the list leaves the search at the end and also leads to the
    // first.
    Language::Set(shipped[at + 1 < shipped.size() ? at + 1 : 0]);
    Refresh();
}

void SettingsPanel::Refresh() {
    // The second bound lets this run before Build has added the captions, when the list is still
    // short or empty.
    for (int i = 0; i < SWITCH_COUNT && i < static_cast<int>(_captions.size()); ++i)
        if (auto* text = _captions[static_cast<std::size_t>(i)].Get()) text->SetText(Caption(SWITCHES[i]));
    if (auto* text = _language.Get()) text->SetText(LanguageCaption());
}

// The switches come in table order and the language last. A missing text gives an empty string, so
// the positions stay fixed.
std::vector<std::string> SettingsPanel::Captions() const {
    std::vector<std::string> out;
    for (const auto& caption : _captions) out.push_back(caption ? caption->GetText() : "");
    out.push_back(_language ? _language->GetText() : "");
    return out;
}

void SettingsPanel::OnEnable() {
    ShowHidable::OnEnable();
    // Choices or the language may have changed while the panel was off.
    Refresh();
    // Dropping the old subscription first keeps a panel that is enabled repeatedly at a single
    // one.
    Language::Changed().Unsubscribe(_languageChanged);
    _languageChanged = Language::Changed().Subscribe([this] { Refresh(); });
}

void SettingsPanel::OnDestroy() {
    // The handler captures this panel, so it must not outlive it.
    Language::Changed().Unsubscribe(_languageChanged);
    platform::EngineInstance<SettingsPanel>::Clear(this);
    ShowHidable::OnDestroy();
}

} // namespace Game
