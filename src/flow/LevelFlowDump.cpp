/*
 * Publishes the state of level play to the automation dump. Register hands the dump a callback for
 * each section, and a callback looks up its source only when it runs, so the values are those of
 * that moment and no manager has to exist at registration.
 */
#include "flow/LevelFlowDump.h"

#include "board/ResourceManager.h"
#include "flow/FreeHint.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "platform/automation/Dump.h"

namespace Game {

const char* LevelFlowDump::StateName(int state) {
    switch (static_cast<LevelManager::State>(state)) {
    case LevelManager::State::Playing: return "playing";
    case LevelManager::State::Over: return "complete";
    case LevelManager::State::None: return "none";
    }
    // Reached by a number outside the enum, since the int is cast unchecked; it reads as "none"
    // too.
    return "none";
}

void LevelFlowDump::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    using platform::automation::Dump;
    Dump::Register("level", []() -> nlohmann::json {
        auto* levels = LevelManager::Instance();
        // A JSON null tells a missing level manager apart from a level number, including the
        // negative ones of dailies.
        return levels ? nlohmann::json(levels->Level()) : nlohmann::json(nullptr);
    });
    Dump::Register("levelState", []() -> nlohmann::json {
        auto* levels = LevelManager::Instance();
        return levels ? nlohmann::json(StateName(static_cast<int>(levels->CurrentState()))) : nlohmann::json(nullptr);
    });
    Dump::Register("levelCompleteSequence", []() -> nlohmann::json {
        auto* ui = UIManager::Instance();
        return ui ? nlohmann::json(ui->LevelCompleteRunning()) : nlohmann::json(nullptr);
    });
    Dump::Register("completedLevel", [] { return nlohmann::json(LevelManager::CompletedLevel()); });
    Dump::Register("hints", [] { return nlohmann::json(ResourceManager::Hints()); });
    Dump::Register("freeHint", [] { return nlohmann::json{{"available", FreeHint::Available()}}; });
}

} // namespace Game
