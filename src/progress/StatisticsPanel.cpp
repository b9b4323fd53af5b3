/*
 * Builds an overlay card with a name label and a value label per row, and fills in the values each
 * time the panel is enabled. Build makes the labels in the order of ROWS, Values returns its texts
 * in that same order, and Refresh pairs them by index alone, so a row added, removed or moved in
 * one must change in the other. The values come from the stored records, so a statistic changed in
 * memory shows only after it is saved and the panel refreshed. Rows reads the labels back for the
 * automation dump.
 */
#include "progress/StatisticsPanel.h"

#include <cstdio>

#include "flow/Widgets.h"
#include "language/LocalText.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/PresetServer.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "progress/DailyRecord.h"
#include "progress/Statistics.h"

namespace Game::Progress {

using namespace platform;
using Tovak::Presets::TextFormat;

namespace {
// Text presets of the row names, with what shows without them.
const std::pair<const char*, const char*> ROWS[] = {
    {"STATS_COMPLETED", "Levels completed"},       {"STATS_NO_HINT", "Completed without a hint"},
    {"STATS_HINTS", "Hints used"},                 {"STATS_HINTS_EXPLAINED", "Hints explained"},
    {"STATS_NUDGES", "Where to look, asked"},      {"STATS_REWINDS", "Mistakes rewound"},
    {"STATS_SKIPPED", "Levels skipped"},
    {"STATS_TOTAL_TIME", "Total solving time"},    {"STATS_AVERAGE_TIME", "Average solving time"},
    {"STATS_FASTEST", "Fastest level"},            {"STATS_MOVES", "Moves per level"},
    {"STATS_STREAK", "Current streak"},            {"STATS_BEST_STREAK", "Best streak"},
    {"STATS_DAILY_SOLVED", "Daily puzzles solved"}, {"STATS_DAILY_STREAK", "Daily streak"},
};
// Taken from the table, so the loop in Build follows its length. Values has to return as many
// texts, now 15: a missing one would leave the last labels blank, and an extra one would not be
// shown.
constexpr int ROW_COUNT = sizeof(ROWS) / sizeof(ROWS[0]);
constexpr float ROW_PITCH = 84;
constexpr Vector2 CARD_SIZE{1000, 1700};

std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

std::string Days(int days) { return LocalText::Count("DAYS_COUNT", days, {"{0} day", "{0} days"}); }

void RegisterDump() {
    // Build can run more than once, but the dump entry is registered only the first time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    automation::Dump::Register("statisticsPanel", []() -> nlohmann::json {
        // Looks the panel up at each dump instead of capturing a pointer, because the registration
        // is made once and may outlast the panel it was made for. Without a panel the dump holds
        // null.
        auto* panel = StatisticsPanel::Instance();
        if (!panel) return nullptr;
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& [name, value] : panel->Rows()) rows.push_back({{"name", name}, {"value", value}});
        return {{"open", panel->Showing()}, {"rows", rows}};
    });
}
} // namespace

StatisticsPanel* StatisticsPanel::Instance() {
    return platform::EngineInstance<StatisticsPanel>::Get();
}

