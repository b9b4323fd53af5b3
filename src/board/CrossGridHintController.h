#pragma once
// Puts one correct number into the board. The target is the first empty
// puzzle position in tile order, else the first wrongly filled blank. A wrong
// cell in the target flies back to the pool first; then the right value comes
// from the pool (the earliest slot holding it) or, when it sits in another
// wrong place on the board, from there by way of its pool slot. Each hint
// runs as a routine; a second one is refused while one runs. Holders a
// flight is already heading to are left out. The caller spends the hint, and
// only when the controller reports that a cell was placed: a hint that finds
// nothing it can move costs nothing. A hint belongs to the level it started
// on: when another level is set up it ends at its next step, placing nothing.
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Types.h"
#include "puzzle/HolderInfo.h"

namespace Game {

class Cell;
class CellHolder;
class CellPool;
class CellTransporter;
class Grid;

class CrossGridHintController : public platform::Component {
public:
    // The pause between a cell's return to the pool and the next flight.
    static constexpr float PAUSE_SECONDS = 0.3f;

    // The puzzle's holder records of this level (solution values), by
    // coordinate. A hint still running for the level before is over.
    void SetUp(const std::vector<HolderInfo>& holderInfos);
    // The coordinate the next hint fills, or none when there is nothing to fill.
    std::optional<platform::Vector2Int> GetTargetCoordinate() const;
    // One hint; ends at once while another runs. `onPlaced` runs once the
    // hinted cell has landed in its holder, and not at all when the hint ends
    // without placing one.
    platform::Routine ShowHint(std::function<void()> onPlaced = {});

    // Raised whenever a hint has put a cell into a holder: the holder's coordinate and the cell.
    platform::Event<platform::Vector2Int, Cell*> HintPlaced;

    bool IsHinting() const { return _isHinting; }
    void SetIsHinting(bool hinting) {
        _isHinting = hinting;
        if (!hinting) {
            _placing.Reset();
            _hintTarget.reset();
        }
    }
    // Whether the running hint's cell sits in its target: from the moment its
    // flight lands (so the re-check of that placement, and a completion it
    // brings, can tell the hint placed it) until the hint ends.
    bool HasLanded() const;
    // The holder the running hint fills, once it has chosen it (the line of
    // help explains that number); nothing between hints.
    const std::optional<platform::Vector2Int>& HintTarget() const { return _hintTarget; }

    // Scene wiring.
    CellPool* Pool() const { return _pool.Get(); }
    void SetPool(CellPool* pool) { _pool = pool; }

protected:
    void Awake() override;

private:
    const HolderInfo* InfoAt(platform::Vector2Int coordinate) const;
    static const std::string& ValueOf(const Cell* cell);

    platform::Ref<CellPool> _pool;
    platform::Ref<Grid> _grid;
    platform::Ref<CellTransporter> _transporter;
    std::unordered_map<platform::Vector2Int, HolderInfo> _holderInfos;
    bool _isHinting = false;
    // Counts the levels set up, so a hint can tell that its level has gone.
    unsigned _setUps = 0;
    // The cell the running hint sends into its target, and where.
    platform::Ref<Cell> _placing;
    platform::Vector2Int _placingAt;
    std::optional<platform::Vector2Int> _hintTarget;
};

} // namespace Game
