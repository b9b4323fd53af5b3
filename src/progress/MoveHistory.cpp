/*
 * Keeps a level's boards as two stacks, done and redo, whose tops sit at the back. Undo and Redo
 * move one board across, Record pushes or amends the last one, and the done stack is never empty,
 * so its back can be read at any time.
 */
#include "progress/MoveHistory.h"

namespace Game::Progress {

void MoveHistory::Reset(BoardSnapshot start) {
    _entries.assign(1, std::move(start));
    _provisional = false;
    _redo.clear();
}

MoveHistory::Change MoveHistory::Record(const BoardSnapshot& board, bool settled) {
    Change change = Change::None;
    if (_provisional) {
        // The provisional flag is raised only by a push, so an entry before the last exists here.
        if (board == _entries[_entries.size() - 2]) {
            _entries.pop_back();
            change = Change::Withdrawn;
        } else if (board != _entries.back()) {
            _entries.back() = board;
            change = Change::Replaced;
        }
        _provisional = change != Change::Withdrawn && !settled;
        return change;
    }
    if (board == _entries.back()) return Change::None;
    _entries.push_back(board);
    _provisional = !settled;
    // A move of the player's own drops the boards kept for redo.
    _redo.clear();
    return Change::Added;
}

const BoardSnapshot& MoveHistory::Undo() {
    if (_entries.size() > 1) {
        _redo.push_back(std::move(_entries.back()));
        _entries.pop_back();
    }
    _provisional = false;
    return _entries.back();
}

const BoardSnapshot& MoveHistory::Redo() {
    if (!_redo.empty()) {
        _entries.push_back(std::move(_redo.back()));
        _redo.pop_back();
    }
    _provisional = false;
    return _entries.back();
}

void MoveHistory::Assign(std::vector<BoardSnapshot> entries, std::vector<BoardSnapshot> redo) {
    _entries.clear();
    // Neighbours must differ, or an undo would change nothing visible.
    for (auto& entry : entries)
        if (_entries.empty() || entry != _entries.back()) _entries.push_back(std::move(entry));
    if (_entries.empty()) _entries.emplace_back();
    _provisional = false;
    _redo = std::move(redo);
}

int MoveHistory::LastCleanEntry(const std::function<bool(const BoardSnapshot&)>& clean) const {
    // Walks down while the entry before also fails: with 3 to 5 failing, it stops at 3 and returns
    // 2.
    int last = static_cast<int>(_entries.size()) - 1;
    if (clean(_entries[static_cast<std::size_t>(last)])) return -1;
    while (last > 0 && !clean(_entries[static_cast<std::size_t>(last - 1)])) --last;
    // The start holds no move of the player's; a board wrong from it on rewinds to it.
    return last - 1 < 0 ? 0 : last - 1;
}

} // namespace Game::Progress
