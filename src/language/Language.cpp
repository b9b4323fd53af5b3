#include "language/Language.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "language/LanguageTags.h"
#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads_sdk/SdkTexts.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "presets/PresetValue.h"
#include "state/PrefManager.h"

namespace Game {

namespace {
using namespace Tovak::Presets;
using TextList = std::vector<std::string>;

// data/Languages/Languages.json: {"languages": ["en", "de", ...]}.
struct LanguageList {
    std::vector<std::string> languages;
};
void from_json(const nlohmann::json& json, LanguageList& list) { json.at("languages").get_to(list.languages); }

// data/Languages/<code>.json: {"language": "de", "texts": {"KEY": "text" or ["list", ...], ...}}.
struct Catalogue {
    std::map<std::string, std::string> texts;
    std::map<std::string, TextList> lists;
};
void from_json(const nlohmann::json& json, Catalogue& catalogue) {
    for (const auto& [key, value] : json.at("texts").items()) {
        if (value.is_string())
            catalogue.texts[key] = value.get<std::string>();
        else
            catalogue.lists[key] = value.get<TextList>();  // throws, naming the path, for anything else
    }
}

// One text table as the language left it: the English entries it replaced, by key.
template <typename T>
struct Layer {
    std::shared_ptr<DirectPresets<T>> table;
    std::map<std::string, typename DirectPresets<T>::DirectKeyAndValue> originals;

