/*
 * Lays out the calendar card once with a fixed pool of day tiles, then rewrites their text, colour
 * and state whenever the month or the day changes. ShowMonthOf and StepMonth set _monthStart and
 * hand over to Refresh, which paints the card from the clock and the stored DailyRecord. A tap on
 * a tile passes the day Refresh last wrote into it to Play, which checks that day against the
 * clock again before it loads the level. Days are plain whole-day numbers, so moving within a
 * month is addition and only month steps need a calendar date.
 */
#include "progress/CalendarPanel.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/LoadGameData.h"
#include "flow/Widgets.h"
#include "language/LocalText.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/ColorPreset.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "presets/TextPreset.h"
#include "progress/DailyRecord.h"
#include "progress/DailyReturn.h"

namespace Game::Progress {

using namespace platform;
using Tovak::Presets::TextFormat;

namespace {
constexpr Vector2 CARD_SIZE{940, 1420};
constexpr float TILE = 112;
// Distance from centre to centre, so tiles of 112 stand 12 apart. Seven columns span 6 * 124 + 112
// = 856 of the card's 940.
constexpr float PITCH = 124;
constexpr float GRID_TOP = 330;  // centre of the first week's row
// A month of 31 days that starts in the last column needs 6 + 31 = 37 cells, more than the 35 of
// five rows.
constexpr int WEEKS = 6;

// Colour keys of ColorPresets (the level map's).
constexpr const char* TILE_SOLVED = "MAP_TILE_DONE";
constexpr const char* TILE_TODAY = "UI_BUTTON_ACCENT";
constexpr const char* TILE_OPEN = "UI_BUTTON_PRIMARY";
constexpr const char* TILE_LOCKED = "MAP_TILE_LOCKED";
constexpr const char* TILE_LOCKED_INK = "MAP_TILE_LOCKED_INK";


std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

const char* StateName(CalendarPanel::DayState state) {
    switch (state) {
    case CalendarPanel::DayState::Solved: return "solved";
    case CalendarPanel::DayState::Open: return "open";
    case CalendarPanel::DayState::Locked: return "locked";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point here when a state is added.
    return "locked";
}

// Registers the "daily" section once per process, however often Build runs. The callback captures
// nothing and looks up the level manager and the panel when it runs, so it is not tied to the
// panel that registered it.
void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    automation::Dump::Register("daily", []() -> nlohmann::json {
        const int today = Clock::Today();
        const DailyRecord record = DailyRecord::Load();
        nlohmann::json solved = nlohmann::json::array(), onTime = nlohmann::json::array();
        for (int day : record.solved) solved.push_back(Clock::Format(day));
        for (int day : record.onTime) onTime.push_back(Clock::Format(day));
        nlohmann::json out = {{"today", Clock::Format(today)},
                              {"streak", record.StreakOn(today)},
                              {"bestStreak", record.BestStreak()},
                              {"solved", solved},
                              {"solvedOnTime", onTime}};
        // "playing" and "calendar" are optional keys: the first is left out when no daily is on
        // the board, the second when there is no panel.
        if (auto* levels = LevelManager::Instance(); levels && levels->PlayingDaily())
            out["playing"] = Clock::Format(levels->DailyDay());
        if (auto* panel = CalendarPanel::Instance()) {
            nlohmann::json days = nlohmann::json::array();
            const Clock::Date first = Clock::DateOf(panel->MonthStart());
            for (int d = 0; d < Clock::DaysInMonth(first.year, first.month); ++d) {
                const int day = panel->MonthStart() + d;
                days.push_back({{"date", Clock::Format(day)}, {"state", StateName(CalendarPanel::StateOf(day, today))}});
            }
            out["calendar"] = {{"open", panel->Showing()},
                               {"month", Clock::Format(panel->MonthStart()).substr(0, 7)},
                               {"streakText", panel->StreakText()},
                               {"days", days}};
        }
        return out;
    });
}
} // namespace

CalendarPanel* CalendarPanel::Instance() {
    return platform::EngineInstance<CalendarPanel>::Get();
}

// Solved wins over the date, so a solved day that has become too old to play still reads as
// Solved. The record is loaded on each call; Refresh, which goes over a whole month, loads it once
// and applies the same order itself.
CalendarPanel::DayState CalendarPanel::StateOf(int day, int today) {
    if (DailyRecord::Load().Solved(day)) return DayState::Solved;
    return DailyRecord::Playable(day, today) ? DayState::Open : DayState::Locked;
}

// Checks the day itself instead of relying on the button that was tapped, since a tile may have
// been painted before the day changed. A locked day returns false with nothing remembered or
// loaded. A solved day within the range passes and can be played again.
bool CalendarPanel::Play(int day) {
    if (!DailyRecord::Playable(day, Clock::Today())) return false;
    // The way back from the day is the level on the board now.
    if (auto* levels = LevelManager::Instance()) DailyReturn::Remember(levels->Level());
    // Comes after Remember, which needs the number of the level being left. When that level is
    // itself a daily, Remember ignores it, so going from one daily to another keeps the way back
    // to the ordinary level.
    MyGame::GameManager::LoadGame(LoadGameData{LevelManager::DailyLevel(day)}, true, 1);
    return true;
}

CalendarPanel* CalendarPanel::Build(GameObject* canvas) {
    auto* panel = Widgets::OverlayPanel<CalendarPanel>("CalendarPanel", canvas);
    GameObject* root = panel->GetGameObject();
    RegisterDump();
    // The click handlers hold this Ref and test it before use, so they do not depend on the panel
    // still being there when they run.
    Ref<CalendarPanel> ref(panel);
    GameObject* card = Widgets::Card(root, CARD_SIZE);
    Widgets::PresetLabel(card, "Title", "DAILY_TITLE", "Daily puzzle", Widgets::FONT_TITLE, {700, 110}, {0, 610})
        ->SetBold(true);
    panel->_month = Widgets::Label(card, "Month", "", Widgets::FONT_BODY, {520, 90}, {0, 490});
    panel->_month->SetBold(true);
    Widgets::IconButton(card, "Previous month", "ICON_PREVIOUS", "IconPrevious", {100, 100}, {-360, 490})
        ->OnClick()
        .Subscribe([ref] {
            if (ref) ref->StepMonth(-1);
        });
    Widgets::IconButton(card, "Next month", "ICON_NEXT", "IconNext", {100, 100}, {360, 490})->OnClick().Subscribe([ref] {
        if (ref) ref->StepMonth(1);
    });
    // Monday first; the initials are the language's (Refresh).
    for (int c = 0; c < 7; ++c)
        panel->_weekdays.emplace_back(Widgets::Label(card, "Weekday", "", Widgets::FONT_SMALL, {TILE, 60},
                                                     {(static_cast<float>(c) - 3) * PITCH, GRID_TOP + 90},
                                                     Widgets::INK_SOFT));
    for (int i = 0; i < WEEKS * 7; ++i) {
        Tile tile;
        auto* go = GameObject::Create("Day", card);
        // Column 3 is the middle of the card. Tile 9 is in column 2 of row 1, so it sits at x = (2
        // - 3) * 124 = -124 and y = 330 - 124 = 206.
        go->Transform()->Place({0.5f, 0.5f}, {TILE, TILE},
                               {(static_cast<float>(i % 7) - 3) * PITCH, GRID_TOP - static_cast<float>(i / 7) * PITCH});
        auto* face = go->AddComponent<Image>();
        face->SetRoundedRectangle(Widgets::ValueOf(Widgets::RADIUS_BUTTON) * 0.8f);
        auto* button = go->AddComponent<Button>();
        button->SetTargetGraphic(face);
        Text* label = Widgets::Label(go, "Text", "", Widgets::FONT_BODY, {TILE - 10, TILE - 10}, {0, 0});
        label->SetBold(true);
        // Its colour follows the day's state (Refresh), not the label's preset.
        if (auto* preset = go->FindChild("Text")->GetComponent<Tovak::Presets::ColorPreset>()) preset->SetEnabled(false);
        // A solved day carries a tick in its corner.
        Image* mark = Widgets::Icon(go, "Solved", "ICON_CHECK", "IconCheck", {40, 40}, {TILE / 2 - 22, -TILE / 2 + 22});
        // The mark lies over the tile's corner; as a raycast target it could take a tap meant for
        // the button beneath.
        mark->SetRaycastTarget(false);
        tile.mark = mark->GetGameObject();
        // The handler keeps the index, not a pointer or a day: the vector may move its tiles while
        // it grows, and a tile stands for another day in another month, so the day is looked up at
        // the tap.
        const std::size_t index = panel->_tiles.size();
        button->OnClick().Subscribe([ref, index] {
            if (ref && index < ref->_tiles.size()) Play(ref->_tiles[index].day);
        });
        tile.object = go;
        tile.face = face;
        tile.label = label;
        tile.button = button;
        panel->_tiles.push_back(tile);
    }
    // The last row is centred on 330 - 5 * 124 = -290 and ends at -346. This line is 80 high
    // around -394, so it begins at -354, just below the tiles. Changing WEEKS or PITCH moves both
    // lines along, but not the buttons at -600.
    panel->_streak = Widgets::Label(card, "Streak", "", Widgets::FONT_BODY, {800, 80},
                                    {0, GRID_TOP - WEEKS * PITCH + 20});
    panel->_next = Widgets::Label(card, "Next puzzle", "", Widgets::FONT_SMALL, {800, 60},
                                  {0, GRID_TOP - WEEKS * PITCH - 60}, Widgets::INK_SOFT);
    Button* playToday = Widgets::CaptionButton(card, "Play today", {420, 120}, {-220, -600});
    // Asks the clock at the tap, not at build time, so a card left open past midnight starts the
    // new day's puzzle.
    playToday->OnClick().Subscribe([] { Play(Clock::Today()); });
    panel->_playToday = playToday;
    // Its words follow the day ("Play today" or "Solved today"), set in Refresh.
    if (auto* preset = Widgets::CaptionPreset(playToday)) preset->SetEnabled(false);
    if (GameObject* text = playToday->GetGameObject()->FindChild("Text")) panel->_playTodayText = text->GetComponent<Text>();
    // Acts only in the Show state, so another tap during the hide animation starts no second Exit.
    Widgets::CaptionButton(card, "Close", {380, 120}, {220, -600}, Widgets::DARK)->OnClick().Subscribe([ref] {
        if (ref && ref->Showing() && ref->CurrentShowState() == ShowState::Show) ref->Exit();
    });
    // Has to come last: Refresh passes over widgets that are not there yet, so an earlier call
    // would leave them blank.
    panel->ShowMonthOf(Clock::Today());
    return panel;
}

void CalendarPanel::OnDestroy() {
    platform::EngineInstance<CalendarPanel>::Clear(this);
    ShowHidable::OnDestroy();
}

// Goes back to the current month, whichever month was shown before, and reads the record anew, so
// a puzzle solved in the meantime gets its mark.
void CalendarPanel::OnEnable() {
    ShowHidable::OnEnable();
    ShowMonthOf(Clock::Today());
}

// Compares the clock with the _today that Refresh stored, so the card is repainted once per change
// of day and not on each frame. The new day's month is shown then, even if the player had stepped
// to another one.
void CalendarPanel::Update() {
    // A day that changes while the calendar is open moves today's mark and what is locked.
    if (Clock::Today() != _today) ShowMonthOf(Clock::Today());
    // A text that is not empty means today's puzzle is solved, because Refresh empties the line
    // otherwise. The day check runs first, so at midnight the line is already set for the new day.
    if (auto* next = _next.Get(); next && !next->GetText().empty())
        next->SetText(NextPuzzleText(Clock::MinutesToTomorrow()));
}

// Splits off whole hours: 312 minutes become 5 and 12, and 59 become 0 and 59.
std::string CalendarPanel::NextPuzzleText(int minutes) {
    return TextFormat::Format(TextOf("DAILY_NEXT_FORMAT", "Next puzzle in {0} h {1} min"), {minutes / 60, minutes % 60});
}

// Takes any day of the month and goes to its first, which keeps _monthStart on a first day;
// Refresh counts the tiles from there.
void CalendarPanel::ShowMonthOf(int day) {
    const Clock::Date date = Clock::DateOf(day);
    _monthStart = Clock::DayOf(date.year, date.month, 1);
    Refresh();
}

void CalendarPanel::StepMonth(int months) {
    Clock::Date date = Clock::DateOf(_monthStart);
    // Counts months with January as 0, so the turn of a year needs no special case. December 2024
    // is 2024 * 12 + 11 = 24299; one month on, 24300 / 12 gives 2025 and 24300 % 12 + 1 gives
    // month 1.
    int index = date.year * 12 + (date.month - 1) + months;
    _monthStart = Clock::DayOf(index / 12, index % 12 + 1, 1);
    Refresh();
}

std::string CalendarPanel::StreakText() const { return _streak ? _streak->GetText() : ""; }

// Can be called again at any time, since it sets each state outright and skips a widget whose Ref
// is empty. The record is loaded once, so the tiles, the button and the streak agree with each
// other.
void CalendarPanel::Refresh() {
    _today = Clock::Today();
    const DailyRecord record = DailyRecord::Load();
    const Clock::Date first = Clock::DateOf(_monthStart);
    if (auto* month = _month.Get())
        month->SetText(LocalText::MonthYear(_monthStart));
    // The number of empty cells before the first day. For a month that starts on a Wednesday it is
    // 2: tiles 0 and 1 come to -1 and 0 and are hidden, and tile 2 becomes 2 - 2 + 1 = day 1.
    const int lead = Clock::Weekday(_monthStart);
    const int length = Clock::DaysInMonth(first.year, first.month);
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) {
        Tile& tile = _tiles[static_cast<std::size_t>(i)];
        const int dayOfMonth = i - lead + 1;
        auto* go = tile.object.Get();
        if (!go) continue;
        const bool inMonth = dayOfMonth >= 1 && dayOfMonth <= length;
        go->SetActive(inMonth);
        if (!inMonth) continue;
        // Set for shown tiles only; a hidden tile keeps the day of an earlier month, which does
        // not matter while it is inactive.
        tile.day = _monthStart + dayOfMonth - 1;
        go->SetName("Day " + Clock::Format(tile.day));
        const bool solved = record.Solved(tile.day);
        const bool playable = DailyRecord::Playable(tile.day, _today);
        // The order decides: today loses its accent once it is solved, and a solved day keeps its
        // colour even when it is too old to play.
        const char* colour = solved ? TILE_SOLVED : tile.day == _today ? TILE_TODAY : playable ? TILE_OPEN : TILE_LOCKED;
        if (auto* face = tile.face.Get()) face->SetColor(Widgets::ColorOf(colour));
        if (auto* label = tile.label.Get()) {
            label->SetText(std::to_string(dayOfMonth));
            label->SetColor(Widgets::ColorOf(solved || playable ? Widgets::INK_ON_COLOR : TILE_LOCKED_INK));
        }
        // Depends on the date alone, so a recent solved day can be tapped and replayed, while an
        // older one shows its tick but takes no tap.
        if (auto* button = tile.button.Get()) button->SetInteractable(playable);
        if (auto* mark = tile.mark.Get()) mark->SetActive(solved);
    }
    // Today's puzzle solved: the button says so and when the next one comes.
    const bool solvedToday = record.Solved(_today);
    if (auto* button = _playToday.Get()) {
        button->GetGameObject()->SetName(solvedToday ? "Solved today" : "Play today");
        // Unlike today's tile, which stays tappable, this button is disabled once today's puzzle
        // is solved.
        button->SetInteractable(!solvedToday);
    }
    if (auto* text = _playTodayText.Get())
        text->SetText(solvedToday ? TextOf("DAILY_SOLVED_TODAY", "Solved today") : TextOf("DAILY_PLAY_TODAY", "Play today"));
    if (auto* next = _next.Get()) next->SetText(solvedToday ? NextPuzzleText(Clock::MinutesToTomorrow()) : "");
    // Counted from the real today, whichever month is on the card.
    const int streak = record.StreakOn(_today);
    if (auto* text = _streak.Get())
        text->SetText(TextFormat::Format(TextOf("DAILY_STREAK_FORMAT", "Daily streak: {0}"),
                                         LocalText::Count("DAYS_COUNT", streak, {"{0} day", "{0} days"})));
    // The loop stops at the shorter list, so fewer than seven names would leave the remaining
    // labels as they are.
    const std::vector<std::string> weekdays = LocalText::Weekdays();
    for (std::size_t c = 0; c < _weekdays.size() && c < weekdays.size(); ++c)
        if (auto* label = _weekdays[c].Get()) label->SetText(weekdays[c]);
}

} // namespace Game::Progress
