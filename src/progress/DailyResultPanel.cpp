/*
 * Shows how a finished daily went and offers the same facts as a line to copy. Current gathers a
 * DailyResult from the play tracker and the stored record; ShowResult keeps it and writes it into
 * the labels that Build left empty. Copy and the dump make their share text from the kept result,
 * so it matches the card even after the tracker has moved on to another level.
 */
#include "progress/DailyResultPanel.h"

#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "flow/Widgets.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "progress/DailyRecord.h"
#include "progress/DailyReturn.h"
#include "progress/PlayTracker.h"
#include "progress/Statistics.h"

namespace Game::Progress {

using namespace platform;
using Tovak::Presets::TextFormat;

namespace {
constexpr Vector2 CARD_SIZE{900, 1240};
constexpr Vector2 ROW_NAME{420, 90};
constexpr Vector2 ROW_VALUE{300, 90};

const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

// Gives, for example, "March 5, 2024". The clock's months count from 1 and the table from 0, hence
// the - 1; the month has to be 1 to 12.
std::string LongDate(int day) {
    const Clock::Date date = Clock::DateOf(day);
    return std::string(MONTHS[date.month - 1]) + " " + std::to_string(date.day) + ", " + std::to_string(date.year);
}

// Only exactly 1 takes the singular, so a streak of 0 reads "0 days" with the fallback text.
std::string Days(int days) {
    return TextFormat::Format(days == 1 ? TextOf("STATS_DAY_FORMAT", "{0} day") : TextOf("STATS_DAYS_FORMAT", "{0} days"),
                              days);
}

// The static flag keeps a second Build from registering the section again. The callback finds the
// panel when it runs, and without one the section is a JSON null instead of an object.
void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    automation::Dump::Register("dailyResult", []() -> nlohmann::json {
        auto* panel = DailyResultPanel::Instance();
        if (!panel) return nullptr;
        const DailyResult& r = panel->Result();
        nlohmann::json out = {{"open", panel->Showing()}, {"clipboard", Clipboard::Last()}, {"status", panel->Status()}};
        // Day 0 means that no result has been shown yet, or that the result came from an ordinary
        // level; the date and the share text would mean nothing then, so the keys are left out.
        if (r.day > 0)
            out.update({{"date", Clock::Format(r.day)},
                        {"seconds", r.seconds},
                        {"moves", r.moves},
                        {"hints", r.hints},
                        {"streak", r.streak},
                        {"share", DailyResultPanel::ShareText(r)}});
        return out;
    });
}

// The name's box runs from -410 to 10 and the value's from 110 to 410, which leaves equal margins
// on the card. Only the value label is returned, since the name is not changed after Build.
Text* Row(GameObject* card, const char* key, const char* name, float y) {
    Widgets::PresetLabel(card, "Name", key, name, Widgets::FONT_BODY, ROW_NAME, {-200, y})
        ->SetAlignment(TextAnchor::MiddleLeft);
    Text* value = Widgets::Label(card, "Value", "", Widgets::FONT_BODY, ROW_VALUE, {260, y});
    value->SetAlignment(TextAnchor::MiddleRight);
    value->SetBold(true);
    return value;
}
} // namespace

DailyResultPanel* DailyResultPanel::Instance() { return platform::EngineInstance<DailyResultPanel>::Get(); }

void DailyResultPanel::OnDestroy() {
    platform::EngineInstance<DailyResultPanel>::Clear(this);
    ShowHidable::OnDestroy();
}

// Reads live state, so it has to be called while the tracker still follows `level`. The solve has
// to be marked and saved beforehand too, or today's puzzle is missing from the streak.
DailyResult DailyResultPanel::Current(int level) {
    DailyResult result;
    // A daily's level number is the base plus the day, so the subtraction gives the day back. An
    // ordinary level gets 0.
    result.day = LevelManager::IsDailyLevel(level) ? level - LevelManager::DAILY_LEVEL_BASE : 0;
    // Without a tracker, or with one that follows another level, the time, moves and hints stay 0
    // instead of taking another puzzle's numbers.
    if (auto* tracker = PlayTracker::Instance(); tracker && tracker->Level() == level) {
        result.seconds = tracker->Seconds();
        result.moves = tracker->Moves();
        result.hints = tracker->HintsUsed();
    }
    // The streak as of today, not as of the puzzle's day: a past day solved late shows the current
    // run without adding to it.
    result.streak = DailyRecord::Load().StreakOn(Clock::Today());
    return result;
}

