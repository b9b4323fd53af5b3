/*
 * Exercises the pop-up's buttons, answers and request queue, then the toast's colour and lifetime.
 * Both run without the game scene: a panel or toast is created from its prefab under a bare
 * canvas. A pop-up goes through show, answer and hide in stages, so tests call Settle between
 * steps to let an animation finish. Requests made while it is busy wait in a queue and appear
 * after the hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "flow/FlowPrefabs.h"
#include "flow/PopUpPanel.h"
#include "flow/ToastEffect.h"
#include "flow/ToastInfo.h"
#include "platform/Errors.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"

namespace flow_test {
namespace {

using Game::PopUpPanel;
using Game::ShowState;

class PopUpTest : public FlowTest {
protected:
    PopUpTest() {
        // Created under a canvas of its own and before any request, so each test begins with a
        // hidden pop-up and an empty queue.
        auto* go = platform::Instantiate(Game::PopUpPanelPrefab(), MakeCanvas());
        popUp = go->GetComponent<PopUpPanel>();
    }
    // Lets a show or hide animation of the template run to its end.
    void Settle() { Seconds(0.5f); }
    // Lists the buttons by object name, and hidden ones do not appear. The names equal the titles
    // on show, which is why Tap can look for "Yes" or "Ok".
    std::vector<std::string> ActiveButtons() {
        std::vector<std::string> out;
        for (auto* button : popUp->GetGameObject()->GetComponentsInChildren<platform::Button>()) out.push_back(button->Name());
        return out;
    }

    PopUpPanel* popUp = nullptr;
};

struct AnswerCase {
    const char* button;
    bool answer;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.button; }

class ConfirmationTest : public PopUpTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmationTest, TheAnswerArrivesWhileThePopUpIsStillHiding) {
    std::vector<bool> answers;
    // Starts at a state other than the expected one, so the check further down fails if the
    // callback does not run.
    ShowState stateAtAnswer = ShowState::Show;
    popUp->ShowAsConfirmation("Continue?", "Sure?", [&](bool yes) {
        answers.push_back(yes);
        stateAtAnswer = popUp->CurrentShowState();
    });
    Settle();
    EXPECT_EQ(ActiveButtons(), (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(popUp->TitleText(), "Continue?");
    EXPECT_EQ(popUp->MessageText(), "Sure?");
    ASSERT_TRUE(Tap(GetParam().button));
    EXPECT_EQ(answers, std::vector<bool>{GetParam().answer});
    // The answer is delivered after the hide has begun and before it ends. Code called from it
    // therefore finds the pop-up still busy, and a new request has to queue.
    EXPECT_EQ(stateAtAnswer, ShowState::HideAnimation);
    Settle();
    EXPECT_FALSE(popUp->Showing());
    // Counted again after the hide has finished, to show that its end does not deliver the answer
    // a second time.
    EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationTest,
                         testing::Values(AnswerCase{"Yes", true}, AnswerCase{"No", false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(PopUpTest, InfoShowsOneButtonOfThreeAndCallsItsCloseAction) {
    int closed = 0;
    popUp->ShowAsInfo("Title", "Message", [&] { ++closed; });
    Settle();
    // All three widgets exist although one is active: the panel reuses a fixed set and hides those
    // it does not need.
    ASSERT_EQ(popUp->ButtonWidgetCount(), 3u);
    EXPECT_EQ(ActiveButtons(), std::vector<std::string>{"Ok"});
    ASSERT_TRUE(Tap("Ok"));
    EXPECT_EQ(closed, 1);
    Settle();
    // No close action at all is fine too.
    popUp->ShowAsInfo("Title", "Message");
    Settle();
    ASSERT_TRUE(Tap("Ok"));
    Settle();
    EXPECT_FALSE(popUp->Showing());
}

TEST_F(PopUpTest, TooManyButtonsIsRejectedBeforeAnythingShows) {
    PopUpPanel::ViewModel model;
    model.Title = "T";
    // Four buttons are one more than the three widgets of the template.
    for (int i = 0; i < 4; ++i) model.Buttons.push_back({"B" + std::to_string(i), {}});
    try {
        popUp->SetMViewModel(model);
        FAIL() << "expected an error";
    } catch (const platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Too Many Buttons");
    }
    EXPECT_FALSE(popUp->Showing());
    // The empty title shows that the rejected model was not stored, so the limit is checked before
    // any state changes.
    EXPECT_TRUE(popUp->MViewModel().Title.empty());
}

TEST_F(PopUpTest, ASecondTapDuringTheHideCallsNothingMore) {
    int yes = 0;
    popUp->ShowAsConfirmation("T", "M", [&](bool answer) { yes += answer; });
    Settle();
    auto* button = platform::automation::FindNamedObject("Yes");
    ASSERT_NE(button, nullptr);
    // Raised twice on the widget with no frame between, so the pop-up itself has to ignore the
    // second click; the input system cannot filter it here.
    button->GetComponent<platform::Button>()->OnClick().Raise();
    button->GetComponent<platform::Button>()->OnClick().Raise();
    EXPECT_EQ(yes, 1);
}

struct QueueCase {
    // Sets when the second request comes relative to the first pop-up's hide. The value -1 is a
    // marker and not a duration: it places the request before the tap.
    const char* name;
    float secondsBeforeSecondRequest;  // after the first button was tapped; -1: while the first is still up
};
void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class QueuedRequestTest : public PopUpTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedRequestTest, ARequestWhileThePopUpIsBusyIsShownAfterItHides) {
    const float wait = GetParam().secondsBeforeSecondRequest;
    std::vector<std::string> log;
    popUp->ShowAsConfirmation("First", "1", [&](bool) { log.push_back("first answered"); });
    Settle();
    // In this order the first pop-up is still waiting for its answer, so the second must neither
    // replace its text nor take over its buttons.
    if (wait < 0) popUp->ShowAsInfo("Second", "2", [&] { log.push_back("second closed"); });
    ASSERT_TRUE(Tap("Yes"));
    if (wait >= 0) {
        Seconds(wait);
        popUp->ShowAsInfo("Second", "2", [&] { log.push_back("second closed"); });
    }
    // One waiting request in all three timings, which means the first pop-up has not finished
    // hiding in any of them.
    EXPECT_EQ(popUp->PendingCount(), 1u);
    // Has to cover the rest of the first hide and the whole show of the second, as the queued
    // request starts when the hide ends.
    Settle();
    ASSERT_TRUE(popUp->Showing());
    EXPECT_EQ(popUp->TitleText(), "Second");
    EXPECT_EQ(ActiveButtons(), std::vector<std::string>{"Ok"});
    ASSERT_TRUE(Tap("Ok"));
    Settle();
    // The order proves that each button reached its own callback: Yes went to the first request
    // and Ok to the second.
    EXPECT_EQ(log, (std::vector<std::string>{"first answered", "second closed"}));
    EXPECT_FALSE(popUp->Showing());
}

INSTANTIATE_TEST_SUITE_P(Cases, QueuedRequestTest,
                         testing::Values(QueueCase{"FromTheAnswerItself", 0}, QueueCase{"MidwayThroughTheHide", 0.05f},
                                         QueueCase{"WhileTheFirstIsUp", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopUpTest, AnAnswerThatAsksForAnotherPopUpGetsIt) {
    // The request comes from inside the answer callback, while the pop-up is still handling the
    // tap. It must not be lost when the first hide completes.
    popUp->ShowAsConfirmation("Watch an ad?", "", [&](bool) { popUp->ShowAsInfo("Failed", "No ad"); });
    Settle();
    ASSERT_TRUE(Tap("Yes"));
    Settle();
    EXPECT_TRUE(popUp->Showing());
    EXPECT_EQ(popUp->TitleText(), "Failed");
}

TEST_F(PopUpTest, DumpShowsThePanelsAndThePopUp) {
    // The panel object already exists at this point, so null means that nothing is being shown and
    // not that the pop-up is absent.
    EXPECT_TRUE(platform::automation::Dump::Build()["popup"].is_null());
    // The empty callback is enough, because no button is pressed here.
    popUp->ShowAsConfirmation("Restart?", "Sure?", {});
    Settle();
    auto dump = platform::automation::Dump::Build();
    EXPECT_EQ(dump["popup"]["title"], "Restart?");
    EXPECT_EQ(dump["popup"]["message"], "Sure?");
    EXPECT_EQ(dump["popup"]["buttons"], nlohmann::json({"No", "Yes"}));
    // One entry, since the canvas of this test holds no panel besides the pop-up.
    ASSERT_EQ(dump["panels"].size(), 1u);
    EXPECT_EQ(dump["panels"][0]["name"], "PopUpPanel");
    EXPECT_EQ(dump["panels"][0]["state"], "Show");
}

// --- Toasts

struct ToastCase {
    const char* name;
    bool configured;
    platform::Color expected;
};
void PrintTo(const ToastCase& c, std::ostream* out) { *out << c.name; }

class ToastTest : public FlowTest, public testing::WithParamInterface<ToastCase> {};

// Installs a colour table in both cases. The second lacks the default key, so the fallback is
// tested against a table that exists but has no entry for it.
TEST_P(ToastTest, ToastShowsTheTextInTheDefaultColourUnderTheAnchor) {
    if (GetParam().configured) SetPreset<Tovak::Presets::ColorPresets>("TOAST_DEFAULT", platform::Color(1, 0.5f, 0, 1));
    else SetPreset<Tovak::Presets::ColorPresets>("SOMETHING_ELSE", platform::Color(1, 1, 1, 1));
    auto* anchor = platform::GameObject::Create("ToastPoint", MakeCanvas());
    Game::ToastInfo info = Game::ToastInfo::Create("Saved");
    // The colour is already settled when the info is created, so the preset has to be in place
    // before this line.
    EXPECT_EQ(info.color, GetParam().expected);
    Game::ToastEffect* toast = Game::ShowToast(Game::ToastPrefab(), anchor, info);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetGameObject()->Parent(), anchor);
    EXPECT_EQ(toast->GetText(), "Saved");
    EXPECT_EQ(toast->GetColor(), GetParam().expected);
    // Waits out the toast's whole life. The toast pointer must not be used after this, so the
    // check looks at the anchor's children instead.
    Seconds(2.1f);
    EXPECT_TRUE(anchor->Children().empty()) << "the shipped toast removes itself";
}

// The configured colour differs from the built-in blue in its red, green and blue parts, so the
// two outcomes cannot be mistaken for each other.
INSTANTIATE_TEST_SUITE_P(Cases, ToastTest,
                         testing::Values(ToastCase{"Configured", true, {1, 0.5f, 0, 1}},
                                         ToastCase{"DefaultBlue", false, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flow_test