StatisticsPanel* StatisticsPanel::Build(GameObject* canvas) {
    auto* panel = Widgets::OverlayPanel<StatisticsPanel>("StatisticsPanel", canvas);
    GameObject* root = panel->GetGameObject();
    RegisterDump();
    // The close handler captures this reference rather than the raw pointer, and tests it before
    // each use.
    Ref<StatisticsPanel> ref(panel);
    GameObject* card = Widgets::Card(root, CARD_SIZE);
    Widgets::PresetLabel(card, "Title", "STATS_TITLE", "Statistics", Widgets::FONT_TITLE, {700, 110}, {0, 745})
        ->SetBold(true);
    const float top = 610;
    for (int i = 0; i < ROW_COUNT; ++i) {
        // Rows run downwards from 610 in steps of 84, so the fifteenth sits at 610 - 14 * 84 =
        // -566, above the close button at -760. More rows, or a larger pitch, eat into that gap.
        const float y = top - static_cast<float>(i) * ROW_PITCH;
        // Rows 0, 2, 4 and so on get a stripe, 76 high within the pitch of 84.
        if (i % 2 == 0)
            Widgets::Box(card, "Stripe", {CARD_SIZE.x - 60, ROW_PITCH - 8}, {0, y}, "STATS_STRIPE",
                         Widgets::ValueOf(Widgets::RADIUS_BUTTON) * 0.5f)
                ->SetRaycastTarget(false);
        Text* name = Widgets::PresetLabel(card, "Name", ROWS[i].first, ROWS[i].second, Widgets::FONT_BODY, {560, 80},
                                          {-170, y}, Widgets::INK_SOFT);
        name->SetAlignment(TextAnchor::MiddleLeft);
        // Starts empty; the text comes from Refresh.
        Text* value = Widgets::Label(card, "Value", "", Widgets::FONT_BODY, {360, 80}, {270, y});
        value->SetAlignment(TextAnchor::MiddleRight);
        value->SetBold(true);
        // Both lists grow together, so index i in either belongs to ROWS[i].
        panel->_names.emplace_back(name);
        panel->_values.emplace_back(value);
    }
    Widgets::CaptionButton(card, "Close", {420, 110}, {0, -760}, Widgets::DARK)->OnClick().Subscribe([ref] {
        // Closes only from the fully shown state, so a click during any other show state, such as
        // a second one while the panel is leaving, does nothing.
        if (ref && ref->Showing() && ref->CurrentShowState() == ShowState::Show) ref->Exit();
    });
    return panel;
}

void StatisticsPanel::OnDestroy() {
    platform::EngineInstance<StatisticsPanel>::Clear(this);
    ShowHidable::OnDestroy();
}

void StatisticsPanel::OnEnable() {
    // The base class goes first, then the values are read anew, so play since the last opening is
    // included.
    ShowHidable::OnEnable();
    Refresh();
}

// Works only from its arguments for the numbers and the day, reading neither the store nor the
// clock. The current streak is judged against today: with a streak of 4 and a last day of 100 it
// shows 4 on day 101 and 0 on day 102, while the best streak is shown as stored.
std::vector<std::string> StatisticsPanel::Values(const Statistics& s, const DailyRecord& daily, int today) {
    const std::string moves = LocalText::Decimal(s.MovesPerLevel(), 1);
    // Stands in for the averages and the fastest level until a level has been completed, where a 0
    // would look like a real result.
    const std::string none = TextOf("STATS_NONE", "-");
    return {std::to_string(s.completed),
            std::to_string(s.completedWithoutHint),
            std::to_string(s.hintsUsed),
            std::to_string(s.hintsExplained),
            std::to_string(s.nudges),
            std::to_string(s.rewinds),
            std::to_string(s.skipped),
            LocalText::Duration(s.totalSeconds),
            s.completed ? LocalText::Duration(s.AverageSeconds()) : none,
            s.fastestLevel ? TextFormat::Format(TextOf("STATS_FASTEST_FORMAT", "Level {0}: {1}"),
                                                {s.fastestLevel, LocalText::Duration(s.fastestSeconds)})
                           : none,
            s.completed ? moves : none,
            Days(s.StreakOn(today)),
            Days(s.bestStreak),
            std::to_string(daily.solved.size()),
            Days(daily.StreakOn(today))};
}

void StatisticsPanel::Refresh() {
    const auto values = Values(Statistics::Load(), DailyRecord::Load(), Statistics::Today());
    // Stops at the shorter list, so a refresh before Build has added the labels does nothing; a
    // label that no longer exists is skipped.
    for (std::size_t i = 0; i < _values.size() && i < values.size(); ++i)
        if (auto* text = _values[i].Get()) text->SetText(values[i]);
}

// A missing label gives an empty string instead of being left out, so each row keeps its position.
std::vector<std::pair<std::string, std::string>> StatisticsPanel::Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t i = 0; i < _names.size() && i < _values.size(); ++i)
        rows.emplace_back(_names[i] ? _names[i]->GetText() : "", _values[i] ? _values[i]->GetText() : "");
    return rows;
}

} // namespace Game::Progress