// The placeholders {0} to {4} stand for the values in the order listed. A format under the key can
// place them differently, but changing the list's order would change what each number means there.
std::string DailyResultPanel::ShareText(const DailyResult& result) {
    return TextFormat::Format(TextOf("DAILY_SHARE_FORMAT",
                                     "Sumweave daily {0}: solved in {1}, {2} moves, {3} hints, daily streak {4}"),
                              {Clock::Format(result.day), Statistics::FormatSeconds(result.seconds), result.moves,
                               result.hints, result.streak});
}

DailyResultPanel* DailyResultPanel::Build(GameObject* canvas) {
    auto* panel = Widgets::OverlayPanel<DailyResultPanel>("DailyResultPanel", canvas);
    GameObject* root = panel->GetGameObject();
    RegisterDump();
    Ref<DailyResultPanel> ref(panel);
    GameObject* card = Widgets::Card(root, CARD_SIZE);
    Widgets::PresetLabel(card, "Title", "DAILY_RESULT_TITLE", "Daily puzzle solved", Widgets::FONT_TITLE, {800, 110},
                         {0, 500})
        ->SetBold(true);
    // The day with the calendar's tick beside it.
    Image* tick = Widgets::Box(card, "Tick", {84, 84}, {-300, 380}, "MAP_TILE_DONE",
                               Widgets::ValueOf(Widgets::RADIUS_BUTTON) * 0.8f);
    tick->SetRaycastTarget(false);
    Widgets::Icon(tick->GetGameObject(), "Check", "ICON_CHECK", "IconCheck", {52, 52}, {0, 0})->SetRaycastTarget(false);
    panel->_date = Widgets::Label(card, "Date", "", Widgets::FONT_BODY, {560, 90}, {60, 380});
    panel->_date->SetBold(true);
    panel->_time = Row(card, "DAILY_RESULT_TIME", "Time", 250);
    panel->_moves = Row(card, "DAILY_RESULT_MOVES", "Moves", 150);
    panel->_hints = Row(card, "DAILY_RESULT_HINTS", "Hints", 50);
    panel->_streak = Row(card, "STATS_DAILY_STREAK", "Daily streak", -50);
    panel->_status = Widgets::Label(card, "Status", "", Widgets::FONT_SMALL, {800, 70}, {0, -170}, Widgets::INK_SOFT);
    Button* copy = Widgets::CaptionButton(card, "Copy result", {560, 120}, {0, -290}, Widgets::ACCENT);
    if (GameObject* text = copy->GetGameObject()->FindChild("Text"))
        text->GetComponent<Text>()->SetText(TextOf("DAILY_COPY_CAPTION", "Copy result"));
    copy->OnClick().Subscribe([ref] {
        if (ref) ref->Copy();
    });
    // Named "Back" like the game screen's own way back, whose caption it shares.
    Button* back = Widgets::CaptionButton(card, "Back", {560, 120}, {0, -440});
    if (GameObject* text = back->GetGameObject()->FindChild("Text")) panel->_backText = text->GetComponent<Text>();
    // The caption carries a level number of varying length; the limit holds it to a single line.
    if (auto* text = panel->_backText.Get()) text->SetMaxLines(1);
    // GoBack is static and finds the card through Instance(), so this handler needs no Ref.
    back->OnClick().Subscribe([] { DailyReturn::GoBack(); });
    return panel;
}

// Can be called while the card is already open: the rows are rewritten, the status line is cleared
// so that an earlier "Copied" does not stay beside a new result, and Show is skipped.
void DailyResultPanel::ShowResult(const DailyResult& result) {
    _result = result;
    if (auto* t = _date.Get()) t->SetText(LongDate(result.day));
    if (auto* t = _time.Get()) t->SetText(Statistics::FormatSeconds(result.seconds));
    if (auto* t = _moves.Get()) t->SetText(std::to_string(result.moves));
    if (auto* t = _hints.Get()) t->SetText(std::to_string(result.hints));
    if (auto* t = _streak.Get()) t->SetText(Days(result.streak));
    if (auto* t = _status.Get()) t->SetText("");
    // The level to go back to depends on progress and on the remembered level, so the caption is
    // worked out at each showing and not in Build.
    if (auto* t = _backText.Get()) t->SetText(DailyReturn::Caption());
    if (!Showing()) Show(true);
}

// Either outcome is told on the card as well as returned. Nothing else changes on failure, so the
// player can simply tap again.
bool DailyResultPanel::Copy() {
    const bool copied = Clipboard::Set(ShareText(_result));
    if (auto* t = _status.Get())
        t->SetText(copied ? TextOf("DAILY_COPIED", "Copied to the clipboard")
                          : TextOf("DAILY_COPY_FAILED", "The clipboard could not be reached"));
    return copied;
}

std::string DailyResultPanel::Status() const { return _status ? _status->GetText() : ""; }

} // namespace Game::Progress
