/*
 * Reapplies looks to live objects, dropping MemberCell's remembered looks before any cell reads
 * its look again.
 */
#include "board/BoardLook.h"

#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/MemberCell.h"
#include "platform/Engine.h"

namespace Game {

void BoardLook::Refresh() {
    auto* engine = platform::Engine::TryCurrent();
    if (!engine) return;
    MemberCell::ForgetLooks();
    // An empty name means SetActive has not yet given this holder a look.
    for (auto* holder : engine->FindObjectsOfType<CellHolder>(true))
        if (!holder->AestheticName().empty())
            holder->SetAesthetics(CellHolder::GetAestheticsInfoFor(holder->AestheticName()));
    for (auto* cell : engine->FindObjectsOfType<MemberCell>(true)) {
        if (const std::string name = cell->AestheticName(); !name.empty()) cell->SetAesthetics(name, false);
        // Writing the same size back still triggers OnSizeChanged.
        cell->SetSize(cell->Size());
    }
    for (auto* pool : engine->FindObjectsOfType<CellPool>(true)) pool->Relayout();
}

} // namespace Game
