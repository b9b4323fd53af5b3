/*
 * Checks a button that pulses its scale while highlighted, and the adapter that offers such a
 * button as an IHighlightable. The fixture builds one button with the pulse component beside it,
 * and the tests drive it by stepping frames and by tapping the pixel at its centre. Tests that
 * highlight the button step a frame first, so the highlight starts on an object that has already
 * lived through one. The adapter tests then follow the click subscription through Dispose, through
 * the adapter's destructor and through the loss of the button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "TutorialTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tutorial/ButtonHighlightableAdapter.h"
#include "tutorial/SimpleScaleHighlightButton.h"

namespace tutorial_test {
namespace {

using Game::Tutorial::ButtonHighlightableAdapter;
using Game::Tutorial::SimpleScaleHighlightButton;

class HighlightButtonTest : public TutorialTest {
protected:
    HighlightButtonTest() {
        auto* canvas = MakeCanvas();
        platform::Engine::ConstructionScope scope(*engine);
        buttonObject = platform::GameObject::Create("Pulse", canvas);
        buttonObject->Transform()->Place({0.5f, 0.5f}, {200, 100}, {100, -300});
        buttonObject->Transform()->SetLocalScale(START);
        buttonObject->AddComponent<platform::Image>();
        button = buttonObject->AddComponent<platform::Button>();
        pulse = buttonObject->AddComponent<SimpleScaleHighlightButton>();
    }
    float Scale() const { return buttonObject->Transform()->LocalScale().x; }
    void TapButton() { Tap(platform::Canvas::CenterPixelOf(buttonObject)); }

    // Not 1, so a pulse that took 1 for the resting scale would miss every comparison with START.
    static constexpr float START = 2;
    platform::GameObject* buttonObject = nullptr;
    platform::Button* button = nullptr;
    SimpleScaleHighlightButton* pulse = nullptr;
};

TEST_F(HighlightButtonTest, PulsesBetweenTheStartScaleAndItsPeak) {
    Frames(1);
    pulse->SetHighlight(true);
    float low = Scale();
    float high = Scale();
    std::vector<float> scales;
    // 240 frames are four seconds at the default step. The pulse has to land on both ends in that
    // time, as the extremes are compared as equal floats and not as near ones.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        low = std::min(low, Scale());
        high = std::max(high, Scale());
    }
    EXPECT_FLOAT_EQ(low, START);
    EXPECT_FLOAT_EQ(high, START * SimpleScaleHighlightButton::PEAK_FACTOR);
    EXPECT_TRUE(pulse->Highlight());
}

TEST_F(HighlightButtonTest, SwitchedOffMidPulseReturnsAtOnceToTheScaleItStartedFrom) {
    Frames(1);
    pulse->SetHighlight(true);
    Seconds(0.3f);
    // Makes sure the pulse is under way, or the return to START below would prove nothing.
    ASSERT_GT(Scale(), START);
    // Writing the value it has changes nothing: the pulse is not restarted from here.
    pulse->SetHighlight(true);
    // A restart at this point would take the enlarged scale as its base, and switching off would
    // then return to that instead of START.
    Seconds(0.2f);
    pulse->SetHighlight(false);
    EXPECT_FLOAT_EQ(Scale(), START);
    // A pulse still running after the switch-off would move the scale again within this second.
    Seconds(1);
    EXPECT_FLOAT_EQ(Scale(), START);
    EXPECT_FALSE(pulse->Highlight());
}

struct ClickCase {
    bool disableAtClick;
    bool highlightAfter;
};
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << (c.disableAtClick ? "disabled at the click" : "left enabled");
}

class HighlightClickTest : public HighlightButtonTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(HighlightClickTest, AClickEndsTheHighlightOnlyWhenSetTo) {
    pulse->SetDisableAtClick(GetParam().disableAtClick);
    Frames(1);
    pulse->SetHighlight(true);
    Seconds(0.3f);
    TapButton();
    EXPECT_EQ(pulse->Highlight(), GetParam().highlightAfter);
    // With the highlight left on, the scale may be anywhere in the pulse, so only the ended case
    // has a value to compare.
    if (!GetParam().highlightAfter) {
        EXPECT_FLOAT_EQ(Scale(), START);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, HighlightClickTest,
                         testing::Values(ClickCase{true, false}, ClickCase{false, true}));

TEST_F(HighlightButtonTest, TheAdapterReportsClicksUntilDisposed) {
    Frames(1);
    std::vector<Game::IHighlightable*> clicked;
    {
        ButtonHighlightableAdapter adapter(button);
        adapter.HighlightClicked().Subscribe([&](Game::IHighlightable* h) { clicked.push_back(h); });
        EXPECT_EQ(adapter.ScreenPoint(), buttonObject->Transform()->Position());
        adapter.SetHighlight(true);
        EXPECT_TRUE(adapter.Highlight());

        TapButton();
        ASSERT_EQ(clicked.size(), 1u);
        EXPECT_EQ(clicked[0], &adapter);

        adapter.Dispose();
        // A second Dispose must change nothing.
        adapter.Dispose();
        TapButton();
        EXPECT_EQ(clicked.size(), 1u);
    }
    {
        // No Dispose here: the destructor alone has to drop the subscription.
        ButtonHighlightableAdapter adapter(button);
        adapter.HighlightClicked().Subscribe([&](Game::IHighlightable* h) { clicked.push_back(h); });
    }
    // The adapter is gone: the button's click must not reach it.
    TapButton();
    // The one entry is still the click from the first block.
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(button->OnClick().Count(), 0u);
}

TEST_F(HighlightButtonTest, AnAdapterOutlivingItsButtonIsHarmless) {
    ButtonHighlightableAdapter adapter(button);
    // The adapter still holds the button at this point, so its getters and Dispose must cope with
    // a destroyed object.
    platform::DestroyImmediate(buttonObject);
    Frames(1);
    EXPECT_EQ(adapter.GetButton(), nullptr);
    EXPECT_EQ(adapter.ScreenPoint(), platform::Vector3{});
    adapter.Dispose();
}

} // namespace
} // namespace tutorial_test
