#pragma once
// The level map: every level of the catalogue as a numbered tile in a
// scrolling grid, completed ones marked, the next one to play highlighted,
// later ones locked. A tap on a completed or the next level plays it in
// place and closes the map. Only the tiles of the rows in view (and one row
// more) exist: scrolling moves and re-labels them, so a catalogue of any
// size costs the same. Opening jumps to the current level.
#include <string>
#include <vector>

#include "flow/ShowHidable.h"
#include "platform/Object.h"
#include "platform/Types.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace platform

namespace Game::Progress {

class LevelMapPanel : public ShowHidable {
public:
    static constexpr int COLUMNS = 5;
    static constexpr float TILE = 168;
    static constexpr float SPACING = 28;
    static constexpr float PITCH = TILE + SPACING;
    static constexpr float PADDING = 24;

    // Skipped: counted as done by a skip and not solved since.
    enum class TileState { Completed, Skipped, Next, Locked };

    // Builds the panel (hidden) over the game screen's canvas.
    static LevelMapPanel* Build(platform::GameObject* canvas);
    static LevelMapPanel* Instance();

    // The catalogue's highest level unless set (benchmarks and tests set it).
    int LevelCount() const;
    void SetLevelCount(int count) { _levelCount = count; }
    static TileState StateOf(int level, int completedLevel);

    // Scrolls so that the level's row is in the middle of the view.
    void ScrollToLevel(int level);
    // The content's offset from the top, and its largest value.
    float Offset() const;
    float MaxOffset() const;
    void SetOffset(float offset);
    // Places and labels the tiles for the current offset.
    void Refresh();
    // Plays the level when its state allows it; false for a locked one.
    bool Play(int level);

    struct TileView {
        platform::Ref<platform::GameObject> object;
        platform::Ref<platform::Image> image;
        platform::Ref<platform::Image> ring;
        platform::Ref<platform::Text> label;
        platform::Ref<platform::Image> mark;
        platform::Ref<platform::Button> button;
        int level = 0;
        TileState state = TileState::Locked;
        bool current = false;
    };
    const std::vector<TileView>& Tiles() const { return _tiles; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void EnsureTiles();
    void Apply(TileView& tile, int level, int completedLevel, int currentLevel);

    platform::Ref<platform::ScrollRect> _scroll;
    platform::Ref<platform::RectTransform> _viewport;
    platform::Ref<platform::RectTransform> _content;
    std::vector<TileView> _tiles;
    std::string _lockSprite, _checkSprite, _skipSprite;
    // The skipped levels, read when the tiles are labelled.
    std::vector<int> _skipped;
    int _levelCount = 0;
    // What the tiles show now; a change of any of these re-labels them.
    int _shownFirstRow = -1;
    int _shownCompleted = -1;
    int _shownCurrent = -1;
    int _shownCount = -1;
};

} // namespace Game::Progress
