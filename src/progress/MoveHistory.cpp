#include "progress/MoveHistory.h"

namespace Game::Progress {

void MoveHistory::Reset(BoardSnapshot start) {
    _entries.assign(1, std::move(start));
    _provisional = false;
}

MoveHistory::Change MoveHistory::Record(const BoardSnapshot& board, bool settled) {
    Change change = Change::None;
    if (_provisional) {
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
    return Change::Added;
}

const BoardSnapshot& MoveHistory::Undo() {
    if (_entries.size() > 1) _entries.pop_back();
    _provisional = false;
    return _entries.back();
}

void MoveHistory::Assign(std::vector<BoardSnapshot> entries) {
    _entries.clear();
    for (auto& entry : entries)
        if (_entries.empty() || entry != _entries.back()) _entries.push_back(std::move(entry));
    if (_entries.empty()) _entries.emplace_back();
    _provisional = false;
}

} // namespace Game::Progress
