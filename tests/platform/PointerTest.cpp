/*
 * Sends queued presses, releases and keys through the engine's input and checks which object
 * receives them and for how long their state lasts. Boxes placed on the canvas append their name
 * and the event to a shared list, so the order of that list shows the routing. Queued input takes
 * effect only when a frame runs, which is why each step here queues something and then advances a
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

// A box that takes the pointer inside its rectangle; canvas pixels map to
// world units one to one around the centre of the 1080 x 1920 canvas.
class Box : public Component, public IRaycastTarget, public IPointerDownHandler, public IPointerUpHandler,
            public IPointerClickHandler {
public:
    std::vector<std::string>* events = nullptr;
    bool target = true;
    bool IsRaycastTarget() const override { return target; }
    // World y points up and canvas y down, hence the swapped subtraction: canvas (690, 960)
    // becomes world (150, 0).
    bool HitTest(Vector2 p) const override { return Transform()->ContainsWorldPoint({p.x - 540, 960 - p.y}); }
    void OnPointerDown(PointerEventData&) override { events->push_back(Name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { events->push_back(Name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { events->push_back(Name() + ".click"); }
};

class PointerTest : public testing_support::EngineTest {
protected:
    Box* MakeBox(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->Transform()->Place({0.5f, 0.5f}, size, centre);
        auto* box = go->AddComponent<Box>();
        // Has to be set before a frame delivers input, since the handlers write through this
        // pointer unchecked.
        box->events = &events;
        return box;
    }
    // The press and the release get a frame each, so each is handled on its own.
    void Tap(Vector2 p, Vector2 release) {
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(release);
        Frames(1);
    }
    std::vector<std::string> events;
    using V = std::vector<std::string>;
};

TEST_F(PointerTest, TopmostTargetTakesThePressAndTheClick) {
    auto* back = MakeBox("Back", {0, 0}, {400, 400});
    MakeBox("Front", {0, 0}, {100, 100});
    (void)back;
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(events, (V{"Front.down", "Front.up", "Front.click"}));
    events.clear();
    // 150 to the right of the centre lies outside Front, which reaches 50, but inside Back, which
    // reaches 200.
    Tap({540 + 150, 960}, {540 + 150, 960});
    EXPECT_EQ(events, (V{"Back.down", "Back.up", "Back.click"}));
}

TEST_F(PointerTest, InactiveObjectsAndNonTargetsAreIgnored) {
    MakeBox("Back", {0, 0}, {400, 400});
    auto* front = MakeBox("Front", {0, 0}, {100, 100});
    front->GetGameObject()->SetActive(false);
    Tap({540, 960}, {540, 960});
    front->GetGameObject()->SetActive(true);
    // Front is active again here but declines the pointer, so the second tap falls through to Back
    // for a different reason than the first.
    front->target = false;
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(events, (V{"Back.down", "Back.up", "Back.click", "Back.down", "Back.up", "Back.click"}));
}

TEST_F(PointerTest, GatheredTargetsHitWhatASingleHitTestHits) {
    MakeBox("Back", {0, 0}, {400, 400});
    MakeBox("Front", {0, 0}, {100, 100});
    MakeBox("Off", {100, 0}, {100, 100})->target = false;
    auto* hidden = MakeBox("Hidden", {-100, 0}, {100, 100});
    hidden->GetGameObject()->SetActive(false);
    Frames(1);
    const auto targets = Input::RaycastTargets(*engine);
    // Walks 25 x 25 = 625 points over world -300 to 300, which takes in the box edges and a margin
    // of 100 beyond Back where nothing is hit.
    for (float x = 240; x <= 840; x += 25)
        for (float y = 660; y <= 1260; y += 25)
            EXPECT_EQ(Input::HitTest(targets, {x, y}), Input::HitTest(*engine, {x, y})) << x << ", " << y;
}

TEST_F(PointerTest, ReleaseAnywhereGoesToThePressedObjectButClicksOnlyOverIt) {
    MakeBox("A", {0, 0}, {100, 100});
    // The release is far outside the box: the pressed object still gets its up event, but no
    // click.
    Tap({540, 960}, {10, 10});
    EXPECT_EQ(events, (V{"A.down", "A.up"}));
    EXPECT_FALSE(engine->GetInput().PointerHeld());
}

TEST_F(PointerTest, ReleasedThisFrameIsSeenForExactlyOneFrame) {
    auto& input = engine->GetInput();
    input.QueuePointerDown({5, 5});
    Frames(1);
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    input.QueuePointerUp({5, 5});
    Frames(1);
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    // A frame without new input is enough to clear the released flag.
    Frames(1);
    EXPECT_FALSE(input.PointerReleasedThisFrame());
}

TEST_F(PointerTest, ChildWithoutHandlerPassesThePressToItsParent) {
    auto* parent = MakeBox("Parent", {0, 0}, {200, 200});
    auto* child = GameObject::Create("Label", parent->GetGameObject());
    struct Target : Component, IRaycastTarget {
        bool IsRaycastTarget() const override { return true; }
        // The label claims every point and lies over its parent, so it is what the pointer hits.
        // Having no handlers, it lets the press, release and click go up to the parent.
        bool HitTest(Vector2) const override { return true; }
    };
    child->AddComponent<Target>();
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(events, (V{"Parent.down", "Parent.up", "Parent.click"}));
}

TEST_F(PointerTest, KeyboardStateIsHeldUntilReleased) {
    auto& input = engine->GetInput();
    input.QueueKeyDown(Key::LeftControl);
    Frames(1);
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::LeftControl));
    Frames(1);
    EXPECT_TRUE(input.KeyHeld(Key::LeftControl));
    // The pressed flag lasts one frame, while the held state goes on until the key-up is handled.
    EXPECT_FALSE(input.KeyPressedThisFrame(Key::LeftControl));
    input.QueueKeyUp(Key::LeftControl);
    Frames(1);
    EXPECT_FALSE(input.KeyHeld(Key::LeftControl));
}

} // namespace
