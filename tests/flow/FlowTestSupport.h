#pragma once
// Shared pieces of the flow tests: a fresh engine with a canvas, preset
// tables of the test's own, taps through the pointer on objects found by
// name, and a panel that counts its completion hooks.
#include <memory>
#include <string>

#include "flow/ShowHidable.h"
#include "platform/GameObject.h"
#include "platform/automation/Targets.h"
#include "platform/ui/Canvas.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "support/EngineTest.h"

namespace flow_test {

class CountingPanel : public Game::ShowHidable {
public:
    int showCompleted = 0;
    int hideCompleted = 0;

protected:
    void OnShowCompleted() override { ++showCompleted; }
    void OnHideCompleted() override { ++hideCompleted; }
};

class FlowTest : public testing_support::EngineTest {
protected:
    FlowTest() { Tovak::Presets::PresetServer::ResetAll(); }
    ~FlowTest() override { Tovak::Presets::PresetServer::ResetAll(); }

    platform::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        auto* go = platform::GameObject::Create(name);
        go->AddComponent<platform::Canvas>();
        return go;
    }

    // Replaces the table of T's presets by one holding only `key`.
    template <typename Table, typename T>
    void SetPreset(const std::string& key, T value) {
        auto table = std::make_shared<Table>();
        table->Set(key, std::move(value));
        Tovak::Presets::PresetServer::Install<typename Table::ValueType>(table);
    }

    // Press and release on the active object of that name; false when there is none.
    bool Tap(const std::string& name) {
        platform::GameObject* go = platform::automation::FindNamedObject(name);
        if (!go) return false;
        auto p = platform::automation::CanvasPixelOf(*go);
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
        return true;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

} // namespace flow_test
