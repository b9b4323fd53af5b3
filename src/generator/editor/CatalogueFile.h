#pragma once
// Keeping the designers' work: the level catalogue written back to the file
// it was read from (the game's catalogue, or the one `--levels` named) by
// atomic replace, after the file there was copied to a backup beside it, and
// the check that a puzzle about to be stored will load back as it is.
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/Levels.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::LevelEditor {

class CatalogueFile {
public:
    // The catalogue file of the asset "Levels".
    static std::filesystem::path Path();
    // Where the previous version of `file` is kept: "<file>.bak".
    static std::filesystem::path BackupPathOf(const std::filesystem::path& file);

    // Copies the current file to its backup, then writes `levels` over it.
    // False with the reason in `error` when either step fails; the file is
    // then as it was.
    static bool Save(const Levels& levels, std::string* error = nullptr);

    // Removes the temporaries that saves killed before their rename left
    // beside the catalogue, its backup and its unreadable copy (those of
    // processes still running are left alone). Returns how many went.
    static int RemoveLeftovers();

    // Where a catalogue that could not be written is kept instead: beside the
    // preferences in the save folder (the temporary folder without one).
    static std::filesystem::path RescuePath();
    // Writes `levels` to RescuePath(); its path in `written`, or false with the reason.
    static bool SaveRescueCopy(const Levels& levels, std::filesystem::path* written, std::string* error = nullptr);

    // Why the catalogue loader would leave this puzzle out (one text per
    // problem); empty when it loads back as stored.
    static std::vector<std::string> LoadProblems(const PuzzleInfo& info);
};

} // namespace Game::LevelEditor
