#pragma once
// A fresh engine with helpers to build canvases and widgets placed by canvas
// pixels, and to drive the pointer and keyboard a frame at a time.
#include <string>

#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "support/EngineTest.h"

namespace ui_test {

using namespace platform;

class UiTest : public testing_support::EngineTest {
protected:
    Canvas* MakeCanvas(float pixelsPerUnit = 100, int sortOrder = 0, const std::string& name = "Canvas") {
        auto* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortOrder(sortOrder);
        canvas->SetPixelsPerUnit(pixelsPerUnit);
        return canvas;
    }
    // An object whose centre is `center` pixels from its parent's top-left corner.
    GameObject* MakeObject(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
        auto* go = GameObject::Create(name, parent);
        go->Transform()->Place({0, 1}, size, {center.x, -center.y});
        return go;
    }
    template <typename T>
    T* Make(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
        return MakeObject(name, parent, center, size)->AddComponent<T>();
    }

    void Press(Vector2 p) {
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
    }
    void MoveTo(Vector2 p) {
        engine->GetInput().QueuePointerMove(p);
        Frames(1);
    }
    void Release(Vector2 p) {
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    void Type(const std::string& text) {
        engine->GetInput().QueueText(text);
        Frames(1);
    }
    void Hit(Key key) {
        engine->GetInput().QueueKeyDown(key);
        engine->GetInput().QueueKeyUp(key);
        Frames(1);
    }
    std::string HitName(Vector2 p) {
        GameObject* hit = Input::HitTest(*engine, p);
        return hit ? hit->Name() : "";
    }
};

} // namespace ui_test
