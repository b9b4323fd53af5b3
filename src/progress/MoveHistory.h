#pragma once
// The moves of one level as the boards between them: the first entry is the
// level's start, each later one the board after a move. A move is whatever
// changed the board between two settled moments (a placement from the pool,
// a move between blanks, a swap, a send-back, a hint's placement), so a swap
// with its two flights is one move. Undo goes back one entry at a time and
// never past the start; the boards it leaves are kept, latest first, for
// redo, until the player makes a move of their own.
//
// A board seen while cells still fly is recorded as a provisional last
// entry (so the move in flight can be undone and survives a kill): later
// boards replace it until the board settles, and a board that went back to
// the entry before it withdraws it. Flights that cross (a cell dropped where
// another is still flying to) end in one board however they resolve, so only
// the settled outcome stays.
#include <functional>
#include <vector>

#include "progress/BoardSnapshot.h"

namespace Game::Progress {

class MoveHistory {
public:
    // What a Record did to the list.
    enum class Change { None, Added, Replaced, Withdrawn };

    // Starts over at this board.
    void Reset(BoardSnapshot start);
    // Adds the board as a move when it differs from the last entry; true when
    // it did. A new move drops the boards kept for redo.
    bool Record(const BoardSnapshot& board) { return Record(board, true) == Change::Added; }
    // As above for a board seen while cells may still fly (`settled` false):
    // the entry it adds stays provisional until a settled board confirms or
    // replaces it.
    Change Record(const BoardSnapshot& board, bool settled);
    bool Provisional() const { return _provisional; }
    bool CanUndo() const { return _entries.size() > 1; }
    // Drops the last move and gives the board to go back to; the start when nothing is left.
    const BoardSnapshot& Undo();
    bool CanRedo() const { return !_redo.empty(); }
    // Takes back the move undone last and gives the board it leads to; the
    // current board when there is nothing to redo.
    const BoardSnapshot& Redo();
    const BoardSnapshot& Current() const { return _entries.back(); }
    // Moves that can still be undone, and redone.
    int Depth() const { return static_cast<int>(_entries.size()) - 1; }
    int RedoDepth() const { return static_cast<int>(_redo.size()); }
    const std::vector<BoardSnapshot>& Entries() const { return _entries; }
    // The boards kept for redo, the next one to redo last.
    const std::vector<BoardSnapshot>& RedoEntries() const { return _redo; }
    // Replaces the whole list (resume); an empty list means an empty board.
    // Entries equal to the one before them are dropped, so each is a move.
    void Assign(std::vector<BoardSnapshot> entries, std::vector<BoardSnapshot> redo = {});

    // The entry the board went wrong after: the last one from which every
    // later board fails `clean`, or -1 when the board now passes it. With
    // moves right, right, wrong, right, right that is entry 2, the board after
    // the second right move.
    int LastCleanEntry(const std::function<bool(const BoardSnapshot&)>& clean) const;

private:
    std::vector<BoardSnapshot> _entries{BoardSnapshot{}};
    std::vector<BoardSnapshot> _redo;
    bool _provisional = false;
};

} // namespace Game::Progress
