/*
 * Saves the level catalogue with a backup, writes a rescue copy elsewhere, and asks the catalogue
 * loader whether an edited puzzle would load. Save first copies the file on disk under a second
 * name and calls levels.Save only once that copy is written. LoadProblems has no checks of its
 * own: it loads a one-level catalogue and collects the errors logged meanwhile.
 */
#include "generator/editor/CatalogueFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/InputFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace Game::LevelEditor {

namespace fs = std::filesystem;

fs::path CatalogueFile::Path() { return platform::Assets::PathOf(Levels::ASSET_NAME); }

// Appends to the whole name, so "x.json" becomes "x.json.bak" and not "x.bak".
fs::path CatalogueFile::BackupPathOf(const fs::path& file) {
    fs::path backup = file;
    backup += ".bak";
    return backup;
}

// If the present file cannot be read or its backup not written, this returns false before
// levels.Save is called. `error` may be null.
bool CatalogueFile::Save(const Levels& levels, std::string* error) {
    const fs::path file = Path();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string content, why;
        if (!platform::ReadRegularFile(file, content, why)) {
            if (error) *error = "cannot read " + file.string() + " to back it up (it " + why + ")";
            return false;
        }
        // A file that is not a catalogue must not replace a good backup: it is
        // kept under a name of its own.
        fs::path backup = BackupPathOf(file);
        // Text that does not parse as JSON goes to "x.json.unreadable", leaving the earlier .bak
        // as it was.
        if (!nlohmann::json::accept(content)) backup = fs::path(file) += ".unreadable";
        std::string backupError;
        if (!platform::WriteFileAtomically(backup, content, &backupError)) {
            if (error) *error = "cannot write the backup " + backup.string() + ": " + backupError;
            return false;
        }
    }
    return levels.Save(error);
}

// Answers the sum over the three names used here: catalogue, backup and ".unreadable". Another
// name written by Save would have to be added.
int CatalogueFile::RemoveLeftovers() {
    const fs::path file = Path();
    return platform::RemoveStaleTemporaries(file) + platform::RemoveStaleTemporaries(BackupPathOf(file)) +
           platform::RemoveStaleTemporaries(fs::path(file) += ".unreadable");
}

fs::path CatalogueFile::RescuePath() {
    fs::path folder;
    // The cast gives null when preferences are not kept in a file; the folder then stays empty and
    // the temporary directory is used.
    if (auto* store = dynamic_cast<platform::FilePreferenceStore*>(&platform::Prefs::Store()))
        folder = store->File().parent_path();
    std::error_code ec;
    if (folder.empty()) folder = fs::temp_directory_path(ec);
    return folder / (Path().stem().string() + ".unsaved.json");
}

bool CatalogueFile::SaveRescueCopy(const Levels& levels, fs::path* written, std::string* error) {
    const fs::path file = RescuePath();
    // The catalogue's own file is where Save failed; the copy must never land there.
    std::error_code ec;
    // Compares the files themselves, so a link or another spelling of the path is recognised. With
    // `ec` a rescue file that does not exist yet gives false instead of throwing.
    if (fs::equivalent(file, Path(), ec)) {
        if (error) *error = "the copy would replace the catalogue itself";
        return false;
    }
    if (!platform::WriteFileAtomically(file, levels.ToText(), error)) return false;
    if (written) *written = file;
    return true;
}

std::vector<std::string> CatalogueFile::LoadProblems(const PuzzleInfo& info) {
    // The loader's own rules decide; number 1 keeps its numbering check quiet.
    Level probe{info, 1};
    nlohmann::json catalogue = {{"_levels", nlohmann::json::array({probe})}};
    std::vector<std::string> problems;
    const std::string source = "the edited puzzle";
    // The sink refers to this function's locals, so it has to be removed on every way out, the
    // throwing one included.
    int sink = platform::Log::AddSink([&](const platform::LogLine& line) {
        if (line.level != platform::LogLevel::Error) return;
        // "<source>: level 1: <problem>; level left out" -> "<problem>"
        std::string text = line.text;
        // The search starts behind the ": " that follows the source, so the one found comes after
        // "level 1". A line of another form is kept whole.
        if (auto at = text.find(": ", source.size() + 2); text.rfind(source, 0) == 0 && at != std::string::npos)
            text = text.substr(at + 2);
        if (auto tail = text.rfind("; level left out"); tail != std::string::npos) text.resize(tail);
        problems.push_back(text);
    });
    Levels loaded;
    try {
        loaded = Levels::FromJson(catalogue, source);
    } catch (...) {
        platform::Log::RemoveSink(sink);
        throw;
    }
    platform::Log::RemoveSink(sink);
    // The count of levels left out decides, not the log: errors logged for a level that was
    // accepted are dropped, and a refusal without a message gets a general one. An empty result
    // therefore means the puzzle loads.
    if (loaded.LeftOutCount() == 0) problems.clear();
    else if (problems.empty()) problems.push_back("the catalogue loader refuses it");
    return problems;
}

} // namespace Game::LevelEditor
