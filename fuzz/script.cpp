// The automation script parser. Any text parses to commands or to one
// "line N: ..." error naming a line that exists; commands come in line order,
// each with the operands its verb needs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto script = platform::automation::ParseScript(text);
    // getline's count: a last line without a newline still counts.
    const long lines = std::count(text.begin(), text.end(), '\n') + (text.empty() || text.back() == '\n' ? 0 : 1);

    if (!script.Ok()) {
        FUZZ_CHECK(script.commands.empty(), "commands kept beside an error");
        FUZZ_CHECK(script.error.rfind("line ", 0) == 0, script.error);
        const long line = std::strtol(script.error.c_str() + 5, nullptr, 10);
        FUZZ_CHECK(line >= 1 && line <= lines, script.error);
        return 0;
    }
    static const std::set<std::string> pointless{"frames", "wait", "release", "quit", "key", "text", "screenshot", "dump"};
    int previous = 0;
    for (const auto& command : script.commands) {
        FUZZ_CHECK(command.line > previous && command.line <= lines, "line " + std::to_string(command.line));
        previous = command.line;
        std::size_t points = command.verb == "drag" ? 2 : pointless.count(command.verb) ? 0 : 1;
        FUZZ_CHECK(command.points.size() == points, command.verb);
        FUZZ_CHECK(std::isfinite(command.seconds) && command.seconds >= 0 && command.count >= 0, command.verb);
        for (const auto& point : command.points) {
            FUZZ_CHECK(point.pixel.has_value() != !point.targetKind.empty(), point.Describe());
            FUZZ_CHECK(!point.pixel || (std::isfinite(point.pixel->x) && std::isfinite(point.pixel->y)), point.Describe());
            (void)point.Describe();
        }
    }
    return 0;
}
