#pragma once
// The editor's level list: one tile per stored level, in level-number order,
// in a scroll view. It rebuilds itself whenever the catalogue changes, lets
// only the tiles near its own position build their miniature boards, and
// loads a clicked level into the editor screen.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "puzzle/Level.h"

namespace platform {
class ScrollRect;
}

namespace Game::LevelEditor {

class LevelTile;

class LevelPanel : public platform::Component {
public:
    // World units from the panel within which a tile shows its board.
    static constexpr float CONTENT_DISTANCE = 800;

    void SetLevels(const std::vector<Level>& levels);
    void Clear();
    LevelTile* CreateTile(const Level& level);
    void LevelsOnUpdated();
    void LevelTileOnClicked(LevelTile* tile);

    // Scrolls the list so the tile of `level` is in the middle of the view
    // (or as near as the list's ends allow); false when no tile shows it.
    bool ScrollToLevel(int level);
    // The tile of `level`, or null.
    LevelTile* TileOf(int level) const;

    // The tiles shown, in display order.
    std::vector<LevelTile*> Tiles() const;
    // How many times the list was rebuilt.
    int RebuildCount() const { return _rebuilds; }

    // Scene wiring.
    void SetLevelTilePrefab(platform::Prefab prefab) { _levelTilePrefab = std::move(prefab); }
    void SetScroll(platform::ScrollRect* scroll);
    platform::ScrollRect* Scroll() const { return _scroll.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    platform::Prefab _levelTilePrefab;
    platform::Ref<platform::ScrollRect> _scroll;
    std::vector<platform::Ref<LevelTile>> _tiles;
    platform::Subscription _updated;
    bool _filled = false;
    int _rebuilds = 0;
};

} // namespace Game::LevelEditor
