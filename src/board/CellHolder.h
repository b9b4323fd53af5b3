#pragma once
// One slot of the board: knows its grid coordinate, holds at most one number
// cell, reports pointer presses, can be highlighted (drawn above its
// neighbours), and is drawn in the active ("DEFAULT") or inactive
// ("DEACTIVE") look, whose colours come from presets and follow their changes.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/Prefab.h"
#include "platform/Types.h"
#include "presets/PresetValue.h"

namespace platform {
class Image;
class Outline;
} // namespace platform

namespace Game {

class Cell;
class Grid;

class CellHolder : public platform::Component, public platform::IPointerDownHandler {
public:
    using ColorHandle = std::shared_ptr<Tovak::Presets::PresetValue<platform::Color>>;

    // A holder look: background and border colour handles. An info without a
    // border handle is "no look" (it only unsubscribes when applied).
    struct AestheticsInfo {
        static constexpr const char* DEFAULT = "DEFAULT";
        static constexpr const char* DEACTIVE = "DEACTIVE";

        ColorHandle bgColor;
        ColorHandle borderColor;

        // Equal when both handles are the same handles.
        bool operator==(const AestheticsInfo& other) const {
            return bgColor == other.bgColor && borderColor == other.borderColor;
        }
        std::size_t Hash() const;
    };

    platform::Event<CellHolder*> Clicked;

    platform::Vector2Int Coordinate() const { return _coordinate; }
    void SetCoordinate(platform::Vector2Int coordinate) { _coordinate = coordinate; }
    Grid* GetGrid() const { return _grid.Get(); }
    void SetGrid(Grid* grid);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool FixedItem() const { return _fixedItem; }
    void SetFixedItem(bool fixed) { _fixedItem = fixed; }

    // The background image's colour.
    platform::Color GetColor() const;
    void SetColor(platform::Color color);

    // Width and height of the holder's rectangle.
    platform::Vector2 Size() const;
    void SetSize(platform::Vector2 size);

    // Writing clears the old item's Holder, stores the new one and sets its Holder to this.
    Cell* Item() const { return _item.Get(); }
    void SetItem(Cell* item);

    // Writing applies the look "DEFAULT" (true) or "DEACTIVE" (false).
    bool Active() const { return _active; }
    void SetActive(bool active);

    // Writing also highlights the item and, when true, draws the holder above its siblings.
    bool Highlight() const { return _highlight; }
    void SetHighlight(bool highlight);

    // The border effect's colour; writing enables the border only when alpha > 0.0001.
    platform::Color OutlineColor() const;
    void SetOutlineColor(platform::Color color);

    const AestheticsInfo& CurrentAestheticsInfo() const { return _currentAestheticsInfo; }
    void SetCurrentAestheticsInfo(AestheticsInfo info);
    void SetAesthetics(AestheticsInfo info) { SetCurrentAestheticsInfo(std::move(info)); }
    // The name of the look last applied by SetActive ("DEFAULT", "DEACTIVE"), empty before.
    const std::string& AestheticName() const { return _aestheticName; }

    // New handles for "BOX_HOLDER_BG_" and "BOX_HOLDER_BORDER_" + the name in upper case.
    static AestheticsInfo GetAestheticsInfoFor(const std::string& aesthetic);

    // Scene wiring.
    platform::Image* Background() const { return _bg.Get(); }
    void SetBackground(platform::Image* bg);
    platform::GameObject* HighlightEffect() const { return _highlightEffect.Get(); }
    void SetHighlightEffect(platform::GameObject* effect) { _highlightEffect = effect; }
    // Makes the effect the first time the holder is highlighted, as the
    // holder's first child (under its cell). A board of 15 x 15 holders, most
    // never highlighted, then starts without building an effect for each.
    void SetHighlightEffectPrefab(platform::Prefab prefab) { _highlightEffectPrefab = std::move(prefab); }

    // Raises Clicked when interactable and active.
    void OnPointerDown(platform::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    platform::Outline* FindOutline();

    platform::Ref<platform::GameObject> _highlightEffect;
    platform::Prefab _highlightEffectPrefab;
    platform::Ref<platform::Image> _bg;
    platform::Ref<Cell> _item;
    platform::Ref<Grid> _grid;
    platform::Ref<platform::Outline> _outline;
    bool _outlineSearched = false;
    platform::Vector2Int _coordinate;
    bool _interactable = true;
    bool _highlight = false;
    bool _active = true;
    bool _fixedItem = false;
    AestheticsInfo _currentAestheticsInfo;
    std::string _aestheticName;
};

} // namespace Game

template <>
struct std::hash<Game::CellHolder::AestheticsInfo> {
    std::size_t operator()(const Game::CellHolder::AestheticsInfo& info) const noexcept { return info.Hash(); }
};
