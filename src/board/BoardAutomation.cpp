/*
 * Lets scripts point at and inspect the live board. The target handlers turn text arguments into a
 * canvas pixel, and the dump handlers turn holders and pool slots into JSON arrays. Both kinds
 * look their objects up in the scene at each call and keep no pointers between calls. A target
 * that cannot be resolved gives nullopt, while a dump without its grid or pool gives an empty
 * array.
 */
#include "board/BoardAutomation.h"

#include <charconv>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CellTransporter.h"
#include "board/CrossGridController.h"
#include "board/DragInteractionHandler.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "platform/Engine.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"

namespace Game {

namespace {
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    // from_chars stops at the first character it cannot use, so the end pointer is compared too: "
    // 12 " gives 12, while "1x", an empty text and a number too large for int give nothing.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// Null stands both for no running engine and for no such object, so callers test one pointer.
template <typename T>
T* Find() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->FindObjectOfType<T>() : nullptr;
}

nlohmann::json RectJson(const platform::GameObject& go) {
    const platform::Rect r = platform::automation::CanvasRectOf(go);
    return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// A dynamic_cast of null is null, so an empty holder and a cell of another type both come out as
// JSON null.
nlohmann::json CellValue(const Cell* cell) {
    if (auto* member = dynamic_cast<const MemberCell*>(cell)) return member->Value();
    return nullptr;
}

nlohmann::json CellLook(const Cell* cell) {
    auto* member = dynamic_cast<const MemberCell*>(cell);
    if (!member || member->AestheticName().empty()) return nullptr;
    return member->AestheticName();
}

std::optional<platform::Vector2> HolderTarget(const std::vector<std::string>& args) {
    if (args.size() != 2) return std::nullopt;
    auto x = ParseInt(args[0]);
    auto y = ParseInt(args[1]);
    Grid* grid = Find<Grid>();
    if (!x || !y || !grid) return std::nullopt;
    // Negative coordinates pass ParseInt and reach the grid's lookup; a null result or a holder
    // hidden in the hierarchy gives no target.
    CellHolder* holder = (*grid)[{*x, *y}];
    if (!holder || !holder->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    return platform::automation::CanvasPixelOf(*holder->GetGameObject());
}

std::optional<platform::Vector2> PoolTarget(const std::vector<std::string>& args) {
    if (args.size() != 1) return std::nullopt;
    auto index = ParseInt(args[0]);
    CellPool* pool = Find<CellPool>();
    // The range is tested before the list is indexed: with 5 slots, 0 to 4 pass. The order
    // matters, since the index and pool are dereferenced in the later tests.
    if (!index || !pool || *index < 0 || *index >= static_cast<int>(pool->Holders().size())) return std::nullopt;
    PoolCellHolder* slot = pool->Holders()[*index].Get();
    if (!slot || !slot->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    return platform::automation::CanvasPixelOf(*slot->GetGameObject());
}

nlohmann::json HoldersDump() {
    nlohmann::json out = nlohmann::json::array();
    Grid* grid = Find<Grid>();
    if (!grid) return out;
    for (const auto& tile : grid->Tiles()) {
        if (!tile) continue;
        const Cell* item = tile->Item();
        out.push_back({{"coordinate", {{"x", tile->Coordinate().x}, {"y", tile->Coordinate().y}}},
                       {"active", tile->Active()},
                       {"fixed", tile->FixedItem()},
                       {"highlighted", tile->Highlight()},
                       {"value", CellValue(item)},
                       {"look", CellLook(item)},
                       {"holderLook", tile->AestheticName()},
                       {"rect", RectJson(*tile->GetGameObject())}});
    }
    return out;
}

nlohmann::json PoolDump() {
    nlohmann::json out = nlohmann::json::array();
    CellPool* pool = Find<CellPool>();
    if (!pool) return out;
    const auto* transporter = Find<CellTransporter>();
    const auto* drag = Find<DragInteractionHandler>();
    for (const auto& slot : pool->Holders()) {
        if (!slot) continue;
        const Cell* own = slot->TargetCell();
        // A cell in flight or under the finger is neither in its slot nor on the board.
        const bool moving = own && ((transporter && transporter->IsMoving(own)) || (drag && drag->DragCell() == own));
        // The value comes from TargetCell but presence from GetCell, so a slot can still report
        // its number while its cell is away.
        out.push_back({{"value", CellValue(own)},
                       {"present", slot->GetCell() != nullptr},
                       {"moving", moving},
                       {"rect", RectJson(*slot->GetGameObject())}});
    }
    return out;
}
} // namespace

void BoardAutomation::EnsureRegistered() {
    // Set on the first call, so the grid and the pool may both call this in either order without
    // registering a name twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Targets::Register("holder", HolderTarget);
    platform::automation::Targets::Register("pool", PoolTarget);
    platform::automation::Dump::Register("holders", HoldersDump);
    platform::automation::Dump::Register("pool", PoolDump);
}

} // namespace Game
