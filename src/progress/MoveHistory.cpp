/*
 * Holds a list of boards that is never empty: creation, Reset and Assign leave at least one entry
 * and Undo stops at the first, so back() needs no check.
 */
#include "progress/MoveHistory.h"

namespace Game::Progress {

void MoveHistory::Reset(BoardSnapshot start) { _entries.assign(1, std::move(start)); }

bool MoveHistory::Record(const BoardSnapshot& board) {
    if (board == _entries.back()) return false;
    _entries.push_back(board);
    return true;
}

const BoardSnapshot& MoveHistory::Undo() {
    if (_entries.size() > 1) _entries.pop_back();
    return _entries.back();
}

void MoveHistory::Assign(std::vector<BoardSnapshot> entries) {
    _entries = std::move(entries);
    if (_entries.empty()) _entries.emplace_back();
}

} // namespace Game::Progress
