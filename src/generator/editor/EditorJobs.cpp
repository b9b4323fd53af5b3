// Progress and end messages of the editor's jobs.
#include "generator/editor/EditorJobs.h"

#include <algorithm>

#include "generator/GridEquationGenerator.h"
#include "generator/editor/EditorStatus.h"

namespace Game::LevelEditor::EditorJobs {

namespace {

std::string Attempts(int attempts) { return EditorStatus::Count(attempts, "attempt", "attempts"); }
std::string Equations(int count) { return EditorStatus::Count(count, "equation", "equations"); }

} // namespace

std::string Progress(const std::string& name, int attempts, const std::string& detail) {
    return name + ": attempt " + std::to_string(attempts) + (detail.empty() ? "" : ", " + detail) +
           " (press Stop to end)";
}

// With a bar of 1060 and a marker of 120 the room is 940: the centre stands at 60 on tick 0, 530
// on tick 30, 1000 on tick 60 and 530 again on tick 90.
float MarkerCentre(int ticks, float barWidth, float markerWidth) {
    // A marker wider than its bar gets no room and stays put, instead of sweeping backwards.
    const float room = std::max(0.0f, barWidth - markerWidth);
    // Expects ticks to count up from 0, since % keeps a negative sign and would put the marker
    // left of its bar.
    const int phase = ticks % 120;
    // Rises from 0 to 1 over 60 ticks and falls back over the next 60; phase 90 gives 30 / 60 =
    // 0.5.
    const float t = (phase < 60 ? phase : 120 - phase) / 60.0f;
    return markerWidth / 2 + room * t;
}

// The total is the generator's default, so the wording fits a filling that runs with that default.
std::string FillDetail(int fillingTry) {
    return "filling try " + std::to_string(fillingTry) + " of " +
           std::to_string(Algorithm::GridEquationGenerator::DEFAULT_MAX_ATTEMPTS);
}

std::string LayoutDone(int wanted, int attempts) { return "Laid out " + Equations(wanted) + " in " + Attempts(attempts); }

std::string LayoutGaveUp(int attempts, platform::Vector2Int size, int wanted, int last) {
    return "Gave up after " + std::to_string(attempts) + " attempts: no layout on " + std::to_string(size.x) + " x " +
           std::to_string(size.y) + " had " + Equations(wanted) + " (the last had " + std::to_string(last) +
           "); ask for fewer equations or a larger board";
}

std::string FillDone(int maxValue, int attempts) {
    return "Filled: every number is between 1 and " + std::to_string(maxValue) + " (" + Attempts(attempts) + ")";
}

std::string FillGaveUp(int attempts, int maxValue) {
    return "Gave up after " + std::to_string(attempts) + " fillings: none kept every number between 1 and " +
           std::to_string(maxValue) + "; raise Max Value or change the operator weights";
}

std::string Stopped(const std::string& name, int attempts) { return name + " stopped after " + Attempts(attempts); }

} // namespace Game::LevelEditor::EditorJobs
