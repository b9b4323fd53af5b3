/*
 * Checks a button that carries a count, and a caption that chooses its text and sprite from preset
 * tables as it is created. The button tests change the count or the interactable state and compare
 * the label with the events recorded by the fixture. The caption tests fill or remove the preset
 * tables first and make the caption afterwards, since the choice is already made when MakeCaption
 * returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/ButtonWithCount.h"
#include "flow/LevelCompleteEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "support/EngineTest.h"

using Game::ButtonWithCount;

namespace {

class ButtonWithCountTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Keeps the object under construction until SetUp ends, so its label and visual are
        // connected by then.
        platform::Engine::ConstructionScope scope(*engine);
        auto* object = platform::GameObject::Create("Hint");
        visual = object->AddComponent<platform::Button>();
        label = platform::GameObject::Create("Count", object)->AddComponent<platform::Text>();
        button = object->AddComponent<ButtonWithCount>();
        button->SetCountText(label);
        button->SetVisual(visual);
        button->OnCountStateChanged().Subscribe([this](bool above) { countStates.push_back(above); });
        button->OnInteractableStateChanged().Subscribe([this](bool on) { interactableStates.push_back(on); });
    }

    platform::Button* visual = nullptr;
    platform::Text* label = nullptr;
    ButtonWithCount* button = nullptr;
    std::vector<bool> countStates;
    std::vector<bool> interactableStates;
};

TEST_F(ButtonWithCountTest, CountChangesReportZeroCrossingsAndShowTheCount) {
    struct Step {
        int count;
        std::vector<bool> newStates;
    };
    // From the initial -1: touching or crossing zero reports, moves above or below it do not.
    const std::vector<Step> steps{{5, {true}}, {3, {}}, {0, {false}}, {2, {true}}, {-1, {false}}, {-3, {}}};
    for (const auto& step : steps) {
        // Cleared before each step so that only this step's events are compared. Going from 2 to
        // -1 passes zero in one jump and still reports a single false.
        countStates.clear();
        button->SetCount(step.count);
        EXPECT_EQ(countStates, step.newStates) << step.count;
        EXPECT_EQ(label->GetText(), std::to_string(step.count));
    }
    countStates.clear();
    // Setting the count it already has reports nothing.
    button->SetCount(-3);
    EXPECT_TRUE(countStates.empty());
}

TEST_F(ButtonWithCountTest, FollowsItsCountProviderEveryFrame) {
    int stock = 4;
    // The provider reads stock by reference, so changing the variable is enough; the button picks
    // up the new value in the next frame without a call to SetCount.
    button->CountProvider = [&] { return stock; };
    Frames(1);
    EXPECT_EQ(button->Count(), 4);
    EXPECT_EQ(countStates, std::vector<bool>{true});
    stock = 0;
    Frames(1);
    EXPECT_EQ(button->Count(), 0);
    EXPECT_EQ(label->GetText(), "0");
}

TEST_F(ButtonWithCountTest, AutoDisableAtZeroTurnsTheButtonOffAndTheVisualFollows) {
    button->SetAutoDisableAtZero(true);
    button->SetCount(2);
    EXPECT_TRUE(button->Interactable());
    button->SetCount(0);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(visual->Interactable());
    // The single entry shows that neither turning the option on at the initial count of -1 nor
    // going up to 2 reported a change; only reaching 0 did.
    EXPECT_EQ(interactableStates, std::vector<bool>{false});
    // The button is already off, so this changes nothing and must not be reported again.
    button->SetInteractable(false);
    EXPECT_EQ(interactableStates.size(), 1u);
}

TEST_F(ButtonWithCountTest, ClickIsReportedEvenWhenNotInteractable) {
    int clicks = 0;
    button->OnClick().Subscribe([&](ButtonWithCount* b) {
        EXPECT_EQ(b, button);
        ++clicks;
    });
    button->SetInteractable(false);
    platform::PointerEventData data;
    // Called directly, without a pointer passing over the canvas. The event fires even when the
    // button is off, so a subscriber that cares must check Interactable itself.
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
}

class LevelCompleteEffectTest : public testing_support::EngineTest {
protected:
    LevelCompleteEffectTest() {
        using namespace Tovak::Presets;
        // The preset server is shared by the process, so it is emptied before and after each test
        // to keep tables from leaking between tests.
        PresetServer::ResetAll();
        texts = std::make_shared<TextsPresets>();
        sprites = std::make_shared<SpritesPresets>();
        // The fixture keeps its own pointer to each installed table, so a later Set on it changes
        // what the server hands out.
        PresetServer::Install<std::vector<std::string>>(texts);
        PresetServer::Install<std::vector<platform::SpriteRef>>(sprites);
    }
    ~LevelCompleteEffectTest() override { Tovak::Presets::PresetServer::ResetAll(); }

    Game::LevelCompleteEffect* MakeCaption() {
        platform::Engine::ConstructionScope scope(*engine);
        auto* object = platform::GameObject::Create("Caption");
        image = object->AddComponent<platform::Image>();
        // The sprite and text given here are marks: finding them afterwards means that the effect
        // left the template as it was.
        image->SetSprite("template");
        text = platform::GameObject::Create("Text", object)->AddComponent<platform::Text>();
        text->SetText("Template text");
        auto* effect = object->AddComponent<Game::LevelCompleteEffect>();
        effect->SetImage(image);
        effect->SetText(text);
        return effect;
    }

    std::shared_ptr<Tovak::Presets::TextsPresets> texts;
    std::shared_ptr<Tovak::Presets::SpritesPresets> sprites;
    platform::Image* image = nullptr;
    platform::Text* text = nullptr;
};

TEST_F(LevelCompleteEffectTest, PicksFromTheConfiguredListsOrKeepsTheTemplate) {
    struct Case {
        std::vector<std::string> texts;
        std::vector<platform::SpriteRef> sprites;
        std::vector<std::string> allowedTexts;
        std::vector<std::string> allowedSprites;
    };
    const std::vector<Case> cases{
        {{"Great"}, {platform::SpriteRef{"star"}}, {"Great"}, {"star"}},
        {{}, {}, {"Template text"}, {"template"}},
        {{"A", "B"}, {platform::SpriteRef{"x"}, platform::SpriteRef{"y"}}, {"A", "B"}, {"x", "y"}},
    };
    for (const auto& c : cases) {
        texts->Set("LC_EFFECT_TEXTS", c.texts);
        sprites->Set("LC_EFFECT_SPRITES", c.sprites);
        // Every case needs a new caption because the choice is made once, at creation. The image
        // and text members then point to the newest one.
        MakeCaption();
        // The pick may be any entry of the list, so the test accepts each allowed value instead of
        // expecting a certain one.
        EXPECT_NE(std::find(c.allowedTexts.begin(), c.allowedTexts.end(), text->GetText()), c.allowedTexts.end())
            << text->GetText();
        EXPECT_NE(std::find(c.allowedSprites.begin(), c.allowedSprites.end(), image->Sprite()), c.allowedSprites.end())
            << image->Sprite();
    }
}

TEST_F(LevelCompleteEffectTest, WithoutATableShowsOneOfTheFiveDefaultCaptions) {
    // Removes the tables installed by the constructor. A missing table differs from an empty list:
    // the text falls back to a built-in caption instead of the template, while the sprite keeps
    // its template.
    Tovak::Presets::PresetServer::ResetAll();
    const std::vector<std::string> defaults{"Level Complete", "Well Done", "Good Job", "You did it", "Congratulations"};
    MakeCaption();
    EXPECT_NE(std::find(defaults.begin(), defaults.end(), text->GetText()), defaults.end()) << text->GetText();
    EXPECT_EQ(image->Sprite(), "template");
}

} // namespace
