/*
 * Renders small UI trees into a recording target and checks the list of draw calls that comes out.
 * A test builds its tree with the fixture's helpers, calls Render, and then reads the recorded
 * calls by position, by object name or as JSON. Boxes, sizes and clip rectangles are compared in
 * canvas pixels with y running down, whatever the canvas's pixels per unit. Most scenes are drawn
 * without running a frame, so layouts are rebuilt by hand, and just the caret test, which sends
 * input, advances the engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RecordingRenderTarget.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "UiTest.h"

namespace ui_test {
namespace {

class RendererTest : public UiTest {
protected:
    // Clears the recording first, so that a test which renders several times sees the calls of the
    // latest pass and can use fixed indexes.
    void Render() {
        target.Reset();
        SceneRenderer::Render(*engine, target);
    }
    // Reduces the recording to its kinds, so that a whole sequence, clip pushes and pops included,
    // can be compared at once.
    std::vector<DrawKind> Kinds() const {
        std::vector<DrawKind> out;
        for (auto& c : target.Calls()) out.push_back(c.kind);
        return out;
    }
    RecordingRenderTarget target;
};

TEST_F(RendererTest, DrawsBackToFrontByCanvasOrderThenHierarchy) {
    // Top is created first but has the higher sort order, so creation order cannot produce the
    // expected result.
    Canvas* top = MakeCanvas(100, 1, "Top");
    Canvas* bottom = MakeCanvas(100, 0, "Bottom");
    auto* panel = Make<Image>("Panel", top->GetGameObject(), {540, 960}, {400, 400})->GetGameObject();
    Make<Image>("PanelChild", panel, {200, 200}, {10, 10});
    Make<Image>("AfterPanel", top->GetGameObject(), {540, 960}, {10, 10});
    Make<Image>("Background", bottom->GetGameObject(), {540, 960}, {1080, 1920});
    // An inactive object and a disabled graphic both have to leave no call behind.
    Make<Image>("Hidden", bottom->GetGameObject(), {540, 960}, {10, 10})->GetGameObject()->SetActive(false);
    Make<Image>("Disabled", bottom->GetGameObject(), {540, 960}, {10, 10})->SetEnabled(false);
    Render();
    EXPECT_EQ(target.Calls().front().kind, DrawKind::Clear);
    // Within a canvas the walk is depth first: PanelChild comes after its parent Panel but before
    // AfterPanel, Panel's next sibling.
    EXPECT_EQ(target.ObjectOrder(), (std::vector<std::string>{"Background", "Panel", "PanelChild", "AfterPanel"}));
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = MakeCanvas();
    GameObject* outer = MakeObject("Outer", canvas->GetGameObject(), {540, 960}, {500, 500});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = MakeObject("Inner", outer, {250, 250}, {400, 400});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    auto* image = Make<Image>("Image", inner, {200, 200}, {100, 100});
    image->SetColor({1, 0, 0, 0.8f});
    // The changes build on each other, because all cases share one tree; their order matters. The
    // image's own alpha is 0.8, so both groups give 0.8 * 0.5 * 0.5 = 0.2 and a single one gives
    // 0.4. The third case first undoes the second, leaving the outer group as the one that counts.
    struct Case {
        const char* what;
        std::function<void()> change;
        float alpha; // < 0: not drawn
    } cases[] = {
        {"both groups", [] {}, 0.2f},
        {"inner ignores the outer", [&] { innerGroup->SetIgnoreParentGroups(true); }, 0.4f},
        {"inner disabled", [&] { innerGroup->SetIgnoreParentGroups(false); innerGroup->SetEnabled(false); }, 0.4f},
        {"outer fully transparent", [&] { outer->GetComponent<CanvasGroup>()->SetAlpha(0); }, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Render();
        auto calls = target.CallsFor("Image");
        // At zero alpha the image is left out altogether, not recorded with a transparent colour.
        if (c.alpha < 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].color.a, c.alpha, 1e-5f);
        // Group alpha must leave the colour channels alone.
        EXPECT_FLOAT_EQ(calls[0].color.r, 1);
    }
}

// One image at the centre, 200 x 100; each case sets it up and checks its calls.
struct ImageCase {
    const char* name;
    // Runs after the image has been placed and coloured blue, so a case can override either.
    std::function<void(Image&)> setUp;
    // Receives just the calls made for the image, without the clear at the start. Reading with
    // at(0) throws when nothing was drawn, which fails the test instead of reading past the end.
    std::function<void(const std::vector<DrawCall>&)> check;
};
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

class ImageDrawTest : public RendererTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(ImageDrawTest, EmitsTheShapeOfTheImage) {
    Canvas* canvas = MakeCanvas();
    // Cases pick these sprites by name. Wide is four times as wide as it is high, and Frame has a
    // border of 8 on each side.
    Sprites::Register("Wide", {400, 100, {0, 0, 0, 0}, 100});
    Sprites::Register("Frame", {64, 64, {8, 8, 8, 8}, 100});
    auto* image = Make<Image>("Image", canvas->GetGameObject(), {540, 960}, {200, 100});
    image->SetColor({0, 0, 1, 1});
    GetParam().setUp(*image);
    Render();
    GetParam().check(target.CallsFor("Image"));
}

// Compares the box before its turn: size holds the unrotated extents and rotation the angle in
// degrees.
void ExpectBox(const DrawCall& call, Vector2 center, Vector2 size, float rotation = 0) {
    EXPECT_NEAR(call.box.center.x, center.x, 1e-3f);
    EXPECT_NEAR(call.box.center.y, center.y, 1e-3f);
    EXPECT_NEAR(call.box.size.x, size.x, 1e-3f);
    EXPECT_NEAR(call.box.size.y, size.y, 1e-3f);
    EXPECT_NEAR(call.box.rotation, rotation, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDrawTest,
    testing::Values(
        ImageCase{"PlainRectangle", [](Image&) {},
                  [](const auto& calls) {
                      ASSERT_EQ(calls.size(), 1u);
                      EXPECT_EQ(calls[0].kind, DrawKind::FillRect);
                      ExpectBox(calls[0], {540, 960}, {200, 100});
                      EXPECT_EQ(calls[0].color, (Color{0, 0, 1, 1}));
                  }},
        ImageCase{"TurnedAndScaled",
                  [](Image& i) {
                      // The scale ends up in the box's size, 200 x 100 becoming 400 x 200, while
                      // the turn is passed on as an angle.
                      i.Transform()->SetLocalRotation(30);
                      i.Transform()->SetLocalScale(2);
                  },
                  [](const auto& calls) { ExpectBox(calls.at(0), {540, 960}, {400, 200}, 30); }},
        ImageCase{"RoundedRadiusIsCappedAtHalfTheShortSide", [](Image& i) { i.SetRoundedRectangle(80); },
                  [](const auto& calls) {
                      EXPECT_EQ(calls.at(0).kind, DrawKind::FillRoundedRect);
                      // Half the short side of 200 x 100 is 50, so the requested 80 is cut down to
                      // that.
                      EXPECT_FLOAT_EQ(calls.at(0).radius, 50);
                  }},
        ImageCase{"GradientIsTintedByTheColour",
                  [](Image& i) {
                      // The colour is multiplied into each stop. White at half alpha leaves the
                      // stops' red and blue as they are and turns their alpha of 1 into 0.5.
                      i.SetColor({1, 1, 1, 0.5f});
                      i.SetVerticalGradient({0, 0, 1, 1}, {1, 0, 0, 1});
                  },
                  [](const auto& calls) {
                      ASSERT_EQ(calls.at(0).gradient.size(), 2u);
                      EXPECT_EQ(calls.at(0).gradient[0], (Color{0, 0, 1, 0.5f}));
                      EXPECT_EQ(calls.at(0).gradient[1], (Color{1, 0, 0, 0.5f}));
                  }},
        ImageCase{"OutlineIsAStrokeBehindTheFill",
                  [](Image& i) {
                      auto* o = i.GetGameObject()->AddComponent<Outline>();
                      o->SetEffectColor({0, 0, 0, 1});
                      o->SetEffectDistance({3, 3});
                  },
                  [](const auto& calls) {
                      // The stroke has to come first so that the fill covers its inner part. It
                      // uses the same box as the fill, and the effect distance of 3 becomes its
                      // thickness.
                      ASSERT_EQ(calls.size(), 2u);
                      EXPECT_EQ(calls[0].kind, DrawKind::StrokeRect);
                      EXPECT_FLOAT_EQ(calls[0].thickness, 3);
                      ExpectBox(calls[0], {540, 960}, {200, 100});
                      EXPECT_EQ(calls[1].kind, DrawKind::FillRect);
                  }},
        ImageCase{"DisabledOutlineDrawsNothing",
                  [](Image& i) { i.GetGameObject()->AddComponent<Outline>()->SetEnabled(false); },
                  [](const auto& calls) { EXPECT_EQ(calls.size(), 1u); }},
        ImageCase{"TransparentImageKeepsItsOutline",
                  [](Image& i) {
                      i.SetAlpha(0);
                      auto* o = i.GetGameObject()->AddComponent<Outline>();
                      // Without this the outline would take on the image's zero alpha. The fill
                      // itself is skipped, which leaves the stroke as the single call.
                      o->SetUseGraphicAlpha(false);
                      o->SetEffectColor({0, 0, 0, 1});
                  },
                  [](const auto& calls) {
                      ASSERT_EQ(calls.size(), 1u);
                      EXPECT_EQ(calls[0].kind, DrawKind::StrokeRect);
                  }},
        ImageCase{"HalfHorizontalFillFromTheLeft",
                  [](Image& i) {
                      i.SetType(ImageType::Filled);
                      // The image spans x 440 to 640. Half of it from the left is 440 to 540, a
                      // box 100 wide centred on 490.
                      i.SetFillAmount(0.5f);
                  },
                  [](const auto& calls) { ExpectBox(calls.at(0), {490, 960}, {100, 100}); }},
        ImageCase{"QuarterVerticalFillFromTheTopOfASprite",
                  [](Image& i) {
                      i.SetSprite("Wide");
                      i.SetType(ImageType::Filled);
                      i.SetFillMethod(FillMethod::Vertical);
                      // End means the top for a vertical fill. The image spans y 910 to 1010, so
                      // its top quarter is 910 to 935, centred on 922.5.
                      i.SetFillOrigin(FillOrigin::End);
                      i.SetFillAmount(0.25f);
                  },
                  [](const auto& calls) {
                      EXPECT_EQ(calls.at(0).kind, DrawKind::Sprite);
                      ExpectBox(calls.at(0), {540, 922.5f}, {200, 25});
                      // The texture is cropped by the same share as the box, with v counted from
                      // the top; otherwise the whole sprite would be squeezed into the quarter.
                      EXPECT_EQ(calls.at(0).sprite.uv, (Rect{0, 0, 1, 0.25f}));
                  }},
        ImageCase{"PreserveAspectFitsTheSprite",
                  [](Image& i) {
                      i.SetSprite("Wide");
                      i.SetPreserveAspect(true);
                  },
                  [](const auto& calls) {
                      EXPECT_EQ(calls.at(0).name, "Wide");
                      // At 4:1 the full width of 200 allows a height of 50, and the box stays
                      // centred in the 200 x 100 rectangle.
                      ExpectBox(calls.at(0), {540, 960}, {200, 50});
                  }},
        ImageCase{"SlicedBordersShrinkWithTheMultiplier",
                  [](Image& i) {
                      i.SetSprite("Frame");
                      i.SetType(ImageType::Sliced);
                      i.SetPixelsPerUnitMultiplier(2);
                  },
                  [](const auto& calls) {
                      // The multiplier affects the drawn borders only: 8 / 2 = 4 pixels on the
                      // canvas, while the cut lines in the sprite stay at 8.
                      EXPECT_EQ(calls.at(0).sprite.sliceSource, (std::array<float, 4>{8, 8, 8, 8}));
                      EXPECT_EQ(calls.at(0).sprite.sliceDest, (std::array<float, 4>{4, 4, 4, 4}));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, TextIsDrawnAtItsScaledSizeWithOutlineCopiesBehind) {
    Canvas* canvas = MakeCanvas(1);
    GameObject* holder = MakeObject("Holder", canvas->GetGameObject(), {540, 960}, {10, 10});
    // The parent's scale has to reach the font size and the outline distance as well as the box:
    // 40 becomes 80, 2 becomes 4, and 300 x 60 becomes 600 x 120.
    holder->Transform()->SetLocalScale(2);
    auto* text = GameObject::Create("Label", holder)->AddComponent<Text>();
    text->Transform()->Place({0.5f, 0.5f}, {300, 60});
    text->SetText("Level 3");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    auto* outline = text->GetGameObject()->AddComponent<Outline>();
    outline->SetEffectDistance({2, 2});
    Render();
    auto calls = target.CallsFor("Label");
    // Text is outlined with four shifted copies, not with a stroke; the text itself is the fifth
    // call and so lies on top.
    ASSERT_EQ(calls.size(), 5u);
    for (auto& c : calls) {
        EXPECT_EQ(c.kind, DrawKind::Text);
        EXPECT_EQ(c.name, "Level 3");
        EXPECT_FLOAT_EQ(c.style.size, 80);
        EXPECT_EQ(c.style.alignment, TextAnchor::MiddleCenter);
    }
    // The first copy is shifted by the scaled distance, 2 * 2 = 4 pixels, to the right and down.
    EXPECT_NEAR(calls[0].box.center.x, 544, 1e-3f);
    EXPECT_NEAR(calls[0].box.center.y, 964, 1e-3f);
    ExpectBox(calls[4], {540, 960}, {600, 120});
    EXPECT_EQ(calls[4].color, Color::White());
}

TEST_F(RendererTest, ScrollViewportClipsItsSubtreeOnly) {
    Canvas* canvas = MakeCanvas();
    GameObject* view = MakeObject("Scroll", canvas->GetGameObject(), {540, 960}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view);
    // Anchor and pivot are both at the top centre, so the content hangs from the viewport's top
    // edge and the excess of its 1000 pixels runs out below.
    content->Transform()->Place({0.5f, 1}, {400, 1000}, {0, 0}, {0.5f, 1});
    scroll->SetContent(content->Transform());
    Make<Image>("Row", content, {200, 50}, {400, 100});
    Make<Image>("After", canvas->GetGameObject(), {540, 960}, {10, 10});
    Render();
    // The pop has to come before After is drawn, or the sibling would be clipped to the viewport
    // too.
    EXPECT_EQ(Kinds(), (std::vector<DrawKind>{DrawKind::Clear, DrawKind::PushClip, DrawKind::FillRect,
                                              DrawKind::PopClip, DrawKind::FillRect}));
    // The viewport's top-left corner is its centre less half its size: 540 - 200 = 340 and 960 -
    // 200 = 760.
    EXPECT_EQ(target.Calls()[1].clip, (Rect{340, 760, 400, 400}));
    EXPECT_EQ(target.Calls()[2].object, "Row");
    EXPECT_EQ(target.Calls()[4].object, "After");
}

TEST_F(RendererTest, FocusedFieldDrawsItsCaretOverItsLabel) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeObject("Field", canvas->GetGameObject(), {540, 960}, {400, 80});
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::Create("Text", go)->AddComponent<Text>();
    // Stretching gives the label the field's own rectangle, which the expected caret position
    // below relies on.
    label->Transform()->Stretch();
    label->SetColor(Color::Black());
    field->SetText("42");
    // The tap gives the field the focus, and End then moves the caret behind the last character,
    // wherever the tap had put it.
    Tap({540, 960});
    Hit(Key::End);
    Render();
    const auto& calls = target.Calls();
    // The expected order is the clear, the field's background, the label and the caret. The caret
    // is recorded under the field's name although it is drawn after the field's child.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[2].kind, DrawKind::Text);
    EXPECT_EQ(calls[3].object, "Field");
    EXPECT_EQ(calls[3].kind, DrawKind::FillRect);
    // Upper-left label: the caret stands after two characters.
    float advance = 2 * 36 * 0.55f;
    // The field is 400 wide around 540, so its left edge is at 340; the two characters add 39.6,
    // which puts the caret near 379.6.
    EXPECT_NEAR(calls[3].box.center.x, 340 + advance, 0.5f);
}

TEST_F(RendererTest, AFailingDrawableIsLoggedAndTheRestIsDrawn) {
    struct Broken : Component, IDrawable {
        void Draw(IRenderTarget&, const DrawContext&) override { throw std::runtime_error("no paint"); }
    };
    Canvas* canvas = MakeCanvas();
    // Broken comes before Fine in the tree, so Fine is drawn only if the renderer carries on after
    // the exception.
    MakeObject("Broken", canvas->GetGameObject(), {540, 960}, {10, 10})->AddComponent<Broken>();
    Make<Image>("Fine", canvas->GetGameObject(), {540, 960}, {10, 10});
    Render();
    EXPECT_TRUE(log.Contains("no paint"));
    EXPECT_EQ(target.CallsFor("Fine").size(), 1u);
}

TEST_F(RendererTest, RecordingDumpsAsJson) {
    Canvas* canvas = MakeCanvas();
    auto* label = Make<Text>("Caption", canvas->GetGameObject(), {540, 100}, {600, 80});
    label->SetText("Hello");
    Render();
    auto json = target.ToJson();
    // Entry 0 is the clear and entry 1 the label.
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[1]["kind"], "text");
    // The dump gives the path from the canvas down, while the recorded calls carry the bare object
    // name.
    EXPECT_EQ(json[1]["object"], "Canvas/Caption");
    EXPECT_EQ(json[1]["text"], "Hello");
    EXPECT_EQ(json[1]["center"], nlohmann::json({540, 100}));
}

// --- Layout group

TEST_F(RendererTest, VerticalLayoutStacksActiveChildrenAndFitsTheContent) {
    Canvas* canvas = MakeCanvas();
    GameObject* column = MakeObject("Column", canvas->GetGameObject(), {540, 960}, {400, 10});
    auto* layout = column->AddComponent<LayoutGroup>(LayoutAxis::Vertical);
    layout->SetSpacing(10);
    // The values are left, right, top and bottom: the 20 pushes the first row down, and the two
    // fives narrow the space across.
    layout->SetPadding({5, 5, 20, 0});
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    layout->SetFitContent(true);
    float heights[] = {100, 50, 100};
    std::vector<RectTransform*> rows;
    for (float h : heights) rows.push_back(MakeObject("Row", column, {0, 0}, {200, h})->Transform());
    // At 500 high, this inactive child would show up clearly in the fitted height if the layout
    // counted it.
    MakeObject("Off", column, {0, 0}, {200, 500})->SetActive(false);
    layout->Rebuild();
    // The content comes to 280, which replaces the 10 the column was created with; there are two
    // gaps for three rows.
    EXPECT_FLOAT_EQ(column->Transform()->Size().y, 20 + 100 + 10 + 50 + 10 + 100);
    // Centres from the column's top: 20 + 50, 130 + 25, 190 + 50.
    float tops[] = {70, 155, 240};
    for (int i = 0; i < 3; ++i) {
        Vector2 centre = Canvas::CenterPixelOf(rows[i]->GetGameObject());
        // Read after the rebuild, because the column's height has changed since it was placed.
        float columnTop = Canvas::BoxOf(*column->Transform()).Bounds().y;
        EXPECT_NEAR(centre.y - columnTop, tops[i], 1e-3f) << i;
        EXPECT_NEAR(centre.x, 540, 1e-3f) << i;
    }
    layout->SetControlChildCrossSize(true);
    layout->Rebuild();
    // Rows now take the column's width less the side padding, 400 - 5 - 5 = 390, instead of their
    // own 200.
    EXPECT_FLOAT_EQ(rows[0]->Size().x, 390);
}

} // namespace
} // namespace ui_test
