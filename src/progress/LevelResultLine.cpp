/*
 * Fills a label with the outcome of the solve each time the component is enabled. Refresh takes
 * the numbers from the play tracker, checks them against the saved statistics and hands the
 * wording to Describe, whose texts come from presets with English fallbacks.
 */
#include "progress/LevelResultLine.h"

#include <cmath>

#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "progress/PlayTracker.h"
#include "progress/Statistics.h"

namespace Game::Progress {

namespace {
std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}
} // namespace

std::string LevelResultLine::Describe(float seconds, int moves, int hints, bool best) {
    using Tovak::Presets::TextFormat;
    std::string line = TextFormat::Format(TextOf("LC_RESULT_FORMAT", "Time {0}   Moves {1}   Hints {2}"),
                                          {Statistics::FormatSeconds(seconds), moves, hints});
    if (best) line += "\n" + TextOf("LC_NEW_BEST", "New best time");
    return line;
}

void LevelResultLine::OnEnable() { Refresh(); }

void LevelResultLine::Refresh() {
    auto* label = _label.Get();
    auto* tracker = PlayTracker::Instance();
    auto* levels = LevelManager::Instance();
    // The tracker's numbers belong to its own level; once the level manager stands at another, the
    // label is blanked.
    if (!label || !tracker || !levels || tracker->Level() != levels->Level()) {
        if (label) label->SetText("");
        return;
    }
    // The statistics took this solve in already: it is the best when it is the fastest on record.
    const Statistics stats = Statistics::Load();
    // A lone completed level earns no mark. Otherwise level and time must both match the record:
    // solving the record level again in 50 s against 42 s shows none.
    const bool best = !LevelManager::IsDailyLevel(tracker->Level()) && stats.completed > 1 &&
                      stats.fastestLevel == tracker->Level() &&
                      std::fabs(stats.fastestSeconds - tracker->Seconds()) < 0.01f;
    label->SetText(Describe(tracker->Seconds(), tracker->Moves(), tracker->HintsUsed(), best));
}

} // namespace Game::Progress
