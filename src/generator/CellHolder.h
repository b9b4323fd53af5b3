#pragma once
// One position of the generator model, holding at most one cell. It keeps the
// cell's back-reference to its holder in step with what it holds.
#include "generator/Cell.h"
#include "platform/Types.h"

namespace Game::Algorithm {

class CellHolder {
public:
    CellHolder() = default;
    explicit CellHolder(platform::Vector2Int coordinate) : _coordinate(coordinate) {}
    CellHolder(const CellHolder&) = delete;
    CellHolder& operator=(const CellHolder&) = delete;
    ~CellHolder();

    platform::Vector2Int Coordinate() const { return _coordinate; }
    const CellPtr& Item() const { return _item; }
    void SetItem(CellPtr item);

private:
    friend class Grid;
    platform::Vector2Int _coordinate;
    CellPtr _item;
};

} // namespace Game::Algorithm
