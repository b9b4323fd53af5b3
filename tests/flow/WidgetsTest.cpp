// The widget kit dresses every screen from the shipped preset tables: a key
// the tables lack silently falls back to a built-in value, so each key the kit
// and the scenes use is checked against the shipped data, and a widget is
// checked to follow its table when the table changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Widgets.h"
#include "platform/AssetRef.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "support/EngineTest.h"

namespace {

using Game::Widgets;
using namespace platform;
using Tovak::Presets::PresetServer;

// The preset tables are shared through static calls and two tests below write to them, so they are
// reset on both sides of a test: a change neither leaks out nor comes in.
class WidgetsTest : public testing_support::EngineTest {
protected:
    WidgetsTest() { PresetServer::ResetAll(); }
    ~WidgetsTest() override { PresetServer::ResetAll(); }

    // Asks for the key twice with different defaults. A stored 0.3 answers 0.3 both times, so the
    // results match; a missing float key answers 0 and then -12345. A key whose stored value
    // happens to equal one default still counts as present, which a single lookup could not tell.
    template <typename T>
    bool Has(const std::string& key) {
        auto table = PresetServer::Get<T>();
        // A type without a table counts as lacking the key, so the test fails with the key's name
        // instead of crashing.
        if (!table) return false;
        const T probe = table->Get(key, T{});
        const T other = table->Get(key, Probe<T>());
        return probe == other;  // a missing key answers whichever default was asked
    }
    // Has no general body: a type used with Has needs its own specialisation, or the program does
    // not link. The value must differ from T{}, since equal defaults would make a missing key look
    // present.
    template <typename T>
    static T Probe();
};

// The specialisations stand before the tests because one must be declared before the first use
// that would instantiate it.
template <>
Color WidgetsTest::Probe<Color>() { return {0.123f, 0.456f, 0.789f, 0.5f}; }
template <>
float WidgetsTest::Probe<float>() { return -12345; }
template <>
std::string WidgetsTest::Probe<std::string>() { return "(none)"; }
template <>
Gradient WidgetsTest::Probe<Gradient>() { return Gradient::TwoColor(Color::Clear(), Color::White()); }

TEST_F(WidgetsTest, EveryKeyOfTheLookIsInTheShippedTables) {
    // The keys are listed by hand, so a new colour key is checked only once it is added here. The
    // same holds for the lists below.
    for (const char* key : {Widgets::INK, Widgets::INK_SOFT, Widgets::INK_ON_COLOR, Widgets::CARD, Widgets::CARD_EDGE,
                            Widgets::SHADE, Widgets::PRIMARY, Widgets::QUIET, Widgets::DARK, Widgets::ACCENT,
                            Widgets::BADGE, Widgets::BADGE_AD, Widgets::CAPTION_BG, Widgets::LOADING_BG,
                            "PARTICLE_FIRST", "PARTICLE_SECOND", "BOX_HIGHLIGHT", "TOAST_DEFAULT"})
        EXPECT_TRUE(Has<Color>(key)) << key;
    for (const char* key : {Widgets::FONT_LOGO, Widgets::FONT_HEADLINE, Widgets::FONT_TITLE, Widgets::FONT_BODY,
                            Widgets::FONT_BUTTON, Widgets::FONT_SMALL, Widgets::RADIUS_CARD, Widgets::RADIUS_BUTTON,
                            Widgets::PANEL_SHOW_TIME, Widgets::PANEL_HIDE_TIME, Widgets::LOADING_SHOW_TIME,
                            Widgets::LOADING_HIDE_TIME, "HAND_CLICK_TIME", "HAND_DRAG_TIME"})
        EXPECT_TRUE(Has<float>(key)) << key;
    // These keys are spelled out as strings, so a typing error in one shows up as a missing key.
    for (const char* key : {"MORE_TITLE", "LOADING_CAPTION", "RATING_MESSAGE", "TUTORIAL_COMPLETE_TITLE",
                            "TUTORIAL_COMPLETE_MESSAGE", "TITLE_GAME", "TITLE_GAME_SUBTITLE"})
        EXPECT_TRUE(Has<std::string>(key)) << key;
    EXPECT_TRUE(Has<Gradient>(Widgets::BACKGROUND));
}

TEST_F(WidgetsTest, EveryIconPresetNamesASpriteThatIsShipped) {
    auto table = PresetServer::Get<SpriteRef>();
    ASSERT_NE(table, nullptr);
    for (const char* key : {"ICON_HINT", "ICON_SKIP", "ICON_PREVIOUS", "ICON_NEXT", "ICON_MORE", "ICON_EDIT",
                            "ICON_VIDEO", "ICON_RESTART", "ICON_SOUND", "ICON_MUSIC", "ICON_CLOSE",
                            "ICON_TUTORIAL"}) {
        // The default is an empty reference, so a key the table lacks is caught by the next check,
        // before its name is looked up.
        const SpriteRef sprite = table->Get(key, SpriteRef{});
        ASSERT_FALSE(sprite.IsNone()) << key;
        // A preset holds just a name, which may point at nothing; finding the sprite's entry
        // proves that the name leads somewhere.
        const SpriteInfo* info = Sprites::Find(sprite.name);
        ASSERT_NE(info, nullptr) << key << ": " << sprite.name;
        EXPECT_GT(info->width, 0) << key;
    }
}

TEST_F(WidgetsTest, AButtonFollowsItsColourAndTypeSizePresetsWhenTheTablesChange) {
    Button* button = nullptr;
    {
        // The inner block closes the scope before the first frame runs, which is why the button is
        // declared outside it.
        Engine::ConstructionScope scope(*engine);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        button = Widgets::CaptionButton(canvas, "Ok", {300, 120}, {0, 0});
    }
    Frames(1);
    auto* image = button->GetGameObject()->GetComponent<Image>();
    auto* text = button->GetGameObject()->FindChild("Text")->GetComponent<Text>();
    // Checks the shipped look first, so that the later match with green and 61 shows a change and
    // not a value that was there from the start.
    EXPECT_EQ(image->GetColor(), Widgets::ColorOf(Widgets::PRIMARY));
    EXPECT_FLOAT_EQ(text->FontSize(), Widgets::ValueOf(Widgets::FONT_BUTTON));

    const Color green{0.1f, 0.7f, 0.2f, 1};
    // The cast reaches the concrete table, whose Set changes one key in place and keeps the
    // others.
    std::dynamic_pointer_cast<Tovak::Presets::ColorPresets>(PresetServer::Get<Color>())->Set(Widgets::PRIMARY, green);
    std::dynamic_pointer_cast<Tovak::Presets::ValuePresets>(PresetServer::Get<float>())->Set(Widgets::FONT_BUTTON, 61);
    // No frame runs between Set and this check: the widget has to take the new value during the
    // call itself.
    EXPECT_EQ(image->GetColor(), green);
    EXPECT_FLOAT_EQ(text->FontSize(), 61);
}

TEST_F(WidgetsTest, AButtonKeepsItsNameAndShowsTheWordsOfItsTextPreset) {
    // A key is the button's name in capitals, with spaces turned into underscores and BUTTON_ in
    // front: "Skip tutorial" gives BUTTON_SKIP_TUTORIAL.
    const std::pair<const char*, const char*> keys[] = {
        {"Ok", "BUTTON_OK"}, {"Skip tutorial", "BUTTON_SKIP_TUTORIAL"}, {"Do not consent", "BUTTON_DO_NOT_CONSENT"},
        {"Ad choices", "BUTTON_AD_CHOICES"}, {"Play today", "BUTTON_PLAY_TODAY"},
    };
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(Widgets::ButtonTextKey(name), key);
        EXPECT_TRUE(Has<std::string>(key)) << key;
    }
    auto texts = std::dynamic_pointer_cast<Tovak::Presets::TextPresets>(PresetServer::Get<std::string>());
    // Changed before the button exists, so the caption must read the table when it is built and
    // cannot simply show its own name.
    texts->Set("BUTTON_SKIP_TUTORIAL", "Passer");
    Button* caption = nullptr;
    Button* icon = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        caption = Widgets::CaptionButton(canvas, "Skip tutorial", {440, 130}, {0, 0});
        icon = Widgets::IconButton(canvas, "Skip", "ICON_SKIP", "IconSkip", {180, 180}, {0, 300}, Widgets::PRIMARY,
                                   "Skip");
    }
    auto words = [](Button* button) { return button->GetGameObject()->FindChild("Text")->GetComponent<Text>()->GetText(); };
    EXPECT_EQ(words(caption), "Passer");  // at once, before the first frame
    Frames(1);
    EXPECT_EQ(caption->GetGameObject()->Name(), "Skip tutorial");
    EXPECT_EQ(words(caption), "Passer");
    // The icon button's words come from the shipped table, as this key has not been changed yet;
    // "?" would appear only if the table lacked it.
    EXPECT_EQ(words(icon), texts->Get("BUTTON_SKIP", "?"));
    // Changes the text of a button already on screen; its words must follow without another frame.
    texts->Set("BUTTON_SKIP", "Saltar");
    EXPECT_EQ(words(icon), "Saltar");
    // Names stay fixed whatever the words say, because the flow tests find the objects they tap by
    // name.
    EXPECT_EQ(icon->GetGameObject()->Name(), "Skip");
}

TEST_F(WidgetsTest, APanelShowsAndHidesInThePresetTime) {
    GameObject* panel = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        panel = Widgets::Panel("Panel", canvas, 0.9f);
    }
    // The times are read from the animation states themselves, so the test needs no frames to
    // measure them.
    const auto controller = panel->GetComponent<Animator>()->Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->FindState("Show"), nullptr);
    EXPECT_FLOAT_EQ(controller->FindState("Show")->duration, Widgets::ValueOf(Widgets::PANEL_SHOW_TIME));
    EXPECT_FLOAT_EQ(controller->FindState("Hide")->duration, Widgets::ValueOf(Widgets::PANEL_HIDE_TIME));
    // Pins the preset too, between about 0.28 and 0.38 seconds; the comparisons above would pass
    // with any value the panel copies faithfully.
    EXPECT_NEAR(Widgets::ValueOf(Widgets::PANEL_SHOW_TIME), 1.0f / 3, 0.05f);
}

} // namespace
