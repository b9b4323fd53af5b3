#pragma once
// A headless board for tests: a canvas with a board (grid, board controller,
// content rectangle) and a pool below it, built from the game's own
// templates, with fresh, empty preset tables so the code's defaults apply
// unless a test sets a value.
#include <memory>

#include "board/BoardPrefabs.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/Grid.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "support/EngineTest.h"

namespace board_test {

class BoardTest : public testing_support::EngineTest {
protected:
    BoardTest() {
        using namespace Tovak::Presets;
        PresetServer::ResetAll();
        PresetServer::SetCacheByDefault(true);
        colors = std::make_shared<ColorPresets>();
        vectors = std::make_shared<Vector2Presets>();
        values = std::make_shared<ValuePresets>();
        PresetServer::Install<platform::Color>(colors);
        PresetServer::Install<platform::Vector2>(vectors);
        PresetServer::Install<float>(values);
    }
    ~BoardTest() override {
        engine.reset();
        Tovak::Presets::PresetServer::ResetAll();
        Tovak::Presets::PresetServer::SetCacheByDefault(true);
    }

    // Board content of boardSize pixels centred 300 px above the canvas
    // centre; pool content of poolSize pixels 700 px below it.
    void MakeBoard(platform::Vector2 boardSize = {1000, 1000}, platform::Vector2 poolSize = {600, 200}) {
        platform::Engine::ConstructionScope scope(*engine);
        auto* canvasObject = platform::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<platform::Canvas>();
        auto* boardObject = platform::GameObject::Create("Board", canvasObject);
        boardObject->Transform()->Place({0.5f, 0.5f}, boardSize, {0, 300});
        auto* content = platform::GameObject::Create("Content", boardObject);
        content->Transform()->Stretch();
        grid = boardObject->AddComponent<Game::Grid>();
        grid->SetContent(content->Transform());
        grid->SetCellHolderPrefab(Game::BoardPrefabs::CellHolder());
        controller = boardObject->AddComponent<Game::CrossGridController>();
        controller->SetCellPrefab(Game::BoardPrefabs::MemberCell());
        auto* poolObject = platform::GameObject::Create("Pool", canvasObject);
        poolObject->Transform()->Place({0.5f, 0.5f}, poolSize, {0, -700});
        pool = poolObject->AddComponent<Game::CellPool>();
        pool->SetContent(poolObject->Transform());
        pool->SetCellPrefab(Game::BoardPrefabs::MemberCell());
    }

    std::shared_ptr<Tovak::Presets::ColorPresets> colors;
    std::shared_ptr<Tovak::Presets::Vector2Presets> vectors;
    std::shared_ptr<Tovak::Presets::ValuePresets> values;
    platform::Canvas* canvas = nullptr;
    Game::Grid* grid = nullptr;
    Game::CrossGridController* controller = nullptr;
    Game::CellPool* pool = nullptr;
};

} // namespace board_test
