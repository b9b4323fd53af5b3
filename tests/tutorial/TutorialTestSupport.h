#pragma once
// Shared pieces of the tutorial tests: a fresh engine with the shipped
// presets, a canvas, the hand, and a player's taps and drags at canvas
// pixels through the engine's input queue.
#include <functional>
#include <optional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "presets/PresetServer.h"
#include "support/EngineTest.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialPrefabs.h"

namespace tutorial_test {

class TutorialTest : public testing_support::EngineTest {
protected:
    TutorialTest() { Tovak::Presets::PresetServer::ResetAll(); }
    ~TutorialTest() override {
        engine.reset();
        Tovak::Presets::PresetServer::ResetAll();
    }

    platform::GameObject* MakeCanvas() {
        platform::Engine::ConstructionScope scope(*engine);
        auto* go = platform::GameObject::Create("Canvas");
        go->AddComponent<platform::Canvas>();
        return go;
    }
    Game::Tutorial::PointerHighlightPanel* MakeHand(platform::GameObject* canvas) {
        auto* go = platform::Instantiate(Game::Tutorial::TutorialPrefabs::PointerHighlightPrefab(), canvas);
        return go->GetComponent<Game::Tutorial::PointerHighlightPanel>();
    }

    // Runs frames until the condition holds; false if it never did within maxFrames.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // --- The player's fingers, in canvas pixels.
    void Tap(platform::Vector2 p) {
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
    }
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 10) {
        engine->GetInput().QueuePointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine->GetInput().QueuePointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Frames(3);
        engine->GetInput().QueuePointerUp(to);
        Frames(1);
    }

    // Where the fingertip of a shown hand is, in canvas pixels.
    static std::optional<platform::Vector2> HandPixel(const Game::Tutorial::PointerHighlightPanel* panel) {
        if (!panel || !panel->HandVisible()) return std::nullopt;
        auto* hand = panel->HandEffect();
        return platform::Canvas::PixelOf(hand, hand->Transform()->Position().XY());
    }
};

inline bool Near(platform::Vector2 a, platform::Vector2 b, float tolerance = 1.0f) {
    return platform::Vector2::Distance(a, b) <= tolerance;
}

} // namespace tutorial_test
