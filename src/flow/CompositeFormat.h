#pragma once
// Fills the numbered places of a message such as "Level {0}" or "Get {0}
// hints" with the given arguments. A place may carry a numeric format after
// a colon ("{0:F0}", "{0:F2}": fixed decimals). "{{" and "}}" stand for the
// braces themselves; a place whose number has no argument is left as written,
// so a mistyped preset text still shows instead of failing.
#include <string>
#include <vector>

namespace Game {

class CompositeFormat {
public:
    // An argument: its plain text, and its number when it is one.
    struct Arg {
        Arg(int value);
        Arg(float value);
        Arg(double value);
        Arg(const char* value);
        Arg(std::string value);
        std::string text;
        bool isNumber = false;
        double number = 0;
    };

    static std::string Format(const std::string& format, const std::vector<Arg>& args = {});
};

} // namespace Game
