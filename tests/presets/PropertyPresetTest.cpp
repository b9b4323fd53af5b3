/*
 * Checks that a float preset is written into component properties named by dotted paths such as
 * "Fill.Color.g". The fixture installs a table with the one key SIZE, registers a test component
 * by name and builds a small object tree; Preset() then adds a component that ties SIZE to a
 * target and a path. The tests run one frame and look at the targets through their ordinary
 * getters, or at the log when a path cannot be followed. NamedProperties is also read and written
 * directly.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/NamedProperties.h"
#include "presets/PropertyPreset.h"
#include "support/EngineTest.h"

namespace {

using namespace presets_test;
using namespace Tovak::Presets;
using platform::GameObject;

// A game component registered from outside the preset module, with a nested object.
class Gauge : public platform::Component {
public:
    float level = 0;
    // May be null; the registered "Fill" getter then hands back null, and a path through it is
    // reported instead of followed.
    platform::Ref<platform::Image> fill;
};

class PropertyPresetTest : public testing_support::EngineTest {
protected:
    PropertyPresetTest() {
        PresetServer::ResetAll();
        // 0.25 differs from the starting value of the properties written below, so a property that
        // still holds its old value shows up as a failure.
        PresetServer::Install<float>(MakeTable<ValuePresets>({Val<float>("SIZE", 0.25f)}));
        // The fixture is built anew for each test, while the registration outlives it, so the flag
        // makes it happen once per process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            NamedProperties::Register<Gauge>("Gauge")
                .Value<float>("Level", [](const Gauge& g) { return g.level; }, [](Gauge& g, float v) { g.level = v; })
                .Object<platform::Image>("Fill", [](Gauge& g) { return g.fill.Get(); });
        }
        go = GameObject::Create("Widget");
        text = go->AddComponent<platform::Text>();
        image = GameObject::Create("Fill", go)->AddComponent<platform::Image>();
        gauge = go->AddComponent<Gauge>();
        // The gauge's nested object is the same Image as `image`, so "Fill.Color.g" on the gauge
        // and "Color.a" on the image write to one colour.
        gauge->fill = image;
    }
    ~PropertyPresetTest() override { PresetServer::ResetAll(); }

    // Adds a further preset component to `go` on each call, so several can be active at once.
    // Target and path are set after the component is added, and the tests run a frame before they
    // look for an effect.
    ValuePropertyPreset* Preset(platform::Component* target, const std::string& path) {
        auto* preset = go->AddComponent<ValuePropertyPreset>();
        preset->SetInfo("SIZE");
        preset->SetTarget(target);
        preset->SetPropertyPath(path);
        return preset;
    }

    GameObject* go = nullptr;
    platform::Text* text = nullptr;
    platform::Image* image = nullptr;
    Gauge* gauge = nullptr;
};

TEST_F(PropertyPresetTest, PathsReachOwnBaseAndNestedProperties) {
    struct Case {
        platform::Component* target;
        std::string path;
        // Reads through the component's own getter, so that a wrong lookup in NamedProperties
        // cannot hide itself by being wrong in both directions.
        std::function<float()> read;
    };
    const Case cases[] = {
        {text, "LineSpacing", [&] { return text->LineSpacing(); }},
        {image, "Color.a", [&] { return image->GetColor().a; }},  // declared by Image's base, through a value
        {text, "Transform.SizeDelta.y", [&] { return text->Transform()->SizeDelta().y; }},
        {image, "Transform.LocalScale.x", [&] { return image->Transform()->LocalScale().x; }},
        {gauge, "Level", [&] { return gauge->level; }},
        {gauge, "Fill.Color.g", [&] { return image->GetColor().g; }},
    };
    for (const auto& c : cases) Preset(c.target, c.path);
    Frames(1);
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.read(), 0.25f) << c.path;
    // The rest of a value written through a part is kept.
    EXPECT_FLOAT_EQ(text->Transform()->SizeDelta().x, 100);
    // Two presets wrote different parts of this colour, green through the gauge and alpha through
    // the image. Both parts survive, so neither write put back an old copy of the whole value.
    EXPECT_EQ(image->GetColor(), platform::Color(1, 0.25f, 1, 0.25f));
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(PropertyPresetTest, PathsThatDoNotResolveAreLoggedAndChangeNothing) {
    struct Case {
        platform::Component* target;
        std::string path;
        std::string message;
    };
    // Covers a misspelt name, a missing part of a Vector2, a wrong type, a path ending on an
    // object, a read-only step, an empty path and a null target. The messages are matched as
    // fragments of the log.
    const Case cases[] = {
        {text, "FontSiz", "has no property \"FontSiz\"; it has Text, Font, FontSize"},
        {text, "Transform.SizeDelta.w", "\"Transform.SizeDelta\" (Vector2) has no property \"w\"; it has x, y"},
        {text, "Bold", "\"Bold\" holds a bool, not a float"},
        {text, "Transform", "\"Transform\" holds an object, not a float"},
        {text, "Transform.Size.x", "\"Size\" cannot be written"},
        {text, "", "the property path is empty"},
        {nullptr, "FontSize", "has no target component for \"FontSize\""},
    };
    for (const auto& c : cases) Preset(c.target, c.path);
    Frames(1);
    EXPECT_FLOAT_EQ(text->FontSize(), 36);
    for (const auto& c : cases) EXPECT_TRUE(log.Contains(c.message)) << c.message;
}

TEST_F(PropertyPresetTest, ANestedObjectThatIsGoneIsReported) {
    // Cleared before the frame runs, so the path names a registered property whose object is null
    // when it is followed.
    gauge->fill = nullptr;
    Preset(gauge, "Fill.Color.g");
    Frames(1);
    EXPECT_TRUE(log.Contains("\"Fill\" is none"));
}

TEST_F(PropertyPresetTest, RegisteredPropertiesCanBeReadBack) {
    text->Transform()->SetSizeDelta({30, 40});
    EXPECT_FLOAT_EQ(NamedProperties::Get<float>(text, "Transform.SizeDelta.y"), 40);
    // A direct Get with the wrong type throws, whereas the preset component logs the same kind of
    // mismatch and carries on.
    EXPECT_THROW(NamedProperties::Get<bool>(text, "FontSize"), platform::ArgumentError);
    NamedProperties::Set<std::string>(text, "Text", "hello");
    EXPECT_EQ(text->GetText(), "hello");
}

} // namespace
