/*
 * Checks the components that style UI objects from presets or from their frame: gradient strips,
 * outlines, sliced corners, particle colours, borders, image fitting and number field buttons.
 * Tests usually install a table first, then add the component and read the result from the Image,
 * Outline or other component it works on. Where a component needs settings before it starts, both
 * steps share one Engine::ConstructionScope and the checks follow after it closes. Later changes
 * to a table or a size are checked directly or after one frame, depending on how the component
 * follows them.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/RectTransform.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "presets/GradientImage.h"
#include "presets/ImageFit.h"
#include "presets/NumberInputFieldCreator.h"
#include "presets/OutlinePreset.h"
#include "presets/RectangleBorder.h"
#include "presets/SliceImageResizer.h"
#include "presets/TowColorParticleColorPreset.h"

namespace {

using namespace presets_test;
using namespace platform;
using Tovak::Presets::ColorPresets;
using Tovak::Presets::GradientPresets;
using Tovak::Presets::PresetInfo;
using Tovak::Presets::PresetServer;
using Tovak::Presets::ValuePresets;

const Color BLUE{0, 0, 1, 1};
const Color RED{1, 0, 0, 1};

class VisualsTest : public ui_test::UiTest {
protected:
    VisualsTest() {
        PresetServer::ResetAll();
        canvas = MakeCanvas()->GetGameObject();
    }
    // Puts back settings that outlive a test. It runs even when an assertion ends a test early, so
    // caching or development mode switched there does not leak into the next one.
    ~VisualsTest() override {
        PresetServer::ResetAll();
        PresetServer::SetCacheByDefault(true);
        App::SetDevelopment(false);
    }

    // The table is handed back so that a test can change a value after components have read it.
    std::shared_ptr<ValuePresets> InstallValues(const std::vector<TableRow<float>>& entries) {
        auto table = MakeTable<ValuePresets>(entries);
        PresetServer::Install<float>(table);
        return table;
    }
    // An element centred on the canvas.
    GameObject* Element(const std::string& name, Vector2 size) { return MakeObject(name, canvas, {540, 960}, size); }

    GameObject* canvas = nullptr;
};

// Works for any background type with SetGradientPreset and Strip. An ASSERT in here leaves just
// this function, so the caller still goes on to its next type.
template <typename Background>
void ExpectStripFromBlueToRed(GameObject* canvas) {
    auto gradients = MakeTable<GradientPresets>({Val<Gradient>("BG", Gradient::TwoColor(BLUE, RED))});
    PresetServer::Install<Gradient>(gradients);
    GameObject* go = GameObject::Create("Background", canvas);
    Image* image = nullptr;
    Background* background = nullptr;
    {
        Engine::ConstructionScope scope(Engine::Current());
        image = go->AddComponent<Image>();
        // Gives the image a sprite beforehand, so that the empty name checked below shows that
        // drawing the gradient cleared it.
        image->SetSprite("panel");
        background = go->AddComponent<Background>();
        background->SetGradientPreset(PresetInfo<Gradient>("BG"));
    }
    // Must hold before the optional is dereferenced on the next line.
    ASSERT_TRUE(background->Strip().has_value());
    const auto& pixels = background->Strip()->pixels;
    EXPECT_EQ(pixels.front(), BLUE);
    EXPECT_EQ(pixels.back(), RED);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The strip has ten pixels, so i / 9 runs from 0 at the first to 1 at the last. Pixel 3 is
        // a third of the way: red 0.333, blue 0.667.
        Color expected = Color::Lerp(BLUE, RED, static_cast<float>(i) / 9);
        // The tolerance is half of one 8-bit colour step, which allows for channels rounded to
        // whole steps. Green and alpha are the same at both ends, so red and blue are the channels
        // to compare.
        EXPECT_NEAR(pixels[i].r, expected.r, 0.5f / 255) << i;
        EXPECT_NEAR(pixels[i].b, expected.b, 0.5f / 255) << i;
    }
    EXPECT_EQ(image->Sprite(), "");
    EXPECT_EQ(image->GradientColors(), std::vector<Color>(pixels.begin(), pixels.end()));
}

TEST_F(VisualsTest, GradientBackgroundsDrawTheStripBottomToTop) {
    ExpectStripFromBlueToRed<Game::GradientImage>(canvas);
    ExpectStripFromBlueToRed<Game::GradientSpriteRenderer>(canvas);
}

TEST_F(VisualsTest, AMissingGradientLeavesTheImageAndLaterGradientsRedrawIt) {
    PresetServer::SetCacheByDefault(false);  // so the handle follows table changes
    // An empty table, not a missing one: the lookup fails, but the handle has a table whose later
    // changes it can follow.
    auto gradients = MakeTable<GradientPresets>({});
    PresetServer::Install<Gradient>(gradients);
    GameObject* go = GameObject::Create("Background", canvas);
    Image* image = nullptr;
    Game::GradientImage* background = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        image = go->AddComponent<Image>();
        image->SetSprite("panel");
        background = go->AddComponent<Game::GradientImage>();
        background->SetGradientPreset(PresetInfo<Gradient>("BG"));
    }
    // With no gradient found, the component has neither cleared the sprite nor set colours.
    EXPECT_EQ(image->Sprite(), "panel");
    EXPECT_TRUE(image->GradientColors().empty());

    // The change redraws the image at once, with no frame run in between.
    gradients->Set("BG", Gradient::TwoColor(RED, BLUE));
    ASSERT_EQ(image->GradientColors().size(), 10u);
    EXPECT_EQ(image->GradientColors().front(), RED);
    // A gradient set directly replaces the one from the preset. Its two ends are equal, so the
    // first colour is blue whatever the direction.
    background->SetGradient(Gradient::TwoColor(BLUE, BLUE));
    EXPECT_EQ(image->GradientColors().front(), BLUE);
}

TEST_F(VisualsTest, OutlineThicknessComesFromItsPreset) {
    auto* withDefault = Element("Default", {100, 100})->AddComponent<Outline>();
    // The preset acts on the Outline of its own object, so that one has to be added first; the
    // "Bare" object at the end shows the error logged without it.
    withDefault->GetGameObject()->AddComponent<Game::OutlinePreset>();
    EXPECT_EQ(withDefault->EffectDistance(), Vector2(3, 3));

    auto values = InstallValues({Val<float>("CELL_OUTLINE_THICKNESS", 4)});
    auto* outline = Element("Cell", {100, 100})->AddComponent<Outline>();
    outline->GetGameObject()->AddComponent<Game::OutlinePreset>();
    // Read straight after the component is added: the thickness of 4 is applied to both axes
    // without waiting for a frame.
    EXPECT_EQ(outline->EffectDistance(), Vector2(4, 4));

    // In the authoring environment edits show on the next frame.
    App::SetDevelopment(true);
    values->Set("CELL_OUTLINE_THICKNESS", 6);
    Frames(1);
    EXPECT_EQ(outline->EffectDistance(), Vector2(6, 6));

    Element("Bare", {100, 100})->AddComponent<Game::OutlinePreset>();
    EXPECT_TRUE(log.Contains("has no Outline"));
}

TEST_F(VisualsTest, SliceMultiplierKeepsCornersInProportion) {
    struct Case {
        // The result is multiplier * refWidth / width: 1 * 120 / 60 = 2, 1 * 120 / 240 = 0.5 and
        // 1.5 * 100 / 50 = 3. A width of 0 would divide by zero, so the image keeps what it had.
        float multiplier, refWidth, width, expected;
    } cases[] = {
        {1, 120, 60, 2}, {1, 120, 240, 0.5f}, {1.5f, 100, 50, 3},
        {1, 120, 0, 0.7f},  // no width: left as it was
    };
    for (const auto& c : cases) {
        // A new table for each case replaces the previous one, and a new element is built
        // afterwards so that it reads these values.
        InstallValues({Val<float>("CELL_PIXELS_PER_UNIT_MULTIPLIER", c.multiplier), Val<float>("CELL_REF_WIDTH", c.refWidth)});
        auto* image = Element("Cell", {c.width, 80})->AddComponent<Image>();
        // Set before the resizer is added. It matches no computed result, so the zero-width case
        // can tell "left alone" from "calculated".
        image->SetPixelsPerUnitMultiplier(0.7f);
        image->GetGameObject()->AddComponent<Game::SliceImageResizer>();
        EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), c.expected) << c.width;
    }
}

TEST_F(VisualsTest, SliceMultiplierFollowsTheReferenceWidthEveryFrame) {
    // The multiplier key is left out, and the results below correspond to a multiplier of 1.
    InstallValues({Val<float>("CELL_REF_WIDTH", 120)});
    auto* reference = Element("Reference", {60, 60})->AddComponent<Image>();
    // Made 200 wide on purpose: measured by its own width the result would be 120 / 200 = 0.6, so
    // the 2 below must come from the reference, 120 / 60.
    GameObject* go = Element("Cell", {200, 200});
    Image* image = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        image = go->AddComponent<Image>();
        go->AddComponent<Game::SliceImageResizer>()->SetRefImage(reference);
    }
    EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), 2);
    reference->Transform()->SetSizeDelta({30, 30});
    // The reference is now 30 wide, and 120 / 30 = 4 is picked up within one frame.
    Frames(1);
    EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), 4);
}

TEST_F(VisualsTest, ParticlesStartInEitherPresetColour) {
    // A table without the two keys, whatever the shipped one holds.
    PresetServer::Install<Color>(MakeTable<ColorPresets>({}));
    auto* plain = Element("Plain", {10, 10})->AddComponent<ParticleSystem>();
    plain->GetGameObject()->AddComponent<Game::TowColorParticleColorPreset>();
    // With neither key in the table, both start colours fall back to clear.
    EXPECT_EQ(plain->Settings().startColor, ParticleColor::TwoColors(Color::Clear(), Color::Clear()));

    PresetServer::Install<Color>(
        MakeTable<ColorPresets>({Val<Color>("PARTICLE_FIRST", RED), Val<Color>("PARTICLE_SECOND", BLUE)}));
    // A new particle system is made after the second table is installed, so its preset component
    // starts with both keys present.
    auto* particles = Element("Sparkles", {10, 10})->AddComponent<ParticleSystem>();
    particles->GetGameObject()->AddComponent<Game::TowColorParticleColorPreset>();
    EXPECT_EQ(particles->Settings().startColor, ParticleColor::TwoColors(RED, BLUE));
}

TEST_F(VisualsTest, RectangleBorderFollowsTheFrame) {
    GameObject* go = Element("Frame", {200, 100});
    Game::RectangleBorder* border = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        border = go->AddComponent<Game::RectangleBorder>();
        border->SetColor(RED);
    }
    struct Bar {
        const char* name;
        Vector2 anchor;
        float rotation;
        // Marks the bars turned by 90 degrees, whose length follows the frame's height instead of
        // its width.
        bool side;
    } bars[] = {{"BorderTop", {0.5f, 1}, 0, false},
                {"BorderRight", {1, 0.5f}, 90, true},
                {"BorderBottom", {0.5f, 0}, 0, false},
                {"BorderLeft", {0, 0.5f}, 90, true}};
    auto check = [&](Vector2 frame) {
        auto images = border->Borders();
        // Ends the check before the loop can index past the images or past `bars`.
        ASSERT_EQ(images.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto* rect = images[i]->Transform();
            EXPECT_EQ(images[i]->GetGameObject()->Name(), bars[i].name);
            EXPECT_EQ(rect->AnchorMin(), bars[i].anchor);
            EXPECT_EQ(rect->LocalRotation(), bars[i].rotation);
            // Sizes are length by thickness before rotation. In a 200 by 100 frame the top bar is
            // 200 by 5 and a side bar 105 by 5, one thickness longer than the frame is high. At
            // 300 by 50 they become 300 by 5 and 55 by 5.
            EXPECT_EQ(rect->SizeDelta(), bars[i].side ? Vector2(frame.y + 5, 5) : Vector2(frame.x, 5));
            EXPECT_EQ(images[i]->GetColor(), RED);
            // The border must not catch taps meant for what lies under it.
            EXPECT_FALSE(images[i]->RaycastTarget());
        }
    };
    check({200, 100});
    go->Transform()->SetSizeDelta({300, 50});
    // The bars are adjusted during a frame, so one has to run after the resize.
    Frames(1);
    check({300, 50});
}

TEST_F(VisualsTest, ImageFitFillsOrFitsTheFrame) {
    Sprites::Register("square", {64, 64});
    Sprites::Register("wide", {100, 50});
    Sprites::Register("tall", {50, 100});
    struct Case {
        Game::ImageFit::Type type;
        std::string sprite;
        // Fill scales by the larger of the two ratios, so the frame is covered and the sprite
        // keeps its shape: "wide" in 100 by 200 has ratios 1 and 4, giving 400 by 200. Fit takes
        // the frame's size even if that stretches the sprite, and so does Fill when there is no
        // sprite to take a shape from.
        Vector2 frame, expected;
    } cases[] = {
        {Game::ImageFit::Type::Fill, "square", {200, 100}, {200, 200}},
        {Game::ImageFit::Type::Fill, "wide", {100, 200}, {400, 200}},
        {Game::ImageFit::Type::Fill, "tall", {200, 100}, {200, 400}},
        {Game::ImageFit::Type::Fit, "square", {200, 100}, {200, 100}},
        {Game::ImageFit::Type::Fill, "", {200, 100}, {200, 100}},
    };
    for (const auto& c : cases) {
        auto* fit = Element("Photo", c.frame)->AddComponent<Game::ImageFit>();
        // The component makes this child itself; the checks below pin down its name and parent.
        Image* content = fit->ContentImage();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->GetGameObject()->Name(), "ContentImage");
        EXPECT_EQ(content->GetGameObject()->Parent(), fit->GetGameObject());
        content->SetSprite(c.sprite);
        // Set after the sprite, and the size is read right away, so the content is laid out
        // without waiting for a frame.
        fit->SetType(c.type);
        EXPECT_EQ(content->Transform()->Size(), c.expected) << c.sprite << " in " << c.frame.x << "x" << c.frame.y;
    }
}

class NumberFieldTest : public VisualsTest {
protected:
    // Builds the usual nesting of an input field: the field, a text area inset from its edges, and
    // a label filling that area. The area must stay the first child, because the test below
    // fetches it with GetChild(0).
    InputField* MakeField(const std::string& name, GameObject* parent, Vector2 center, const std::string& text) {
        GameObject* go = MakeObject(name, parent, center, {400, 100});
        go->AddComponent<Image>();
        auto* field = go->AddComponent<InputField>();
        auto* area = GameObject::Create("Text Area", go);
        area->Transform()->Stretch(10, 5, 10, 5);
        auto* label = GameObject::Create("Text", area)->AddComponent<Text>();
        label->Transform()->Stretch();
        field->SetTextComponent(label);
        field->SetText(text);
        return field;
    }
    void TapButton(InputField* field, const std::string& name) {
        // Taps the middle of the button on screen, so its position and hit area are tested along
        // with its handler.
        Tap(Canvas::CenterPixelOf(field->GetGameObject()->FindChild(name)));
    }
};

TEST_F(NumberFieldTest, ButtonsStepTheNumberAndLeaveOtherTextAlone) {
    GameObject* panel = MakeObject("Panel", canvas, {540, 960}, {1080, 1920});
    InputField* count = nullptr;
    InputField* name = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        // Both fields stand under the panel before the creator is added to it, and the creator
        // gives buttons to both, including the one whose text is not a number.
        count = MakeField("Count", panel, {540, 700}, "7");
        name = MakeField("Name", panel, {540, 1100}, "a");
        panel->AddComponent<Game::NumberInputFieldCreator>()->SetDownIcon("arrow");
    }
    // Buttons of (100 / 2 - 4) square at the right end; the text area leaves room for them.
    GameObject* up = count->GetGameObject()->FindChild("UpButton");
    GameObject* down = count->GetGameObject()->FindChild("DownButton");
    // Both pointers are used from here on, so a missing button ends the test.
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->Transform()->SizeDelta(), Vector2(46, 46));
    EXPECT_EQ(up->Transform()->AnchoredPosition(), Vector2(-25, 25));
    // The up button is turned half way round, which makes a downward arrow point up.
    EXPECT_EQ(up->Transform()->LocalRotation(), 180);
    EXPECT_EQ(down->Transform()->AnchoredPosition(), Vector2(-25, -25));
    EXPECT_EQ(down->GetComponent<Image>()->Sprite(), "arrow");
    RectTransform* area = count->Transform()->GetChild(0);
    // Offsets of the area's corners from its anchors: the lower left stays, the upper right moves in.
    const Vector2 p = area->Pivot(), s = area->SizeDelta(), a = area->AnchoredPosition();
    // Subtracting size times pivot from the position gives the lower left corner relative to its
    // anchor, whatever the pivot is. It stays at (10, 5) as MakeField set it.
    EXPECT_EQ(Vector2(a.x - s.x * p.x, a.y - s.y * p.y), Vector2(10, 5));
    // The upper right corner, which MakeField had put at (-10, -5), is now at (-99, -10), clear of
    // the buttons.
    EXPECT_EQ(Vector2(a.x + s.x * (1 - p.x), a.y + s.y * (1 - p.y)), Vector2(-1.1f * 90, -10));

    // The text goes 7, 8, 7, 6, with every step starting from the text the last one left.
    TapButton(count, "UpButton");
    EXPECT_EQ(count->GetText(), "8");
    TapButton(count, "DownButton");
    TapButton(count, "DownButton");
    EXPECT_EQ(count->GetText(), "6");
    TapButton(name, "UpButton");
    TapButton(name, "DownButton");
    EXPECT_EQ(name->GetText(), "a");
}

// Step is static and works on plain text, so no engine or canvas is needed. Surrounding spaces and
// a plus sign are accepted and dropped: " -3 " plus 1 gives "-2" and "+5" minus 1 gives "4". Text
// that is not wholly a number comes back unchanged, as does a step that would leave the 32-bit
// range: 2147483647 stays put on +1, while -2147483648 can still go up to -2147483647.
TEST(NumberInputFieldStep, ParsesWholeNumbersWithinThirtyTwoBits) {
    struct Case {
        std::string text;
        int delta;
        std::string expected;
    } cases[] = {
        {"7", 1, "8"},
        {" -3 ", 1, "-2"},
        {"+5", -1, "4"},
        {"0", -1, "-1"},
        {"2147483647", 1, "2147483647"},
        {"-2147483648", -1, "-2147483648"},
        {"-2147483648", 1, "-2147483647"},
        {"99999999999", -1, "99999999999"},
        {"12a", 1, "12a"},
        {"1.5", 1, "1.5"},
        {"", 1, ""},
        {"-", 1, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::NumberInputFieldCreator::Step(c.text, c.delta), c.expected) << c.text;
}

} // namespace
