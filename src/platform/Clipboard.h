#pragma once
// The system clipboard as the game uses it: it only ever puts text there (a
// result to share). A backend that has one installs its writer; without one
// (headless runs) the text is only kept, so scripts and tests can read what
// a player would have pasted.
#include <functional>
#include <string>

namespace platform {

class Clipboard {
public:
    using Writer = std::function<bool(const std::string& utf8)>;
    // True when the text reached the clipboard (or, with no writer installed, was kept).
    static bool Set(const std::string& utf8);
    // The last text set during this engine's life ("" before any).
    static const std::string& Last();
    static void Install(Writer writer);
};

} // namespace platform
