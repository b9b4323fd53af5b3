/*
 * Keeps the live preset tables in step with the player's stored choices. A setter stores its
 * choice, has Apply compare the wanted looks with those already laid, and then raises Changed.
 * Laying a look saves what each key held before and writes the look's entry over it; taking it off
 * puts the saved entry back. The record of active looks and saved entries is shared static state,
 * dropped when the live tables are replaced.
 */
#include "look/PlayerLook.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "presets/PresetsLoader.h"
#include "presets/Themes.h"
#include "state/PrefManager.h"

namespace Game {

namespace {
using namespace Tovak::Presets;

// What a live table held before looks were laid over it: per key, its own
// entry then, or nothing when the key came from a look.
struct TableState {
    std::shared_ptr<PresetsBase> table;  // held so that the address is not reused
    // A key that is absent has not been overlaid, while a key with a null pointer was added by a
    // look; taking a look off depends on the difference.
    std::map<std::string, std::shared_ptr<void>> originals;
};

struct LookState {
    std::set<std::string> active;
    // The tables the looks were laid over.
    std::vector<const void*> live;
    std::map<const void*, TableState> tables;
};

LookState& State() {
    static LookState state;
    return state;
}

// Lays the entries of `asset` over the live table of Table's value type, or takes them off.
template <typename Table>
bool Overlay(const std::string& asset, bool on) {
    using T = typename Table::ValueType;
    using Entry = typename DirectPresets<T>::DirectKeyAndValue;
    auto view = PresetServer::Get<T>();
    auto live = std::dynamic_pointer_cast<DirectPresets<T>>(view);
    // Entries can be laid only over a table that holds its own; other kinds are left alone.
    if (!live) return false;
    auto overlay = PresetsLoader::Load<Table>(asset);
    if (!overlay) return false;
    auto& state = State().tables[live.get()];
    state.table = live;
    auto& own = live->OwnEntries();
    // Searched again for each entry, because adding or erasing one can invalidate earlier
    // iterators.
    auto find = [&own](const std::string& key) {
        for (auto it = own.begin(); it != own.end(); ++it)
            if (it->key == key) return it;
        return own.end();
    };
    // Say the table owns A and the look has A and B. Turning it on saves and replaces A, and adds
    // B with a null original. Turning it off restores A and erases B.
    for (const auto& entry : overlay->OwnEntries()) {
        auto it = find(entry.key);
        if (on) {
            // Saved just the first time, so laying over a key again does not record a look's entry
            // as the original.
            if (!state.originals.count(entry.key))
                state.originals[entry.key] =
                    it == own.end() ? nullptr : std::static_pointer_cast<void>(std::make_shared<Entry>(*it));
            if (it == own.end())
                own.push_back(entry);
            else
                *it = entry;
        } else {
            auto original = state.originals.find(entry.key);
            if (original == state.originals.end()) continue;
            if (original->second)
                *it = *std::static_pointer_cast<Entry>(original->second);
            else if (it != own.end())
                own.erase(it);
            // Forgotten once restored, so the next time the look goes on it saves the entry the
            // table holds then.
            state.originals.erase(original);
        }
    }
    // Runs once after all entries are in place, not after each.
    live->Validate();
    return true;
}

// The last part of a table's asset name is its class.
void OverlayTable(const std::string& asset, bool on) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole name is taken
    // as the class.
    const std::string cls = asset.substr(asset.find_last_of('/') + 1);
    bool known = true;
    if (cls == ColorPresets::CLASS_NAME)
        Overlay<ColorPresets>(asset, on);
    else if (cls == GradientPresets::CLASS_NAME)
        Overlay<GradientPresets>(asset, on);
    else if (cls == ValuePresets::CLASS_NAME)
        Overlay<ValuePresets>(asset, on);
    else if (cls == Vector2Presets::CLASS_NAME)
        Overlay<Vector2Presets>(asset, on);
    else
        known = false;
    if (!known) platform::Log::Error("Themes: '" + asset + "' is not a table the looks can lay over");
}

const Themes::Theme* FindLook(const std::string& id) {
    auto themes = platform::Assets::Load<Themes>("Themes");
    if (!themes) return nullptr;
    for (const auto& theme : themes->_themes)
        if (theme.id == id) return &theme;
    platform::Log::Error("Themes: data/Themes.json has no look '" + id + "'");
    return nullptr;
}

void SetLook(const std::string& id, bool on) {
    auto& active = State().active;
    // count is 0 or 1, so it compares directly with the wanted state; a look already as wanted is
    // not laid or removed twice.
    if (active.count(id) == static_cast<std::size_t>(on)) return;
    const Themes::Theme* look = FindLook(id);
    // A look that was not found is not marked active, so the next Apply tries it again.
    if (!look) return;
    for (const auto& asset : look->presets) OverlayTable(asset, on);
    if (on)
        active.insert(id);
    else
        active.erase(id);
}

// A type of its own for the engine to keep as a service, which ties the event to the current
// engine.
struct ChangedSlot {
    platform::Event<> changed;
};

// The order matters: Apply reads the choice back from the store, and listeners must find the
// tables already changed.
void Store(const char* key, bool on) {
    Game::PrefManager::SetBool(key, on);
    PlayerLook::Apply();
    PlayerLook::Changed().Raise();
}
} // namespace

bool PlayerLook::Dark() { return PrefManager::GetBool(DARK_KEY, false); }
bool PlayerLook::LargeNumbers() { return PrefManager::GetBool(LARGE_NUMBERS_KEY, false); }
bool PlayerLook::SortPool() { return PrefManager::GetBool(SORT_POOL_KEY, false); }
void PlayerLook::SetDark(bool on) { Store(DARK_KEY, on); }
void PlayerLook::SetLargeNumbers(bool on) { Store(LARGE_NUMBERS_KEY, on); }
// Apply has no look for this choice, so listeners to Changed are what make it show.
void PlayerLook::SetSortPool(bool on) { Store(SORT_POOL_KEY, on); }

void PlayerLook::Apply() {
    // Tables made again (tests reset the server) start without looks.
    auto& state = State();
    const std::vector<const void*> live{PresetServer::Get<platform::Color>().get(),
                                        PresetServer::Get<platform::Gradient>().get(),
                                        PresetServer::Get<float>().get(),
                                        PresetServer::Get<platform::Vector2>().get()};
    // The new tables lack the looks, so the old record must go; otherwise SetLook would take them
    // as laid and do nothing.
    if (live != state.live) {
        state.active.clear();
        state.tables.clear();
        state.live = live;
    }
    SetLook(DARK_THEME, Dark());
    SetLook(LARGE_NUMBERS, LargeNumbers());
}

bool PlayerLook::Active(const std::string& id) { return State().active.count(id) > 0; }

platform::Event<>& PlayerLook::Changed() { return platform::Engine::Current().Service<ChangedSlot>().changed; }

} // namespace Game
