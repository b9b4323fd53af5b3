#pragma once
// The level editor's part of the automation dump, section "editor": the
// fields as typed and their complaints, the counters, the last message and
// its kind, whether a job runs, which buttons can be pressed, every cell of
// the board with its blank mark, and the level list (its levels in order,
// which miniatures are built and which tiles are in view). Registered once
// per process when an editor screen is created.
namespace Game::LevelEditor {

class EditorDump {
public:
    static void EnsureRegistered();
};

} // namespace Game::LevelEditor
