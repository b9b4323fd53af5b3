#pragma once
// The automation script: one command a line, parsed completely before any of
// it runs so a typo is reported as "line N: ..." up front.
//
//   frames N | wait SECONDS | tap P | press P | move P | release
//   drag P P SECONDS | key NAME | text STRING | wheel P PIXELS | screenshot FILE | dump FILE | quit
//   undo, redo (a tap on the button named "Undo", "Redo") | date YYYY-MM-DD (the game's day from now on)
// where a point P is "X Y" in canvas pixels or a target: @holder(X,Y),
// @pool(I), @button(NAME). A verb written with "?" (tap? @button(Ok)) is
// skipped silently when its target does not exist. Blank lines and lines
// starting with '#' are ignored.
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform::automation {

struct ScriptPoint {
    // Either a literal canvas pixel or a target such as kind "button", argument "Hint".
    std::optional<Vector2> pixel;
    std::string targetKind;
    std::vector<std::string> targetArgs;
    std::string Describe() const;
};

struct ScriptCommand {
    int line = 0;
    std::string verb;
    bool optional = false;
    std::vector<ScriptPoint> points;
    double seconds = 0;
    double amount = 0; // wheel: canvas pixels to scroll
    int count = 0;
    std::string text;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error; // "line N: ..." when the script is malformed
    bool Ok() const { return error.empty(); }
};

// The longest a script may wait or drag at once (game seconds, about eleven
// days), and the most frames one `frames` may ask (as long at 60 frames a
// second): a run that is told to wait past that would never end.
constexpr double MAX_SCRIPT_SECONDS = 1e6;
constexpr int MAX_SCRIPT_FRAMES = 60'000'000;

ParsedScript ParseScript(const std::string& text);

} // namespace platform::automation
