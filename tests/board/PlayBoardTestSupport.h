#pragma once
// A whole play board on a headless canvas, driven like a player would: taps
// and drags at canvas pixels through the engine's input queue. Flights, waves
// and pulses use short linear tweens so a test can count their frames, and
// the two sounds have clip names the audio device's history shows.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "audio/AudioSettings.h"
#include "board/CellHolder.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/ClickInteractionHandler.h"
#include "board/CrossGridEquationController.h"
#include "board/CrossGridHintController.h"
#include "board/DragInteractionHandler.h"
#include "board/MemberCell.h"
#include "board/MoveCellTransporter.h"
#include "board/PlayBoard.h"
#include "board/PoolCellHolder.h"
#include "platform/AssetRef.h"
#include "platform/media/AudioDevice.h"
#include "platform/ui/Canvas.h"
#include "presets/PresetTables.h"
#include "puzzle/SamplePuzzleInfos.h"

namespace board_test {

class PlayBoardTest : public BoardTest {
protected:
    static constexpr float FLIGHT_TIME = 0.1f;
    static constexpr const char* ADD_CLIP = "CELL_ADD";
    static constexpr const char* SUCCESS_CLIP = "EQUATION_SUCCESS";

    PlayBoardTest() {
        using namespace Tovak::Presets;
        tweens = std::make_shared<TweenAnimationPresets>();
        for (const char* key : {"CELL_ADD_TO", "CELL_RETURN", "EQUATION_SUCCESS", "EQUATION_CELL_SUCCESS"})
            tweens->Set(key, TweenInfo{platform::AnimationCurve::Linear(0, 0, 1, 1), FLIGHT_TIME});
        clips = std::make_shared<AudioClipPresets>();
        clips->Set("CELL_ADD", platform::AudioClipRef{ADD_CLIP});
        clips->Set("EQUATION_SUCCESS", platform::AudioClipRef{SUCCESS_CLIP});
        PresetServer::Install<TweenInfo>(tweens);
        PresetServer::Install<platform::AudioClipRef>(clips);
    }

    // A canvas (100 pixels a unit) with the board and its pool, set up for the puzzle.
    void Start(const Game::PuzzleInfo& puzzle) {
        if (!canvas) {
            platform::Engine::ConstructionScope scope(*engine);
            auto* canvasObject = platform::GameObject::Create("Canvas");
            canvas = canvasObject->AddComponent<platform::Canvas>();
        }
        if (!board.board) {
            board = Game::PlayBoard::Create(canvas->GetGameObject(), layout);
            grid = board.grid.Get();
            controller = board.controller.Get();
            pool = board.pool.Get();
            board.equations->Completed.Subscribe([this] { ++completed; });
        }
        puzzleInfo = puzzle;
        board.StartPuzzle(puzzle);
        Frames(2);
    }
    void StartSample(int index) { Start(Game::SamplePuzzleInfos::Infos()[static_cast<std::size_t>(index)]); }

    // --- Finding things
    Game::CellHolder* H(int x, int y) const { return grid->At(x, y); }
    Game::PoolCellHolder* Slot(int index) const { return pool->Holders()[static_cast<std::size_t>(index)].Get(); }
    Game::Cell* PoolCell(int index) const { return Slot(index)->TargetCell(); }
    static Game::MemberCell* Member(Game::Cell* cell) { return dynamic_cast<Game::MemberCell*>(cell); }
    static std::string ValueOf(Game::Cell* cell) { return cell ? Member(cell)->Value() : std::string("-"); }
    std::string ValueAt(int x, int y) const { return ValueOf(H(x, y)->Item()); }
    std::string LookAt(int x, int y) const {
        auto* cell = H(x, y)->Item();
        return cell ? Member(cell)->AestheticName() : std::string("-");
    }
    // The pool slot of the first cell with this value that is in its slot.
    int SlotOfValue(const std::string& value) const {
        for (std::size_t i = 0; i < pool->Holders().size(); ++i)
            if (auto* cell = pool->Holders()[i]->GetCell(); cell && ValueOf(cell) == value) return static_cast<int>(i);
        return -1;
    }
    // The blanks of the puzzle with their solution values, in holder order.
    std::vector<Game::HolderInfo> Blanks() const {
        std::vector<Game::HolderInfo> out;
        for (const auto& h : puzzleInfo.holders)
            if (!h.isFixed) out.push_back(h);
        return out;
    }

    // --- Screen positions
    static platform::Vector2 PixelOf(const platform::Component* component) {
        return platform::Canvas::CenterPixelOf(component->GetGameObject());
    }
    // Where the finger goes so that the carried cell, one unit above it, is over the holder.
    platform::Vector2 DropPixelFor(const Game::CellHolder* holder) const {
        return PixelOf(holder) + platform::Vector2{0, canvas->PixelsPerUnit()};
    }

    // --- Gestures
    platform::Input& Input() { return engine->GetInput(); }
    void Press(platform::Vector2 p) { Input().QueuePointerDown(p); }
    void Move(platform::Vector2 p) { Input().QueuePointerMove(p); }
    void Release(platform::Vector2 p) { Input().QueuePointerUp(p); }
    // A press and a release one frame later: a click on a cell, a press on a holder.
    void Tap(platform::Vector2 p) {
        Press(p);
        Frames(1);
        Release(p);
        Frames(1);
    }
    // Presses at `from`, moves to `to` over `steps` frames, rests three frames and releases there.
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        Press(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Frames(3);
        Release(to);
        Frames(1);
    }
    // Long enough for every flight, resize and wave to finish.
    void Settle() { Frames(60); }

    // Tap the blank, then the pool cell with the value.
    void TapPlace(const Game::HolderInfo& blank) {
        Tap(PixelOf((*grid)[blank.coordinate]));
        const int slot = SlotOfValue(blank.value);
        ASSERT_GE(slot, 0) << "no pool cell " << blank.value;
        Tap(PixelOf(Slot(slot)));
        Settle();
    }
    void DragPlace(const Game::HolderInfo& blank) {
        const int slot = SlotOfValue(blank.value);
        ASSERT_GE(slot, 0) << "no pool cell " << blank.value;
        Drag(PixelOf(Slot(slot)), DropPixelFor((*grid)[blank.coordinate]));
        Settle();
    }

    // Clip names the audio device was asked to play since the last call.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        for (const auto& s : platform::AudioDevice::Current().History()) out.push_back(s.clip);
        platform::AudioDevice::Current().ClearHistory();
        return out;
    }
    static void SetSound(bool on) { Tovak::Audio::AudioSettings::SetEnable(Tovak::Audio::AudioType::SoundEffect, on); }

    std::shared_ptr<Tovak::Presets::TweenAnimationPresets> tweens;
    std::shared_ptr<Tovak::Presets::AudioClipPresets> clips;
    Game::PlayBoard::Layout layout;
    Game::PlayBoard board;
    Game::PuzzleInfo puzzleInfo;
    int completed = 0;
};

} // namespace board_test
