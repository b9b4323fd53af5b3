#pragma once
// The editor screen built as the game builds it, over a small catalogue file
// of its own in a temporary folder (the shipped catalogue is never written),
// with helpers that act as a designer does: tap controls by name, type into
// fields, hold the left Control key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/CellHolder.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "generator/editor/EditorScene.h"
#include "generator/editor/LevelGenerator.h"
#include "generator/editor/LevelPanel.h"
#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/WorkSlice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "puzzle/Levels.h"
#include "support/EngineTest.h"

namespace editor_test {

namespace fs = std::filesystem;
using Game::LevelEditor::LevelGenerator;
using Game::LevelEditor::LevelPanel;
using platform::Vector2Int;

// The first levels of the shipped catalogue, as a catalogue file's text.
inline const std::string& SmallCatalogueText(int count) {
    static std::map<int, std::string> texts;
    auto& text = texts[count];
    if (text.empty()) {
        auto shipped = Game::Levels::Load(fs::path(SUMWEAVE_SOURCE_DIR) / "data" / "Levels.json");
        std::vector<Game::Level> first(shipped->All().begin(), shipped->All().begin() + count);
        text = Game::Levels(first).ToText();
    }
    return text;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class EditorTest : public testing_support::EngineTest {
protected:
    // Levels in the test catalogue, taken from the shipped one.
    static constexpr int STORED_LEVELS = 3;

    EditorTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("sumweave-editor-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        catalogue = dir / "Levels.json";
        std::ofstream(catalogue, std::ios::binary) << SmallCatalogueText(STORED_LEVELS);
        platform::Assets::SetOverride(Game::Levels::ASSET_NAME, catalogue);
        gameLink = LevelGenerator::Link();
        LevelGenerator::Link() = {};
        // A filling ends in the frame it starts, unless a test slices it.
        engine->Service<platform::WorkSlicePolicy>().steps = std::numeric_limits<int>::max();
    }
    ~EditorTest() override {
        LevelGenerator::Link() = gameLink;
        platform::App::SetDevelopment(false);
        platform::Assets::SetOverride(Game::Levels::ASSET_NAME,
                                      platform::Assets::DataDir() / (std::string(Game::Levels::ASSET_NAME) + ".json"));
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void BuildScreen() {
        {
            platform::Engine::ConstructionScope scope(*engine);
            Game::LevelEditor::BuildEditorScene();
        }
        Frames(1);
        editor = engine->FindObjectOfType<LevelGenerator>();
        ASSERT_NE(editor, nullptr);
    }

    // Inactive objects too (the running indicator is hidden between jobs).
    platform::GameObject* Named(const std::string& name) {
        platform::GameObject* go = nullptr;
        for (auto* root : engine->Roots()) {
            if (root->Name() == name) go = root;
            if (!go) go = root->FindChild(name, true);
            if (go) break;
        }
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    platform::Button* ButtonNamed(const std::string& name) { return Named(name)->GetComponent<platform::Button>(); }
    platform::InputField* Field(const std::string& name) { return Named(name)->GetComponent<platform::InputField>(); }
    std::string FieldMessage(const std::string& name) {
        return Named(name + " Message")->GetComponent<platform::Text>()->GetText();
    }

    void TapAt(platform::Vector2 p) {
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
    }
    void Tap(platform::GameObject* go) { TapAt(platform::Canvas::CenterPixelOf(go)); }
    void Tap(const std::string& name) { Tap(Named(name)); }
    // As the automation's "tap @button(NAME)" then "text STRING".
    void Type(const std::string& field, const std::string& text) {
        Tap(field);
        engine->GetInput().QueueKeyDown(platform::Key::SelectAll);
        engine->GetInput().QueueKeyUp(platform::Key::SelectAll);
        if (text.empty()) {
            engine->GetInput().QueueKeyDown(platform::Key::Backspace);
            engine->GetInput().QueueKeyUp(platform::Key::Backspace);
        } else {
            engine->GetInput().QueueText(text);
        }
        Frames(1);
        ASSERT_EQ(Field(field)->GetText(), text);
    }
    void HoldControl(bool held) {
        if (held) engine->GetInput().QueueKeyDown(platform::Key::LeftControl);
        else engine->GetInput().QueueKeyUp(platform::Key::LeftControl);
        Frames(1);
    }
    // One run of a generate button, without a job.
    void TapOnce(const std::string& button) {
        HoldControl(true);
        Tap(button);
        HoldControl(false);
    }
    // Frames until the running job ends (at most `seconds` of game time).
    void FinishJob(float seconds = 120) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && editor->IsEnumeratorRunning(); ++i) Frames(1);
        ASSERT_FALSE(editor->IsEnumeratorRunning()) << editor->StatusMessage();
    }

    // A laid-out, filled board of `size` with `equations` equations.
    void MakePuzzle(Vector2Int size = {7, 7}, int equations = 4) {
        Type("X Size", std::to_string(size.x));
        Type("Y Size", std::to_string(size.y));
        Type("Equation Count", std::to_string(equations));
        Tap("Generate Puzzle");
        FinishJob();
        TapOnce("Generate Equation");
        // A level without blanks would not load back, so it is never saved.
        Tap("Pick Boxes");
        ASSERT_FALSE(editor->CurrentPuzzle().holders.empty()) << editor->StatusMessage();
    }

    // A puzzle as MakePuzzle makes it with a blank in every equation, so it can be saved.
    void MakePlayablePuzzle() {
        MakePuzzle();
        Type("Box Count", "4");
        Tap("Pick Boxes");
    }

    // Save, and once more when the editor asks whether to save despite its warnings.
    bool SaveAnyway() {
        if (editor->Save()) return true;
        return editor->StatusMessage().find("Save again") != std::string::npos && editor->Save();
    }

    std::vector<Game::MemberCell*> Cells() {
        std::vector<Game::MemberCell*> cells;
        for (const auto& tile : editor->GetGrid()->Tiles())
            if (tile)
                if (auto* cell = dynamic_cast<Game::MemberCell*>(tile->Item())) cells.push_back(cell);
        return cells;
    }
    static bool IsNumber(const std::string& value) {
        return !value.empty() && value != "-" && value.find_first_not_of("-0123456789") == std::string::npos;
    }

    fs::path dir;
    fs::path catalogue;
    LevelGenerator::GameLink gameLink;
    LevelGenerator* editor = nullptr;
};

} // namespace editor_test
