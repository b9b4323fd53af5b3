/*
 * Checks the show and hide cycle of a panel through its four states, with and without an animator.
 * MakePanel builds a CountingPanel whose completion hooks are counted and whose visibility changes
 * are collected in changes. Tests then call Show or Hide, advance engine time and compare state,
 * visibility and callbacks. Visibility changes at the start of a show but only at the end of a
 * hide, and that asymmetry runs through the expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "platform/Errors.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"

namespace flow_test {
namespace {

using Game::ShowState;
using platform::GameObject;

// Shared by the plain tests and, through TransitionTest, by the parameterised ones.
class ShowHidableTest : public FlowTest {
protected:
    // The panel is inactive unless startActive is set. With an animator both directions take 0.5
    // s, which is the figure behind the waits in the tests.
    CountingPanel* MakePanel(bool withAnimator, bool startActive = false) {
        auto* go = GameObject::Create("Panel", MakeCanvas(), startActive);
        if (withAnimator) {
            platform::ShowHideOptions options;
            options.showSeconds = 0.5f;
            options.hideSeconds = 0.5f;
            go->AddComponent<platform::Animator>(platform::AnimatorController::ShowHide(options));
        }
        auto* panel = go->AddComponent<CountingPanel>();
        panel->ShowStateChanged().Subscribe([this](Game::IShowHideable&, bool showing) { changes.push_back(showing); });
        return panel;
    }
    // One entry per reported change: true when the panel becomes visible, false when it is gone.
    std::vector<bool> changes;
};

// Waiting needs both an animator and a request to animate; with either one missing, Show and Hide
// complete inside the call.
struct TransitionCase {
    const char* name;
    bool animator;
    bool animate;
    bool waitsForAnimation;
};
void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class TransitionTest : public ShowHidableTest, public testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, ShowAndHidePassTheStatesAndReportTheirEnd) {
    const TransitionCase& c = GetParam();
    CountingPanel* panel = MakePanel(c.animator);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_FALSE(panel->Showing());

    int shown = 0;
    panel->Show(c.animate, [&] {
        ++shown;
        // The state has already moved on when the callback runs, so a callback may rely on it.
        EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
        EXPECT_EQ(panel->showCompleted, 1) << "the hook runs before the callback";
    });
    EXPECT_TRUE(panel->Showing());
    // The change is reported as soon as the show begins, before any animation has played.
    EXPECT_EQ(changes, std::vector<bool>{true});
    if (c.waitsForAnimation) {
        EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
        // 0.45 s lies short of the 0.5 s animation and the further 0.1 s passes it, so completion
        // has to fall between the two.
        Seconds(0.45f);
        EXPECT_EQ(shown, 0) << "not before the animation is nearly done";
        Seconds(0.1f);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);

    int hidden = 0;
    panel->Hide(c.animate, [&] {
        ++hidden;
        EXPECT_FALSE(panel->Showing());
    });
    if (c.waitsForAnimation) {
        EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
        EXPECT_TRUE(panel->Showing()) << "the panel stays visible while it hides";
        Seconds(0.45f);
        EXPECT_EQ(hidden, 0);
        Seconds(0.1f);
        EXPECT_EQ(panel->hideCompleted, 1);
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Waits well past both animations so that a late second completion would be counted.
    Seconds(1);
    EXPECT_EQ(shown + hidden, 2) << "each completion runs once";
}

INSTANTIATE_TEST_SUITE_P(Cases, TransitionTest,
                         testing::Values(TransitionCase{"Animated", true, true, true},
                                         TransitionCase{"AnimatorButNoAnimation", true, false, false},
                                         TransitionCase{"NoAnimator", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowHidableTest, ShowingAShowingPanelOrHidingAHiddenOneIsAnErrorThatChangesNothing) {
    CountingPanel* panel = MakePanel(true);
    // The panel has not been shown yet, so there is nothing to hide.
    EXPECT_THROW(panel->Hide(true, {}), platform::InvalidOperationError);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_FALSE(panel->Showing());

    panel->Show(true, {});
    EXPECT_THROW(panel->Show(true, {}), platform::InvalidOperationError);
    // The refused second Show neither restarts nor ends the running animation, and the hook and
    // the change list below still record a single show.
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    Seconds(0.6f);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_EQ(panel->showCompleted, 1);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(ShowHidableTest, PanelThatStartsActiveBeginsHiddenInState) {
    CountingPanel* panel = MakePanel(false, true);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    // The state says Hide, yet Show is refused because the object is already active. Hiding it
    // once brings state and visibility into line, after which Show works.
    EXPECT_THROW(panel->Show(false, {}), platform::InvalidOperationError);
    bool hidden = false;
    panel->Hide(false, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(panel->Showing());
    panel->Show(false, {});
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
}

TEST_F(ShowHidableTest, HideDuringTheShowAnimationSupersedesTheShow) {
    CountingPanel* panel = MakePanel(true);
    int shown = 0, hidden = 0;
    panel->Show(true, [&] { ++shown; });
    Seconds(0.2f);
    // Comes 0.2 s into a show of 0.5 s. The callback of the interrupted show is dropped for good:
    // the 1.5 s wait outlasts both animations and shown stays 0.
    panel->Hide(true, [&] { ++hidden; });
    Seconds(1.5f);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    // A fresh show afterwards completes once, so the interruption leaves nothing behind that
    // blocks or doubles it.
    panel->Show(true, [&] { ++shown; });
    Seconds(0.6f);
    EXPECT_EQ(shown, 1);
}

TEST_F(ShowHidableTest, ControllerWithoutTheStateShowsAtOnce) {
    auto* go = GameObject::Create("Panel", MakeCanvas(), false);
    auto controller = std::make_shared<platform::AnimatorController>();
    // The controller has an Idle state only. With no state to play, an animated request has to
    // complete at once instead of waiting for an end that never comes.
    controller->AddState("Idle", 0, true);
    go->AddComponent<platform::Animator>(controller);
    auto* panel = go->AddComponent<CountingPanel>();
    bool shown = false;
    panel->Show(true, [&] { shown = true; });
    EXPECT_TRUE(shown);
    bool hidden = false;
    panel->Hide(true, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
}

TEST_F(ShowHidableTest, DependObjectsFollowThePanel) {
    CountingPanel* panel = MakePanel(false);
    auto* shade = GameObject::Create("Shade", nullptr, false);
    auto* gone = GameObject::Create("Gone", nullptr, false);
    panel->AddDependObject(shade);
    panel->AddDependObject(gone);
    // The destroyed object stays registered with the panel, so the following Show and Hide have to
    // cope with a dead entry and still reach the shade.
    platform::DestroyImmediate(gone);
    panel->Show(false, {});
    EXPECT_TRUE(shade->ActiveSelf());
    panel->Hide(false, {});
    EXPECT_FALSE(shade->ActiveSelf());
    panel->Show(false, {});
    // Exit has to switch the dependent objects off as well, just as Hide does.
    panel->Exit();
    EXPECT_FALSE(shade->ActiveSelf());
}

} // namespace
} // namespace flow_test
