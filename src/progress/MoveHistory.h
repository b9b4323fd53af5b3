#pragma once
// The moves of one level as the boards between them: the first entry is the
// level's start, each later one the board after a move. A move is whatever
// changed the board between two settled moments (a placement from the pool,
// a move between blanks, a swap, a send-back, a hint's placement), so a swap
// with its two flights is one move. Undo goes back one entry at a time and
// never past the start.
#include <vector>

#include "progress/BoardSnapshot.h"

namespace Game::Progress {

class MoveHistory {
public:
    // Starts over at this board; `moves` earlier ones may follow from a stored run.
    void Reset(BoardSnapshot start);
    // Adds the board as a move when it differs from the last entry; true when it did.
    bool Record(const BoardSnapshot& board);
    bool CanUndo() const { return _entries.size() > 1; }
    // Drops the last move and gives the board to go back to; the start when nothing is left.
    const BoardSnapshot& Undo();
    const BoardSnapshot& Current() const { return _entries.back(); }
    // Moves that can still be undone.
    int Depth() const { return static_cast<int>(_entries.size()) - 1; }
    const std::vector<BoardSnapshot>& Entries() const { return _entries; }
    // Replaces the whole list (resume); an empty list means an empty board.
    void Assign(std::vector<BoardSnapshot> entries);

private:
    std::vector<BoardSnapshot> _entries{BoardSnapshot{}};
};

} // namespace Game::Progress
