#pragma once
// The wording and bounds of the editor's repeating jobs (laying out, filling):
// what the running indicator says, where its marker stands after so many
// frames of work, and the messages a job ends with. The job routine itself is
// the editor's (`LevelGenerator::RunEnumerator`), as it runs on the screen.
#include <string>

#include "platform/Types.h"

namespace Game::LevelEditor::EditorJobs {

// "<name>: attempt N[, detail] (press Stop to end)".
std::string Progress(const std::string& name, int attempts, const std::string& detail);
// The marker's centre from its bar's left edge: it sweeps the bar and back every 120 frames worked.
float MarkerCentre(int ticks, float barWidth, float markerWidth);
// The filling's own progress within an attempt.
std::string FillDetail(int fillingTry);

std::string LayoutDone(int wanted, int attempts);
std::string LayoutGaveUp(int attempts, platform::Vector2Int size, int wanted, int last);
std::string FillDone(int maxValue, int attempts);
std::string FillGaveUp(int attempts, int maxValue);
std::string Stopped(const std::string& name, int attempts);

} // namespace Game::LevelEditor::EditorJobs