    void Restore() {
        if (!table) return;
        for (auto& entry : table->OwnEntries())
            if (auto it = originals.find(entry.key); it != originals.end()) entry = it->second;
        originals.clear();
    }
};

struct State {
    std::string current = Language::ENGLISH;
    Layer<std::string> texts;
    Layer<TextList> lists;
    std::set<std::string> warned;
};

State& GetState() {
    static State state;
    return state;
}

void WarnOnce(const std::string& line) {
    if (GetState().warned.insert(line).second) platform::Log::Warning(line);
}

// Tables made again (tests reset the server) are the English ones as shipped.
void FollowLiveTables() {
    State& state = GetState();
    auto texts = std::dynamic_pointer_cast<DirectPresets<std::string>>(PresetServer::Get<std::string>());
    auto lists = std::dynamic_pointer_cast<DirectPresets<TextList>>(PresetServer::Get<TextList>());
    if (texts != state.texts.table || lists != state.lists.table) {
        state.texts = {texts, {}};
        state.lists = {lists, {}};
        state.current = Language::ENGLISH;
        state.warned.clear();
    }
}

template <typename T>
void Lay(Layer<T>& layer, const std::map<std::string, T>& values, const std::string& code) {
    if (!layer.table) return;
    for (auto& entry : layer.table->OwnEntries()) {
        auto it = values.find(entry.key);
        if (it == values.end()) {
            // A reference follows the text it names, which is translated on its own.
            if (!entry.useAnotherPreset && !entry.key.empty())
                WarnOnce("Language " + code + " has no text for " + entry.key + "; it shows in English");
            continue;
        }
        layer.originals.emplace(entry.key, entry);
        entry.useAnotherPreset = false;
        entry.sourcePresetKey.clear();
        entry.value = it->second;
    }
}

template <typename T>
bool HasOwn(const Layer<T>& layer, const std::string& key) {
    if (!layer.table) return false;
    const auto& own = layer.table->OwnEntries();
    return std::any_of(own.begin(), own.end(), [&key](const auto& entry) { return entry.key == key; });
}

struct ChangedSlot {
    platform::Event<> changed;
};
} // namespace

std::vector<std::string> Language::Shipped() {
    auto list = platform::Assets::Load<LanguageList>(LIST_ASSET);
    std::vector<std::string> codes{ENGLISH};
    if (list)
        for (const auto& code : list->languages)
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    return codes;
}

std::string Language::CatalogueAsset(const std::string& code) { return std::string(FOLDER) + "/" + code; }

std::string Language::NameOf(const std::string& code) {
    FollowLiveTables();
    State& state = GetState();
    if (code == state.current) return Tovak::Presets::PresetValue<std::string>(NAME_KEY, code).Value();
    if (code == ENGLISH) {
        if (auto it = state.texts.originals.find(NAME_KEY); it != state.texts.originals.end()) return it->second.value;
        return Tovak::Presets::PresetValue<std::string>(NAME_KEY, code).Value();
    }
    auto catalogue = platform::Assets::Load<Catalogue>(CatalogueAsset(code));
    if (!catalogue) return code;
    auto it = catalogue->texts.find(NAME_KEY);
    return it == catalogue->texts.end() ? code : it->second;
}

std::string Language::Current() {
    FollowLiveTables();
    return GetState().current;
}

std::string Language::Chosen() {
    const std::vector<std::string> shipped = Shipped();
    if (const std::string& asked = platform::App::RequestedLanguage(); !asked.empty()) {
        const std::string served = LanguageTags::Match({asked}, shipped);
        if (!served.empty()) return served;
        WarnOnce("Language " + asked + " is not one the game ships; the stored or the system's language shows");
    }
    const std::string stored = PrefManager::GetString(PREFERENCE_KEY);
    if (!stored.empty()) {
        const std::string served = LanguageTags::Match({stored}, shipped);
        if (!served.empty()) return served;
    }
    const std::string system = LanguageTags::Match(platform::App::SystemLanguages(), shipped);
    return system.empty() ? ENGLISH : system;
}

bool Language::Set(const std::string& code) {
    const std::vector<std::string> shipped = Shipped();
    if (std::find(shipped.begin(), shipped.end(), code) == shipped.end()) {
        platform::Log::Warning("Language " + code + " is not one the game ships; the language stays " + Current());
        return false;
    }
    // A catalogue that cannot be read is not kept as the choice.
    if (!Show(code)) return false;
    PrefManager::SetString(PREFERENCE_KEY, code);
    // From now on the player's own choice rules this run too.
    platform::App::SetRequestedLanguage({});
    Changed().Raise();
    return true;
}

void Language::Apply() {
    // The stand-in ad network's dialogs read the same texts.
    platform::ads::SdkTexts::SetSource([](const std::string& key, const std::string& fallback) {
        return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
    });
    Show(Chosen());
}

bool Language::Show(const std::string& code) {
    FollowLiveTables();
    State& state = GetState();
    if (code == state.current) return true;
    const std::vector<std::string> shipped = Shipped();
    if (std::find(shipped.begin(), shipped.end(), code) == shipped.end()) return false;
    std::shared_ptr<Catalogue> catalogue;
    if (code != ENGLISH) {
        catalogue = platform::Assets::Load<Catalogue>(CatalogueAsset(code));
        if (!catalogue) return false;
    }
    state.texts.Restore();
    state.lists.Restore();
    if (catalogue) {
        Lay(state.texts, catalogue->texts, code);
        Lay(state.lists, catalogue->lists, code);
        for (const auto& [key, text] : catalogue->texts)
            if (!HasOwn(state.texts, key))
                WarnOnce("Language " + code + " has a text for " + key + ", which the game does not show");
        for (const auto& [key, list] : catalogue->lists)
            if (!HasOwn(state.lists, key))
                WarnOnce("Language " + code + " has a list for " + key + ", which the game does not show");
    }
    state.current = code;
    if (state.texts.table) state.texts.table->Validate();
    if (state.lists.table) state.lists.table->Validate();
    return true;
}

std::string Language::TextFor(const std::string& key, const std::string& english) {
    FollowLiveTables();
    const State& state = GetState();
    if (!state.texts.table) return english;
    std::string original;
    bool found = false;
    if (auto it = state.texts.originals.find(key); it != state.texts.originals.end()) {
        original = it->second.value;
        found = true;
    } else {
        for (const auto& entry : state.texts.table->OwnEntries())
            if (entry.key == key && !entry.useAnotherPreset) {
                original = entry.value;
                found = true;
                break;
            }
    }
    if (!found || original != english) return english;
    return state.texts.table->Get(key, english);
}

platform::Event<>& Language::Changed() { return platform::Engine::Current().Service<ChangedSlot>().changed; }

} // namespace Game
