/*
 * Buttons, sliders, input fields and scroll views are built on a test canvas, driven with
 * simulated pointer and key input, and checked through their state and the callbacks they raise.
 * Fixtures build the larger controls, and the callbacks write to counters or lists that the test
 * reads at the end. Positions are canvas pixels with y growing downwards, so the expected numbers
 * follow from the sizes given when a control is built. Within a test the steps build on one
 * another: focus, caret, value and scroll position carry over, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "UiTest.h"

namespace ui_test {
namespace {

// --- Button

struct ButtonCase {
    const char* name;
    bool interactable;
    // Set on a CanvasGroup on the canvas, above the button; the button's own flag is
    // `interactable`.
    bool groupInteractable;
    // Where the pointer is let go. The press is at the button's centre in each case.
    Vector2 release;
    int clicks;
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class ButtonTest : public UiTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, ClicksOnlyWhenInteractableAndReleasedOnIt) {
    const ButtonCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(c.groupInteractable);
    GameObject* go = MakeObject("Ok", canvas->GetGameObject(), {540, 960}, {200, 100});
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    // A second button, from y 1250 to 1350, gives the last case something clickable to release on.
    // Its own clicks are not counted.
    Make<Image>("Other", canvas->GetGameObject(), {540, 1300}, {200, 100})->GetGameObject()->AddComponent<Button>();
    button->SetInteractable(c.interactable);
    int clicks = 0;
    button->OnClick().Subscribe([&] { ++clicks; });
    Press({540, 960});
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks);
}

// The button covers x 440 to 640 and y 910 to 1010, so the release at (560, 970) has moved from
// the press but is still on it and counts as a click.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonTest,
                         testing::Values(ButtonCase{"Clicked", true, true, {560, 970}, 1},
                                         ButtonCase{"NotInteractable", false, true, {540, 960}, 0},
                                         ButtonCase{"GroupNotInteractable", true, false, {540, 960}, 0},
                                         ButtonCase{"ReleasedOnNothing", true, true, {100, 100}, 0},
                                         ButtonCase{"ReleasedOnAnotherButton", true, true, {540, 1300}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class ButtonTintTest : public UiTest {};

TEST_F(ButtonTintTest, TintFollowsStateWithoutTouchingTheColour) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeObject("Ok", canvas->GetGameObject(), {540, 960}, {200, 100});
    auto* image = go->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    auto* button = go->AddComponent<Button>();
    // A copy of the button's colours, so the checks hold for whatever the defaults are.
    const ColorBlock colors = button->Colors();
    Frames(1);
    EXPECT_EQ(image->TintColor(), colors.normalColor);
    Press({540, 960});
    EXPECT_EQ(image->TintColor(), colors.pressedColor);
    Release({540, 960});
    EXPECT_EQ(image->TintColor(), colors.normalColor);
    button->SetInteractable(false);
    // No frame is run here: the button's own flag must change the tint at once.
    EXPECT_EQ(image->TintColor(), colors.disabledColor);
    button->SetInteractable(true);
    // The button itself is interactable again, so the disabled tint can now come only from the
    // group above it.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(image->TintColor(), colors.disabledColor);
    // The tint is kept apart from the image's colour, so the red set at the start must survive all
    // these states.
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
}

// --- Slider: a 400-pixel track from x 340 to 740 at y 960, range 0..10.

struct SliderCase {
    const char* name;
    bool wholeNumbers;
    // Canvas x of the press and, below, of the drag. The track starts at 340 and 40 pixels are
    // worth 1.
    float pressX;
    float dragX;
    float afterPress;
    float afterDrag;
};
void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }

class SliderTest : public UiTest, public testing::WithParamInterface<SliderCase> {
protected:
    Slider* MakeSlider() {
        Canvas* canvas = MakeCanvas();
        GameObject* go = MakeObject("Slider", canvas->GetGameObject(), {540, 960}, {400, 40});
        go->AddComponent<Image>();
        auto* slider = go->AddComponent<Slider>();
        auto* fillArea = GameObject::Create("Fill Area", go);
        fillArea->Transform()->Stretch();
        auto* fill = GameObject::Create("Fill", fillArea);
        // With no size of its own, the fill is exactly as large as its anchors make it, so moving
        // an anchor resizes it. The handle below keeps a width of 20 around its anchors.
        fill->Transform()->SetSizeDelta({0, 0});
        auto* handleArea = GameObject::Create("Handle Area", go);
        handleArea->Transform()->Stretch();
        auto* handle = GameObject::Create("Handle", handleArea);
        handle->Transform()->SetSizeDelta({20, 0});
        handle->AddComponent<Image>();
        slider->SetFillRect(fill->Transform());
        slider->SetHandleRect(handle->Transform());
        slider->SetMaxValue(10);
        return slider;
    }
};

TEST_P(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    const SliderCase& c = GetParam();
    Slider* slider = MakeSlider();
    slider->SetWholeNumbers(c.wholeNumbers);
    std::vector<float> changes;
    slider->OnValueChanged().Subscribe([&](float v) { changes.push_back(v); });
    // Pressing on the handle's object goes to the slider too.
    Press({c.pressX, 960});
    EXPECT_FLOAT_EQ(slider->Value(), c.afterPress);
    // The drag also moves 15 pixels down, which must make no difference to the value.
    MoveTo({c.dragX, 975});
    EXPECT_FLOAT_EQ(slider->Value(), c.afterDrag);
    Release({c.dragX, 975});
    EXPECT_FLOAT_EQ(slider->Value(), c.afterDrag);
    // The last value reported must be the final one. back() needs at least one entry, and every
    // case changes the value from its starting 0.
    EXPECT_EQ(changes.back(), c.afterDrag);
    // The fill ends and the handle sits at the same fraction of the track: a value of 7.5 out of
    // 10 puts both anchors at 0.75.
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, slider->NormalizedValue());
    EXPECT_FLOAT_EQ(slider->HandleRect()->AnchorMin().x, slider->NormalizedValue());
}

// The value is (x - 340) / 400 * 10. 440 gives 2.5 and 640 gives 7.5. With whole numbers, 450
// gives 2.75, rounded to 3, and 615 gives 6.875, rounded to 7. 900 would give 14 and 100 would
// give -6, so they stop at 10 and 0.
INSTANTIATE_TEST_SUITE_P(Cases, SliderTest,
                         testing::Values(SliderCase{"Continuous", false, 440, 640, 2.5f, 7.5f},
                                         SliderCase{"WholeNumbersRound", true, 450, 615, 3, 7},
                                         SliderCase{"DragPastTheEndStopsAtMax", false, 540, 900, 5, 10},
                                         SliderCase{"DragPastTheStartStopsAtMin", false, 540, 100, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, NotInteractableSliderIgnoresThePointerAndCodeClampsToTheRange) {
    Slider* slider = MakeSlider();
    slider->SetInteractable(false);
    Press({640, 960});
    Release({640, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // Being not interactable stops the pointer only; code can still set the value, cut to the
    // range.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // For a moment the minimum, 11, is above the maximum, 10. The value is read only once the
    // range is valid again, and 10 must then have been raised to 11.
    slider->SetMinValue(11);
    slider->SetMaxValue(20);
    EXPECT_FLOAT_EQ(slider->Value(), 11);
}

// --- Input field

class InputFieldTest : public UiTest {
protected:
    InputField* MakeField(const std::string& name, Vector2 center, const std::string& text = "") {
        // Later fields join the canvas the first one made, so that fields in one test compete for
        // the same pointer and focus.
        Canvas* canvas = Canvas::RootOf(Engine::Current().Find("Canvas"));
        if (!canvas) canvas = MakeCanvas();
        GameObject* go = MakeObject(name, canvas->GetGameObject(), center, {400, 80});
        go->AddComponent<Image>();
        auto* field = go->AddComponent<InputField>();
        auto* area = GameObject::Create("Text Area", go);
        area->Transform()->Stretch(10, 5, 10, 5);
        auto* placeholder = GameObject::Create("Placeholder", area)->AddComponent<Text>();
        placeholder->SetText("Enter...");
        auto* label = GameObject::Create("Text", area)->AddComponent<Text>();
        label->Transform()->Stretch();
        field->SetPlaceholder(placeholder);
        field->SetTextComponent(label);
        // The text is set before the callbacks are attached, so the starting text does not appear
        // in `events`.
        field->SetText(text);
        // The name is captured by copy, since the parameter is gone by the time the callback runs.
        field->OnValueChanged().Subscribe([this, name](const std::string& t) { events.push_back(name + " changed " + t); });
        field->OnEndEdit().Subscribe([this, name](const std::string& t) { events.push_back(name + " end " + t); });
        return field;
    }
    // Shared by all fields of a test, so it also records the order of events between fields.
    std::vector<std::string> events;
    using V = std::vector<std::string>;
};

TEST_F(InputFieldTest, EditingSequenceOnAnIntegerField) {
    InputField* field = MakeField("Level", {540, 960}, "5");
    field->SetContentType(ContentType::IntegerNumber);
    events.clear();

    // Each step starts from the text, caret and focus the one before left. From "-12" with the
    // caret at 0, Delete removes the minus; Right and Backspace then remove the "1" and leave "2".
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
        std::size_t caret;
        bool focused;
    } steps[] = {
        {"tap focuses and selects all", [&] { Tap({540, 960}); }, "5", 1, true},
        {"typing replaces the selection", [&] { Type("12"); }, "12", 2, true},
        {"letters are refused", [&] { Type("a"); }, "12", 2, true},
        {"a minus only goes first", [&] { Type("-"); }, "12", 2, true},
        {"home then minus", [&] { Hit(Key::Home); Type("-"); }, "-12", 1, true},
        {"no digit before the minus", [&] { Hit(Key::Left); Type("7"); }, "-12", 0, true},
        {"delete after the caret", [&] { Hit(Key::Delete); }, "12", 0, true},
        {"right then backspace", [&] { Hit(Key::Right); Hit(Key::Backspace); }, "2", 0, true},
        {"end and type", [&] { Hit(Key::End); Type("0"); }, "20", 2, true},
        {"enter ends the edit", [&] { Hit(Key::Enter); }, "20", 2, false},
        {"typing while unfocused does nothing", [&] { Type("9"); }, "20", 2, false},
        {"escape puts the text back", [&] { Tap({540, 960}); Type("99"); Hit(Key::Escape); }, "20", 2, false},
    };
    // Escape brings back "20", the text at the time of the tap. In the list of events below that
    // shows as a change with no end event, unlike Enter.
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(field->GetText(), step.text);
        EXPECT_EQ(field->CaretPosition(), step.caret);
        EXPECT_EQ(field->IsFocused(), step.focused);
        // The visible label must follow the field's text at every step, also when a character was
        // refused.
        EXPECT_EQ(field->TextComponent()->GetText(), step.text);
    }
    // One change per character typed or removed.
    EXPECT_EQ(events, (V{"Level changed 1", "Level changed 12", "Level changed -12", "Level changed 12",
                         "Level changed 2", "Level changed 20", "Level end 20", "Level changed 9", "Level changed 99",
                         "Level changed 20"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndPlaceholderShowsWhenEmpty) {
    InputField* field = MakeField("Name", {540, 960});
    EXPECT_TRUE(field->Placeholder()->Enabled());
    field->SetCharacterLimit(3);
    Tap({540, 960});
    // The accented letter is two bytes but one character, so a limit of 3 keeps four bytes. The
    // two Backspaces below remove the "l" and then that letter whole, leaving "h".
    Type("h\xC3\xA9llo");
    EXPECT_EQ(field->GetText(), "h\xC3\xA9l");
    EXPECT_FALSE(field->Placeholder()->Enabled());
    Hit(Key::Backspace);
    Hit(Key::Backspace);
    EXPECT_EQ(field->GetText(), "h");
    // The limit holds for text set from code as well as for typing.
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, OnlyOneFieldIsFocusedAndAPressElsewhereEndsTheEdit) {
    InputField* a = MakeField("A", {540, 500}, "1");
    InputField* b = MakeField("B", {540, 800}, "2");
    Tap({540, 500});
    // Focusing B ends the edit of A, which is why "A end 1" comes first in the events although A
    // was never changed.
    Tap({540, 800});
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(b->IsFocused());
    EXPECT_EQ(InputField::Focused(), b);
    Type("3");
    EXPECT_EQ(a->GetText(), "1");
    EXPECT_EQ(b->GetText(), "3");
    // Well below B, which ends at y 840, so the tap lands on neither field.
    Tap({540, 1700});
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(events, (V{"A end 1", "B changed 3", "B end 3"}));
}

TEST_F(InputFieldTest, PressAndReleaseInOneFrameFocusesAndKeepsFocus) {
    InputField* field = MakeField("A", {540, 500}, "1");
    // Both events are queued before the frame runs, so press and release are handled together. The
    // second round does the same to a field that already has the focus, which must not lose it.
    engine->GetInput().QueuePointerDown({540, 500});
    engine->GetInput().QueuePointerUp({540, 500});
    Frames(1);
    EXPECT_TRUE(field->IsFocused());
    engine->GetInput().QueuePointerDown({540, 500});
    engine->GetInput().QueuePointerUp({540, 500});
    Frames(1);
    EXPECT_TRUE(field->IsFocused());
}

// --- Scroll view: a 400 x 400 viewport at the canvas centre with a column
// of content 1000 high anchored at its top.

class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        GameObject* view = MakeObject("Scroll", canvas->GetGameObject(), {540, 960}, {400, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        auto* content = GameObject::Create("Content", view);
        // Content 1000 high in a viewport of 400 leaves 600 to scroll. Anchor and pivot are both
        // at the top centre, so an offset of 0 shows the top and 600 the bottom.
        content->Transform()->Place({0.5f, 1}, {400, 1000}, {0, 0}, {0.5f, 1});
        scroll->SetContent(content->Transform());
        scroll->SetHorizontal(false);
        // The row lies from 100 to 200 down the content. The viewport's top is at canvas y 760, so
        // unscrolled the row covers 860 to 960.
        button = Make<Image>("Row", content, {200, 150}, {400, 100})->GetGameObject()->AddComponent<Button>();
        button->OnClick().Subscribe([this] { ++clicks; });
    }
    // Grows as the content moves up, that is, as the view scrolls towards the end.
    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// Position 1 is the top and 0 the bottom, so the offset is (1 - position) * 600: 0.25 gives 450.
// Values outside 0 to 1 are cut to the nearer end.
TEST_F(ScrollRectTest, NormalisedPositionIsClampedAndPlacesTheContent) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    struct Case {
        float set;
        float read;
        float contentY;
    } cases[] = {{0, 0, 600}, {0.5f, 0.5f, 300}, {-1, 0, 600}, {2, 1, 0}, {0.25f, 0.25f, 450}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.set);
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.read, 1e-4f);
        EXPECT_NEAR(ContentY(), c.contentY, 1e-3f);
    }
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinBoundsAndStealsTheClick) {
    Press({540, 1000});
    MoveTo({540, 900});
    // The pointer is now 200 above the press, so the offset is 200. The 20 pixels sideways are
    // ignored because horizontal scrolling is off.
    MoveTo({560, 800});
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().x, 0);
    // This would be an offset of 3000, but it stops at the 600 there is to scroll.
    MoveTo({540, -2000});
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    Release({540, -2000});
    EXPECT_FALSE(scroll->IsDragging());
    // Dragging down from the top cannot pull the content past its start.
    scroll->SetVerticalNormalizedPosition(1);
    Press({540, 800});
    MoveTo({540, 1200});
    Release({540, 1200});
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfTheViewportTakeNoTaps) {
    Tap({540, 910});
    EXPECT_EQ(clicks, 1);
    // At the bottom the row has moved up by 600, to 260 to 360, above the viewport's top at 760.
    // The same tap must now miss it.
    scroll->SetVerticalNormalizedPosition(0);
    Tap({540, 910});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ShortContentStaysAtItsPivotEdge) {
    scroll->Content()->SetSizeDelta({400, 300});
    // Content 300 high is shorter than the viewport of 400, so there is nothing to scroll. The
    // frame must undo this offset, and setting a position afterwards must not move the content
    // either.
    scroll->Content()->SetAnchoredPosition({0, -50});
    Frames(1);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

} // namespace
} // namespace ui_test
