/*
 * Checks how canvas pixels map to world space and which object a pointer at a given pixel lands
 * on. Scenes are built with the fixture's helpers, which place an object by the pixel of its
 * centre, counted from its parent's top-left corner. HitName then turns the object found by
 * Input::HitTest into its name. The parameterised suites build one fixed scene per case, apply
 * that case's settings and compare the name. No frame runs in between, so the hit test has to work
 * from the current state of the tree.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "UiTest.h"

namespace ui_test {
namespace {

class CanvasSpaceTest : public UiTest {};

TEST_F(CanvasSpaceTest, RootCanvasIsTheReferenceCanvasScaledToWorldUnits) {
    // The reference canvas is 1080 x 1920, with pixel y running down and world y running up from
    // the centre. At 100 pixels per unit, pixel (640, 860) is 100 right of and 100 above (540,
    // 960), which gives world (1, 1).
    struct Case {
        float pixelsPerUnit;
        Vector2 pixel;
        Vector2 world;
    } cases[] = {
        {100, {540, 960}, {0, 0}}, {100, {640, 860}, {1, 1}}, {100, {0, 1920}, {-5.4f, -9.6f}},
        {1, {540, 960}, {0, 0}},   {1, {640, 860}, {100, 100}}, {1, {1080, 0}, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ppu " << c.pixelsPerUnit << " pixel " << c.pixel.x << "," << c.pixel.y);
        // Destroys the old engine before the next one is built; the assignment alone would
        // construct the new engine while the old one was still alive.
        engine.reset();
        engine = std::make_unique<Engine>();
        Canvas* canvas = MakeCanvas(c.pixelsPerUnit);
        EXPECT_FLOAT_EQ(canvas->Transform()->LossyScale().x, 1 / c.pixelsPerUnit);
        Vector2 world = canvas->WorldOf(c.pixel);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        Vector2 back = canvas->CanvasPixelOf(world);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
        // A child placed in pixels lands where the canvas says.
        auto* child = MakeObject("Child", canvas->GetGameObject(), c.pixel, {10, 10});
        EXPECT_NEAR(Canvas::CenterPixelOf(child).x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(Canvas::CenterPixelOf(child).y, c.pixel.y, 1e-3f);
    }
}

TEST_F(CanvasSpaceTest, BadPixelsPerUnitIsRefusedWithAnErrorLine) {
    Canvas* canvas = MakeCanvas(100);
    // The canvas scale is 1 / pixelsPerUnit, so zero has no usable scale; the setter keeps the
    // earlier 100.
    canvas->SetPixelsPerUnit(0);
    EXPECT_FLOAT_EQ(canvas->PixelsPerUnit(), 100);
    EXPECT_TRUE(log.Contains("pixels per unit"));
}

// A 200 x 100 image at the canvas centre, turned and scaled through its parent.
struct HitCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    float pixelsPerUnit;
    float rotation;
    float parentScale;
    Vector2 point;
    bool hit;
};
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class GraphicHitTest : public UiTest, public testing::WithParamInterface<HitCase> {};

TEST_P(GraphicHitTest, HitsInsideTheTurnedRectangleOnly) {
    const HitCase& c = GetParam();
    Canvas* canvas = MakeCanvas(c.pixelsPerUnit);
    GameObject* holder = MakeObject("Holder", canvas->GetGameObject(), {540, 960}, {10, 10});
    // Scale sits on the holder and rotation on the image, so the hit test has to combine both
    // levels.
    holder->Transform()->SetLocalScale(c.parentScale);
    auto* image = GameObject::Create("Image", holder)->AddComponent<Image>();
    image->Transform()->Place({0.5f, 0.5f}, {200, 100});
    image->Transform()->SetLocalRotation(c.rotation);
    EXPECT_EQ(HitName(c.point), c.hit ? "Image" : "");
}

// The half sizes are 100 and 50. At 45 degrees, (600, 900) lies about 85 pixels out along the long
// side and hits, while (600, 1020) lies 85 out across the short side and misses. With the parent
// scaled by 2 the half width is 200, so 180 to the right hits and 220 misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicHitTest,
    testing::Values(HitCase{"AlongWidth", 100, 0, 1, {630, 960}, true},
                    HitCase{"PastHeight", 100, 0, 1, {540, 1020}, false},
                    HitCase{"OneUnitCanvas", 1, 0, 1, {630, 960}, true},
                    HitCase{"OneUnitCanvasPastHeight", 1, 0, 1, {540, 1020}, false},
                    HitCase{"QuarterTurnWidthIsNowHeight", 100, 90, 1, {540, 1050}, true},
                    HitCase{"QuarterTurnLosesWidth", 100, 90, 1, {630, 960}, false},
                    // Turned 45 degrees counter-clockwise: the long side runs up to the right.
                    HitCase{"EighthTurnUpRight", 100, 45, 1, {600, 900}, true},
                    HitCase{"EighthTurnDownRight", 100, 45, 1, {600, 1020}, false},
                    HitCase{"ScaledParentDoublesTheRectangle", 100, 0, 2, {720, 960}, true},
                    HitCase{"ScaledParentStillEnds", 100, 0, 2, {760, 960}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two overlapping images, Back then Front; each case changes one thing.
struct TopmostCase {
    const char* name;
    std::function<void(Image& back, Image& front)> change;
    const char* expected;
};
void PrintTo(const TopmostCase& c, std::ostream* out) { *out << c.name; }

class TopmostTest : public UiTest, public testing::WithParamInterface<TopmostCase> {};

TEST_P(TopmostTest, TopmostTargetUnderThePointerWins) {
    Canvas* canvas = MakeCanvas();
    auto* back = Make<Image>("Back", canvas->GetGameObject(), {540, 960}, {400, 400});
    auto* front = Make<Image>("Front", canvas->GetGameObject(), {540, 960}, {100, 100});
    // The probed centre lies inside both images, so the change alone decides which of them is
    // found.
    GetParam().change(*back, *front);
    EXPECT_EQ(HitName({540, 960}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostTest,
    testing::Values(
        TopmostCase{"LaterSiblingIsOnTop", [](Image&, Image&) {}, "Front"},
        TopmostCase{"EarlierSiblingIsBelow", [](Image&, Image& f) { f.Transform()->SetAsFirstSibling(); }, "Back"},
        TopmostCase{"ChildIsAboveParent",
                    [](Image& b, Image& f) {
                        // Front first goes below Back, so that being a child of Back is what puts
                        // it on top again.
                        f.Transform()->SetAsFirstSibling();
                        f.GetGameObject()->SetParent(b.GetGameObject());
                        f.Transform()->Place({0.5f, 0.5f}, {100, 100});
                    },
                    "Front"},
        TopmostCase{"TransparentStillHits", [](Image&, Image& f) { f.SetAlpha(0); }, "Front"},
        TopmostCase{"RaycastTargetOffPassesThrough", [](Image&, Image& f) { f.SetRaycastTarget(false); }, "Back"},
        TopmostCase{"DisabledGraphicPassesThrough", [](Image&, Image& f) { f.SetEnabled(false); }, "Back"},
        TopmostCase{"LabelIsNoTargetByDefault",
                    [](Image&, Image& f) {
                        // With the image disabled, the new label is the one graphic on Front that
                        // could still catch the pointer.
                        f.SetEnabled(false);
                        f.GetGameObject()->AddComponent<Text>();
                    },
                    "Back"},
        TopmostCase{"GroupThatDoesNotBlockPassesThrough",
                    [](Image&, Image& f) { f.GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
                    "Back"},
        TopmostCase{"NonBlockingGroupAboveAParentPassesThrough",
                    [](Image& b, Image& f) {
                        // The group is created after Back and so sits above it; Front would win
                        // here if the group's setting did not reach its children.
                        auto* group = GameObject::Create("Group", b.GetGameObject()->Parent());
                        group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                        f.GetGameObject()->SetParent(group);
                    },
                    "Back"},
        TopmostCase{"DisabledGroupHasNoEffect",
                    [](Image&, Image& f) {
                        auto* g = f.GetGameObject()->AddComponent<CanvasGroup>();
                        g->SetBlocksRaycasts(false);
                        g->SetEnabled(false);
                    },
                    "Front"},
        TopmostCase{"MaskedOutPartDoesNotHit",
                    [](Image& b, Image& f) {
                        // The viewport spans x 715 to 765. Front, centred in it and 600 wide,
                        // spans 440 to 1040 and would cover the probed x of 540, but the mask cuts
                        // that part away.
                        auto* viewport = GameObject::Create("Viewport", b.GetGameObject()->Parent());
                        viewport->Transform()->Place({0.5f, 0.5f}, {50, 50}, {200, 0});
                        viewport->AddComponent<RectMask>();
                        f.GetGameObject()->SetParent(viewport);
                        f.Transform()->Place({0.5f, 0.5f}, {600, 100});
                    },
                    "Back"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasSpaceTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    Canvas* top = MakeCanvas(100, 5, "Top");
    Canvas* bottom = MakeCanvas(1, 0, "Bottom");
    Make<Image>("A", top->GetGameObject(), {540, 960}, {100, 100});
    Make<Image>("B", bottom->GetGameObject(), {540, 960}, {100, 100});
    EXPECT_EQ(HitName({540, 960}), "A");
    // The new order has to count at once, without a frame or a rebuild.
    top->SetSortOrder(-1);
    EXPECT_EQ(HitName({540, 960}), "B");
}

} // namespace
} // namespace ui_test
