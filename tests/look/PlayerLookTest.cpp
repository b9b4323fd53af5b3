// The player's look laid over the shipped preset tables: switched on and off
// at run time, kept in the store, followed by preset components at once.
#include <gtest/gtest.h>

#include <string>

#include "look/PlayerLook.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "presets/ColorPreset.h"
#include "presets/PresetServer.h"
#include "presets/PresetsLoader.h"
#include "presets/PresetTables.h"
#include "state/PrefManager.h"
#include "support/EngineTest.h"

namespace {

using namespace Tovak::Presets;
using platform::Color;
using Game::PlayerLook;

// The preset tables and the loader's cache are static and outlive a single test, so they are
// cleared both before and after each one. A look switched on in one test then cannot colour the
// next.
class PlayerLookTest : public testing_support::EngineTest {
protected:
    PlayerLookTest() {
        PresetServer::ResetAll();
        PresetsLoader::ClearCache();
    }
    ~PlayerLookTest() override {
        PresetServer::ResetAll();
        PresetsLoader::ClearCache();
    }
    // The fallbacks, a clear colour here and -1 below, are what a key missing from the live table
    // would read as.
    static Color ColorNow(const std::string& key) { return PresetServer::Get<Color>()->Get(key, Color::Clear()); }
    static float ValueNow(const std::string& key) { return PresetServer::Get<float>()->Get(key, -1.0f); }
    // The value the dark look gives `key`, straight from its file.
    static Color DarkColor(const std::string& key) {
        // Reads the file's own entries and not the live tables, so the expected colour does not
        // depend on the code under test. A missing key fails the test but still returns a colour,
        // as the caller needs one.
        auto table = PresetsLoader::Load<ColorPresets>("Presets/Themes/Dark/ColorPresets");
        for (const auto& entry : table->OwnEntries())
            if (entry.key == key) return entry.value;
        ADD_FAILURE() << key << " is not in the dark look";
        return Color::Clear();
    }
};

TEST_F(PlayerLookTest, LooksGoOnAndComeOffTheLiveTables) {
    PlayerLook::Apply();
    // These readings are taken before any look is on and serve as the baseline that switching off
    // must restore.
    const Color ink = ColorNow("UI_INK"), card = ColorNow("UI_CARD"), wrong = ColorNow("BOX_WRONG_FREE");
    const float share = ValueNow("CELL_FONT_TO_SIDE"), pool = ValueNow("CELL_POOL_MAX_SIZE");
    int changes = 0;
    auto changed = PlayerLook::Changed().Subscribe([&changes] { ++changes; });

    PlayerLook::SetDark(true);
    EXPECT_TRUE(PlayerLook::Active(PlayerLook::DARK_THEME));
    EXPECT_EQ(ColorNow("UI_INK"), DarkColor("UI_INK"));
    EXPECT_EQ(ColorNow("UI_CARD"), DarkColor("UI_CARD"));
    EXPECT_NE(ColorNow("UI_INK"), ink);
    EXPECT_EQ(ColorNow("BOX_WRONG_FREE"), wrong);  // keys the look leaves alone
    // The dark look changes colours only, so this number stays at its baseline until large numbers
    // are switched on.
    EXPECT_EQ(ValueNow("CELL_FONT_TO_SIDE"), share);

    PlayerLook::SetLargeNumbers(true);
    EXPECT_GT(ValueNow("CELL_FONT_TO_SIDE"), share);
    EXPECT_GT(ValueNow("CELL_POOL_MAX_SIZE"), pool);
    EXPECT_EQ(ColorNow("UI_INK"), DarkColor("UI_INK"));

    // The looks come off in the order they went on, not in reverse, and the tables must still
    // return to the baseline.
    PlayerLook::SetDark(false);
    PlayerLook::SetLargeNumbers(false);
    EXPECT_EQ(ColorNow("UI_INK"), ink);
    EXPECT_EQ(ColorNow("UI_CARD"), card);
    EXPECT_EQ(ValueNow("CELL_FONT_TO_SIDE"), share);
    EXPECT_EQ(ValueNow("CELL_POOL_MAX_SIZE"), pool);
    // One notice per switch: dark on, large numbers on, dark off, large numbers off. The first
    // Apply came before the subscription and is not counted.
    EXPECT_EQ(changes, 4);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    PlayerLook::Changed().Unsubscribe(changed);
}

TEST_F(PlayerLookTest, ChoicesAreStoredAsOneAndZeroAndAppliedOnTheNextStart) {
    PlayerLook::SetDark(true);
    PlayerLook::SetSortPool(true);
    EXPECT_EQ(Game::PrefManager::GetInt(PlayerLook::DARK_KEY), 1);
    EXPECT_EQ(Game::PrefManager::GetInt(PlayerLook::SORT_POOL_KEY), 1);
    // The fallback of -1 tells a choice that was never stored apart from one stored as 0.
    EXPECT_EQ(Game::PrefManager::GetInt(PlayerLook::LARGE_NUMBERS_KEY, -1), -1);

    // A new run: fresh tables from the files, the store as it was left.
    PresetServer::ResetAll();
    PresetsLoader::ClearCache();
    // The stored choice alone does not change fresh tables; the dark colours return only with
    // Apply.
    EXPECT_NE(ColorNow("UI_INK"), DarkColor("UI_INK"));
    PlayerLook::Apply();
    EXPECT_EQ(ColorNow("UI_INK"), DarkColor("UI_INK"));
    PlayerLook::Apply();  // a second scene build changes nothing
    EXPECT_EQ(ColorNow("UI_INK"), DarkColor("UI_INK"));
    // One switch-off is enough after two calls to Apply, so the look was not stacked twice.
    PlayerLook::SetDark(false);
    EXPECT_NE(ColorNow("UI_INK"), DarkColor("UI_INK"));
}

TEST_F(PlayerLookTest, PresetComponentsRepaintWhenTheThemeChanges) {
    PlayerLook::Apply();
    platform::Image* image = nullptr;
    {
        platform::Engine::ConstructionScope scope(*engine);
        auto* go = platform::GameObject::Create("Card");
        image = go->AddComponent<platform::Image>();
        go->AddComponent<ColorPreset>()->SetInfo("UI_CARD", Color::Clear());
    }
    Frames(1);
    const Color light = image->GetColor();
    PlayerLook::SetDark(true);
    // No frame runs between the switch and this check, so the repaint has to happen within SetDark
    // itself.
    EXPECT_EQ(image->GetColor(), DarkColor("UI_CARD"));
    PlayerLook::SetDark(false);
    EXPECT_EQ(image->GetColor(), light);
}

} // namespace
