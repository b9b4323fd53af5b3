// The level catalogue read every way the code reads it: the game's loader
// streaming its file (Levels::Load), the level tool's reader of the whole
// text with the parser's message handed back (Levels::FromText), and the
// reader of an already parsed document (Levels::FromJson). All must keep the
// same levels, leave out the same entries and say the same lines; what they
// keep must come back unchanged through a save and reload.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Log.h"
#include "puzzle/Levels.h"

namespace {

std::vector<std::string> Lines(const platform::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines()) lines.push_back(line.text);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "  " + line + "\n";
    return out;
}

void Agree(const char* name, const Game::Levels& streamed, const std::vector<std::string>& streamedLines,
           const Game::Levels& other, const std::vector<std::string>& otherLines) {
    const auto form = streamed.ToJson();
    FUZZ_CHECK(form == other.ToJson(), std::string("streamed:\n") + form.dump() + "\n" + name + ":\n" + other.ToJson().dump());
    FUZZ_CHECK(streamed.LeftOutCount() == other.LeftOutCount(), std::string("different entries left out by ") + name);
    FUZZ_CHECK(streamedLines == otherLines,
               "streamed said:\n" + Joined(streamedLines) + name + " said:\n" + Joined(otherLines));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto file = fuzz::Scratch() / "Levels.json";
    const std::string source = file.string();
    fuzz::WriteFile(file, text);

    std::shared_ptr<Game::Levels> streamed;
    std::vector<std::string> streamedLines;
    {
        platform::LogCapture capture;
        streamed = Game::Levels::Load(file);
        streamedLines = Lines(capture);
    }

    // The level tool's way: the parser's message comes back instead of its line.
    Game::Levels tool;
    std::vector<std::string> toolLines;
    std::string malformed;
    {
        platform::LogCapture capture;
        tool = Game::Levels::FromText(text, source, &malformed);
        toolLines = Lines(capture);
    }
    if (!malformed.empty()) toolLines.insert(toolLines.begin(), source + ": malformed JSON: " + malformed + "; no level loaded");
    Agree("the level tool's reader", *streamed, streamedLines, tool, toolLines);

    // The library takes a NUL byte for the end of the text and so accepts
    // "{...}\0junk"; JSON allows no such byte, and the catalogue's reader refuses it.
    nlohmann::json document;
    bool parsed = text.find('\0') == std::string::npos;
    try {
        if (parsed) document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        parsed = false;
    }
    if (!parsed) {
        FUZZ_CHECK(!malformed.empty(), "text that is not JSON was read by the level tool's reader");
        FUZZ_CHECK(streamed->size() == 0 && streamed->LeftOutCount() == 0, "text that is not JSON gave levels");
        FUZZ_CHECK(streamedLines.size() == 1 && streamedLines[0].find("malformed JSON") != std::string::npos,
                   "text that is not JSON was not reported once as such:\n" + Joined(streamedLines));
        return 0;
    }

    Game::Levels whole;
    std::vector<std::string> wholeLines;
    {
        platform::LogCapture capture;
        whole = Game::Levels::FromJson(document, source);
        wholeLines = Lines(capture);
    }
    Agree("the parsed document's reader", *streamed, streamedLines, whole, wholeLines);

    // What play does with a level first.
    for (const auto& level : *streamed) {
        auto trimmed = level.info.Trim();
        (void)trimmed.Cells();
    }

    // Saving and reading back keeps every level and every left-out entry.
    const auto form = streamed->ToJson();
    const auto saved = fuzz::Scratch() / "Saved.json";
    std::string error;
    FUZZ_CHECK(streamed->WriteToFile(saved, &error), "the catalogue could not be written: " + error);
    platform::LogCapture quiet;
    auto reread = Game::Levels::Load(saved);
    FUZZ_CHECK(reread->ToJson() == form, "saved and read back:\n" + reread->ToJson().dump() + "\nbefore:\n" + form.dump());
    return 0;
}
