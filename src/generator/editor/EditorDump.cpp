/*
 * Hands the automation dump a function that describes the editor as JSON. EnsureRegistered passes
 * Build once; Build then looks up the LevelGenerator afresh on each call, so no pointer to a
 * closed screen is kept. It reads the editor through its getters, walking the fields, the buttons
 * and the grid's tiles, and adds what ListDump gathers from the LevelPanel when there is one.
 */
#include "generator/editor/EditorDump.h"

#include <nlohmann/json.hpp>

#include "board/CellHolder.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "generator/editor/CatalogueFile.h"
#include "generator/editor/LevelGenerator.h"
#include "generator/editor/LevelPanel.h"
#include "generator/editor/LevelTile.h"
#include "platform/Engine.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"

namespace Game::LevelEditor {

namespace {

const char* KindName(LevelGenerator::StatusKind kind) {
    switch (kind) {
    case LevelGenerator::StatusKind::Warning: return "warning";
    case LevelGenerator::StatusKind::Error: return "error";
    default: return "info";
    }
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a tile
// spanning x 0 to 240 is out of a view that starts at 240.
bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

nlohmann::json ListDump(const LevelPanel& panel) {
    nlohmann::json levels = nlohmann::json::array();
    nlohmann::json built = nlohmann::json::array();
    nlohmann::json inView = nlohmann::json::array();
    const auto* scroll = panel.Scroll();
    // Without a scroll area nothing can count as in view, so the test in the loop is skipped and
    // inView stays an empty array.
    const platform::Rect view = scroll ? scroll->Transform()->WorldRect() : platform::Rect{};
    for (auto* tile : panel.Tiles()) {
        const int level = tile->GetLevel().level;
        levels.push_back(level);
        if (tile->ShowContent()) built.push_back(level);
        if (scroll && Overlaps(tile->Transform()->WorldRect(), view)) inView.push_back(level);
    }
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string; an element of another shape would make the whole thing an array.
    return {{"levels", levels}, {"built", built}, {"inView", inView}, {"rebuilds", panel.RebuildCount()}};
}

nlohmann::json Build() {
    auto* engine = platform::Engine::TryCurrent();
    LevelGenerator* editor = engine ? engine->FindObjectOfType<LevelGenerator>() : nullptr;
    // With no engine or no editor the section is JSON null, which a reader can tell from an editor
    // with empty fields.
    if (!editor) return nullptr;
    // Made as objects from the start, since a default json value is null and would be dumped so if
    // nothing were added.
    nlohmann::json fields = nlohmann::json::object();
    nlohmann::json messages = nlohmann::json::object();
    for (auto* field : {editor->XSizeField(), editor->YSizeField(), editor->EquationCountField(),
                        editor->BoxCountField(), editor->MaxValueField(), editor->LevelField()}) {
        if (!field) continue;
        // The object's name is the key, so renaming a field in the scene also renames it in the
        // dump.
        const std::string& name = field->GetGameObject()->Name();
        fields[name] = field->GetText();
        if (auto message = editor->FieldMessage(field); !message.empty()) messages[name] = message;
    }
    nlohmann::json buttons = nlohmann::json::object();
    for (auto* button : editor->GetGameObject()->GetComponentsInChildren<platform::Button>(false))
        buttons[button->GetGameObject()->Name()] = button->Interactable();
    nlohmann::json cells = nlohmann::json::array();
    if (auto* grid = editor->GetGrid()) {
        for (const auto& tile : grid->Tiles()) {
            if (!tile) continue;
            // A holder without an item gives a null here as well, because dynamic_cast passes null
            // through; such holders and those with another kind of item are left out.
            auto* cell = dynamic_cast<MemberCell*>(tile->Item());
            if (!cell) continue;
            cells.push_back({{"coordinate", {{"x", tile->Coordinate().x}, {"y", tile->Coordinate().y}}},
                             {"value", cell->Value()},
                             {"blank", cell->Highlight()}});
        }
    }
    nlohmann::json out = {{"fields", fields},
                          {"fieldMessages", messages},
                          {"equationCounter", editor->EquationCounterText()},
                          {"boxCounter", editor->BoxCounterText()},
                          {"status", editor->StatusMessage()},
                          {"statusKind", KindName(editor->GetStatusKind())},
                          {"running", editor->IsEnumeratorRunning()},
                          {"unsaved", editor->HasUnsavedChanges()},
                          {"jobAttempts", editor->JobAttempts()},
                          {"jobProgress", editor->JobProgress()},
                          {"buttons", buttons},
                          {"modelEquations", editor->GridModel().Equations().size()},
                          {"cells", cells},
                          {"catalogue", CatalogueFile::Path().string()}};
    // The "list" key is absent, not null, when no level panel exists.
    if (engine)
        if (auto* panel = engine->FindObjectOfType<LevelPanel>()) out["list"] = ListDump(*panel);
    return out;
}

} // namespace

void EditorDump::EnsureRegistered() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("editor", &Build);
}

} // namespace Game::LevelEditor
