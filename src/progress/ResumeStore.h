#pragma once
// The boards of levels left part-way, so coming back to one puts every cell
// where it was. One record per level, most recent first, at most
// MAX_RECORDS; kept in the preference store under KEY as JSON text, so it
// has the store's durability (written through by atomic replace; local
// storage in the browser) and a kill leaves the old or the new board.
#include <optional>
#include <string>
#include <vector>

#include "progress/BoardSnapshot.h"

namespace Game::Progress {

struct ResumeRecord {
    int level = 0;
    // BoardSnapshot::Fingerprint of the level it was played on.
    std::string fingerprint;
    // The level's moves: the start first, the board as it was left last.
    std::vector<BoardSnapshot> history;
    // The boards undone and not yet redone, the next one to redo last.
    std::vector<BoardSnapshot> redo;
    // Solving time and moves so far, and whether a hint was spent on it.
    float seconds = 0;
    int moves = 0;
    bool hinted = false;

    const BoardSnapshot& Board() const;
};

class ResumeStore {
public:
    static constexpr const char* KEY = "ResumeBoards";
    static constexpr int MAX_RECORDS = 50;
    // A stored record keeps its start and this many latest boards at most,
    // and as many boards to redo.
    static constexpr int MAX_HISTORY = 300;

    static std::optional<ResumeRecord> Load(int level);
    // Stores the record as the most recent one, dropping the oldest beyond MAX_RECORDS.
    static void Save(const ResumeRecord& record);
    static void Remove(int level);
    // The levels with a stored board, most recent first.
    static std::vector<int> Levels();

private:
    static std::vector<ResumeRecord> ReadAll();
    static void WriteAll(const std::vector<ResumeRecord>& records);
};

} // namespace Game::Progress
