// The level catalogue read both ways: streamed from its file (how the game
// loads it) and from a parsed document (how the level tool reads it). Both
// must keep the same levels, leave out the same entries and say the same
// lines; what they keep must come back unchanged through a save and reload.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto file = fuzz::Scratch() / "Levels.json";
    fuzz::WriteFile(file, text);

    std::shared_ptr<Game::Levels> streamed;
    std::vector<std::string> streamedLines;
    {
        platform::LogCapture capture;
        streamed = Game::Levels::Load(file);
        streamedLines = Lines(capture);
    }

    nlohmann::json document;
    bool parsed = true;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        parsed = false;
    }
    if (!parsed) {
        FUZZ_CHECK(streamed->size() == 0 && streamed->LeftOutCount() == 0, "text that is not JSON gave levels");
        FUZZ_CHECK(streamedLines.size() == 1 && streamedLines[0].find("malformed JSON") != std::string::npos,
                   "text that is not JSON was not reported once as such:\n" + Joined(streamedLines));
        return 0;
    }

    Game::Levels whole;
    std::vector<std::string> wholeLines;
    {
        platform::LogCapture capture;
        whole = Game::Levels::FromJson(document, file.string());
        wholeLines = Lines(capture);
    }
    const auto form = streamed->ToJson();
    FUZZ_CHECK(form == whole.ToJson(), "streamed:\n" + form.dump() + "\nwhole:\n" + whole.ToJson().dump());
    FUZZ_CHECK(streamed->LeftOutCount() == whole.LeftOutCount(), "different entries left out");
    FUZZ_CHECK(streamedLines == wholeLines, "streamed said:\n" + Joined(streamedLines) + "whole said:\n" + Joined(wholeLines));

    // What play does with a level first.
    for (const auto& level : *streamed) {
        auto trimmed = level.info.Trim();
        (void)trimmed.Cells();
    }

    // Saving and reading back keeps every level and every left-out entry.
    const auto saved = fuzz::Scratch() / "Saved.json";
    std::string error;
    FUZZ_CHECK(streamed->WriteToFile(saved, &error), "the catalogue could not be written: " + error);
    platform::LogCapture quiet;
    auto reread = Game::Levels::Load(saved);
    FUZZ_CHECK(reread->ToJson() == form, "saved and read back:\n" + reread->ToJson().dump() + "\nbefore:\n" + form.dump());
    return 0;
}
