/*
 * Checks components that take a value from a shared table by its key and show it on an element of
 * their object. The fixture installs one table per value type in PresetServer, and a component
 * finds its table through that type. Tests add a component, name the key with SetInfo and run a
 * frame, after which the value has been applied. Later calls to Set on a table reach the listening
 * components at once, without a frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/AssetPresets.h"
#include "presets/BoolPreset.h"
#include "presets/ColorPreset.h"
#include "presets/PresetExtensions.h"
#include "presets/TextPreset.h"
#include "support/EngineTest.h"

namespace {

using namespace presets_test;
using namespace Tovak::Presets;
using platform::Color;
using platform::GameObject;

class PresetComponentTest : public testing_support::EngineTest {
protected:
    // PresetServer is shared by all tests in the process, so tables left by an earlier test are
    // dropped before these are installed.
    PresetComponentTest() {
        PresetServer::ResetAll();
        colors = Install<ColorPresets>({Val<Color>("TINT", {1, 0, 0, 1})});
        values = Install<ValuePresets>({Val<float>("SCORE", 2.6f)});
        texts = Install<TextPresets>({Val<std::string>("LEVEL", "7")});
        bools = Install<BoolPresets>({Val<bool>("SHOW", false)});
    }
    // Runs before the fixture's members and its base are destroyed, so the server lets go of the
    // tables first.
    ~PresetComponentTest() override { PresetServer::ResetAll(); }

    // T is not deduced from a braced list of rows, so it falls back to the table's own value type
    // and callers need to name just the table.
    template <typename Table, typename T = typename Table::ValueType>
    std::shared_ptr<Table> Install(const std::vector<TableRow<T>>& entries) {
        auto table = MakeTable<Table>(entries);
        PresetServer::Install<T>(table);
        return table;
    }

    // Kept so that tests can change a value after installation and count the listeners.
    std::shared_ptr<ColorPresets> colors;
    std::shared_ptr<ValuePresets> values;
    std::shared_ptr<TextPresets> texts;
    std::shared_ptr<BoolPresets> bools;
};

struct AlphaCase {
    bool ignoreAlpha;
    // Table alpha is 1 and the image starts at 0.5: ignoring alpha takes the red but keeps 0.5,
    // otherwise the whole colour is replaced.
    Color expected;
};
void PrintTo(const AlphaCase& c, std::ostream* out) { *out << (c.ignoreAlpha ? "alpha ignored" : "alpha kept"); }

class ColorPresetAlphaTest : public PresetComponentTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(ColorPresetAlphaTest, TintsAHalfTransparentImage) {
    auto* go = GameObject::Create("Tinted");
    auto* image = go->AddComponent<platform::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    auto* preset = go->AddComponent<ColorPreset>();
    preset->SetInfo("TINT");
    preset->SetIgnoreAlpha(GetParam().ignoreAlpha);
    Frames(1);
    EXPECT_EQ(image->GetColor(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(IgnoreAlpha, ColorPresetAlphaTest,
                         ::testing::Values(AlphaCase{true, {1, 0, 0, 0.5f}}, AlphaCase{false, {1, 0, 0, 1}}));

TEST_F(PresetComponentTest, ColorPresetTintsTheFirstElementInFactoryOrder) {
    // With an image and a text on one object just the image is tinted, and the text keeps its
    // default white.
    auto* both = GameObject::Create("Both");
    auto* image = both->AddComponent<platform::Image>();
    auto* text = both->AddComponent<platform::Text>();
    both->AddComponent<ColorPreset>()->SetInfo("TINT");

    auto* label = GameObject::Create("Label");
    auto* onlyText = label->AddComponent<platform::Text>();
    label->AddComponent<ColorPreset>()->SetInfo("TINT");

    // On a camera the colour goes to the background.
    auto* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    cameraObject->AddComponent<ColorPreset>()->SetInfo("TINT");

    // With nothing to colour, the component logs a line naming the object and the key instead of
    // failing.
    auto* empty = GameObject::Create("Empty");
    empty->AddComponent<ColorPreset>()->SetInfo("TINT");
    Frames(1);

    const Color red{1, 0, 0, 1};
    EXPECT_EQ(image->GetColor(), red);
    EXPECT_EQ(text->GetColor(), Color::White());
    EXPECT_EQ(onlyText->GetColor(), red);
    EXPECT_EQ(camera->BackgroundColor(), red);
    EXPECT_TRUE(log.Contains("Empty: preset \"TINT\" found no element to show the colour on"));
}

TEST_F(PresetComponentTest, AManualTargetIsColouredInsteadOfTheOwnObject) {
    auto* go = GameObject::Create("Owner");
    auto* own = go->AddComponent<platform::Image>();
    auto* other = GameObject::Create("Other")->AddComponent<platform::Text>();
    auto* preset = go->AddComponent<ColorPreset>();
    preset->SetInfo("TINT");
    // The target may sit on another object and be of another kind; the owner's own image is then
    // left alone.
    preset->SetManualTarget(other);
    Frames(1);
    EXPECT_EQ(other->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(own->GetColor(), Color::White());
}

struct TextCase {
    const char* name;
    // Also selects the component under test: SCORE is a number and uses ValuePreset, the others
    // use TextPreset.
    std::string key;
    std::string format;  // empty: the component's default
    std::string expected;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextPresetCaseTest : public PresetComponentTest, public ::testing::WithParamInterface<TextCase> {
protected:
    // Builds a label with a preset of type P and returns its text after one frame. The text starts
    // as "before", so a preset that did nothing cannot pass for one that wrote its value.
    template <typename P>
    std::string Shown() {
        auto* go = GameObject::Create("Label");
        auto* text = go->AddComponent<platform::Text>();
        text->SetText("before");
        auto* preset = go->AddComponent<P>();
        preset->SetInfo(GetParam().key);
        // Set only when the case has a format, so that the component's own default gets tested
        // too.
        if (!GetParam().format.empty()) preset->SetFormat(GetParam().format);
        Frames(1);
        return text->GetText();
    }
};

TEST_P(TextPresetCaseTest, ShowsTheFormattedValue) {
    std::string shown = GetParam().key == "SCORE" ? Shown<ValuePreset>() : Shown<TextPreset>();
    EXPECT_EQ(shown, GetParam().expected);
}

// By default 2.6 is rounded to a whole number, 3, while F2 keeps two decimals. A missing key still
// passes through the format, so the brackets appear around the default value.
INSTANTIATE_TEST_SUITE_P(Formats, TextPresetCaseTest,
                         ::testing::Values(TextCase{"NumberDefaultFormat", "SCORE", "", "3"},
                                           TextCase{"NumberTwoDecimals", "SCORE", "{0:F2} pts", "2.60 pts"},
                                           TextCase{"TextDefaultFormat", "LEVEL", "", "7"},
                                           TextCase{"TextCaption", "LEVEL", "Level {0}", "Level 7"},
                                           TextCase{"MissingKeyShowsDefault", "NO_SUCH_TEXT", "[{0}]", "[]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresetComponentTest, WithoutATableNothingChangesAndTheMissingTableIsReported) {
    // Takes away the table the fixture installed, so that a lookup by colour finds none.
    PresetServer::Install<Color>(nullptr);
    auto* go = GameObject::Create("Label");
    auto* text = go->AddComponent<platform::Text>();
    text->SetText("before");
    go->AddComponent<ColorPreset>()->SetInfo("TINT");
    // SCORE exists only in the table of floats, and tables are not searched across value types.
    go->AddComponent<IntPreset>()->SetInfo("SCORE");  // there is no table of ints
    Frames(1);
    EXPECT_EQ(text->GetText(), "before");
    EXPECT_EQ(text->GetColor(), Color::White());
    // One error for each of the two components.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("Presets Not Registered"));
}

TEST_F(PresetComponentTest, ADisabledComponentWaitsForAnUpdateAfterItIsEnabled) {
    auto* go = GameObject::Create("Tinted");
    auto* image = go->AddComponent<platform::Image>();
    auto* preset = go->AddComponent<ColorPreset>();
    preset->SetInfo("TINT");
    Frames(1);
    ASSERT_EQ(image->GetColor(), Color(1, 0, 0, 1));

    preset->SetActive(false);
    // Changed while the component is inactive, so the image must keep its red.
    colors->Set("TINT", {0, 1, 0, 1});
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    preset->SetActive(true);
    // Enabling does not catch up on the missed green, even after a frame, because the component
    // has already applied a value once.
    Frames(1);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    // The next change arrives as usual, and at once.
    colors->Set("TINT", {0, 0, 1, 1});
    EXPECT_EQ(image->GetColor(), Color(0, 0, 1, 1));
}

TEST_F(PresetComponentTest, AComponentDisabledFromTheStartAppliesOnceEnabled) {
    auto* go = GameObject::Create("Tinted");
    auto* image = go->AddComponent<platform::Image>();
    auto* preset = go->AddComponent<ColorPreset>();
    preset->SetInfo("TINT");
    preset->SetActive(false);
    // Frames that pass while it is disabled do not use up the first application, so unlike a
    // component that has already run, this one applies its value once enabled.
    Frames(2);
    EXPECT_EQ(image->GetColor(), Color::White());
    preset->SetActive(true);
    Frames(1);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
}

TEST_F(PresetComponentTest, BoolPresetHidesItsObjectAndShowsItAgain) {
    auto* go = GameObject::Create("Banner");
    go->AddComponent<BoolPreset>()->SetInfo("SHOW");
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    // The component sits on the object it has hidden, so it must go on listening while that object
    // is inactive or it could not show it again.
    bools->Set("SHOW", true);
    EXPECT_TRUE(go->ActiveSelf());
}

TEST_F(PresetComponentTest, BoolPresetSwitchesAChosenBehaviour) {
    auto* go = GameObject::Create("Banner");
    auto* image = go->AddComponent<platform::Image>();
    go->AddComponent<BoolPreset>()->SetInfo("SHOW");
    auto* preset = go->GetComponent<BoolPreset>();
    // With a behaviour chosen, the value switches that behaviour and no longer the object itself.
    preset->SetBehaviour(image);
    Frames(1);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(image->Enabled());
}

TEST_F(PresetComponentTest, AssetPresetsPutTheirAssetOnTheElement) {
    // Fonts and font assets have separate value types and so separate tables, though both end up
    // as the text's font.
    PresetServer::Install<platform::SpriteRef>(MakeTable<SpritePresets>({Val<platform::SpriteRef>("ICON", {"star"})}));
    PresetServer::Install<platform::FontRef>(MakeTable<FontPresets>({Val<platform::FontRef>("FONT", {"Bold"})}));
    PresetServer::Install<platform::FontAssetRef>(
        MakeTable<FontAssetPresets>({Val<platform::FontAssetRef>("SDF", {"Rounded"})}));
    auto* icon = GameObject::Create("Icon")->AddComponent<platform::Image>();
    icon->GetGameObject()->AddComponent<SpritePreset>()->SetInfo("ICON");
    auto* label = GameObject::Create("Label")->AddComponent<platform::Text>();
    label->GetGameObject()->AddComponent<FontPreset>()->SetInfo("FONT");
    auto* title = GameObject::Create("Title")->AddComponent<platform::Text>();
    title->GetGameObject()->AddComponent<FontAssetPreset>()->SetInfo("SDF");
    Frames(1);
    EXPECT_EQ(icon->Sprite(), "star");
    EXPECT_EQ(label->Font(), "Bold");
    EXPECT_EQ(title->Font(), "Rounded");
}

TEST_F(PresetComponentTest, PresetExtensionsSwitchThePresetOfAValueType) {
    auto* go = GameObject::Create("Tinted");
    auto* image = go->AddComponent<platform::Image>();
    auto* preset = go->AddComponent<ColorPreset>();
    preset->SetInfo("TINT");
    // The image serves only to reach its object; the preset is picked by value type, and the
    // switch takes effect without a frame.
    PresetExtensions::DisablePresetIfExist<Color>(image);
    EXPECT_FALSE(preset->Active());
    PresetExtensions::DisablePresetIfExist<bool>(image);  // none there: nothing happens
    PresetExtensions::SetPresetStateIfExist<Color>(image, true);
    EXPECT_TRUE(preset->Active());
}

TEST_F(PresetComponentTest, DestroyedOrTornDownComponentsStopListening) {
    auto* go = GameObject::Create("Tinted");
    go->AddComponent<platform::Image>();
    go->AddComponent<ColorPreset>()->SetInfo("TINT");
    auto* other = GameObject::Create("Other");
    other->AddComponent<platform::Image>();
    other->AddComponent<ColorPreset>()->SetInfo("TINT");
    Frames(1);
    // Components are listening once a frame has run, which the counts below depend on.
    ASSERT_EQ(colors->Updated().Count(), 2u);
    engine->DestroyImmediate(go);
    EXPECT_EQ(colors->Updated().Count(), 1u);
    // The engine's teardown runs no hooks; the component still lets go of the table.
    engine.reset();
    EXPECT_EQ(colors->Updated().Count(), 0u);
    // The fixture still holds the table, so it can be changed after the engine is gone; no
    // callback into a destroyed component may remain.
    colors->Set("TINT", {0, 1, 0, 1});
}

} // namespace
