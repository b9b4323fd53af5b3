#pragma once
// The level catalogue: one stored puzzle per numbered level, in stored order
// (not necessarily by number). It is the data asset "Levels" (data/Levels.json),
// loaded once and shared by every lookup for the whole run, so the editor's
// changes are seen by the next game. Loading checks every level for what play
// relies on; a broken level is logged (one line per problem, naming the level
// and the field) and left out while the rest loads.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "puzzle/Level.h"
#include "puzzle/PuzzleInfo.h"

namespace Game {

class Levels {
public:
    static constexpr const char* ASSET_NAME = "Levels";

    // Raised after every AddOrUpdateLevel, on any catalogue.
    static inline platform::Event<> Updated;

    // The catalogue asset "Levels"; when it cannot be loaded, an empty catalogue
    // that is kept in its place for the rest of the run.
    static std::shared_ptr<Levels> Default();

    Levels() = default;
    explicit Levels(std::vector<Level> levels);

    // The first stored level numbered `level`, or the empty Level.
    Level GetLevel(int level) const;
    // Replaces the first level numbered `level` in place, or appends one; then raises Updated.
    void AddOrUpdateLevel(const PuzzleInfo& info, int level);
    // Puzzles ordered by level number; equal numbers keep their stored order.
    std::vector<PuzzleInfo> PuzzleInfos() const;

    const std::vector<Level>& All() const { return _levels; }
    std::vector<Level>::const_iterator begin() const { return _levels.begin(); }
    std::vector<Level>::const_iterator end() const { return _levels.end(); }
    std::size_t size() const { return _levels.size(); }

    // Reads the catalogue file form, checking every level; `source` names the
    // file in the error lines. Never throws on bad data.
    static Levels FromJson(const nlohmann::json& json, const std::string& source);
    // The file form. Entries the loader left out are written back unchanged
    // after the stored levels, so saving never loses a level that only needs
    // fixing by hand.
    nlohmann::json ToJson() const;
    // ToJson() as the catalogue file's text, one holder or equation a line.
    std::string ToText() const;
    // Writes ToText() to `file` by atomic replace; false (with `error`) on failure.
    bool WriteToFile(const std::filesystem::path& file, std::string* error = nullptr) const;
    // Writes to the file the asset "Levels" is read from. Refused when that
    // file was there but could not be read, so its levels are not replaced.
    bool Save(std::string* error = nullptr) const;

    // Reads a catalogue file, checking every level as FromJson does; a file
    // that is missing or not JSON gives one error line and an empty catalogue.
    // Streams the file, so a large catalogue loads quickly.
    static std::shared_ptr<Levels> Load(const std::filesystem::path& file);
    // Reads catalogue text as Load reads a file's. Text that is not JSON loads
    // nothing: with `malformed` given, the parser's message goes there instead
    // of to the error line.
    static Levels FromText(std::string_view text, const std::string& source, std::string* malformed = nullptr);

    // Number of entries the loader left out.
    std::size_t LeftOutCount() const { return _leftOut.size(); }

private:
    std::vector<Level> _levels;
    std::vector<nlohmann::json> _leftOut;
    bool _unreadable = false;
};

void to_json(nlohmann::json& j, const Levels& levels);
// Checks as FromJson does, naming the asset file "Levels" maps to.
void from_json(const nlohmann::json& j, Levels& levels);

} // namespace Game
