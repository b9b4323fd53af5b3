#pragma once
// The language the player reads. English is the text tables as shipped
// (data/Presets/TextPresets.json and TextsPresets.json); every other language
// is one catalogue, data/Languages/<code>.json, whose texts are laid over the
// own entries of those two tables by preset key, so every text preset
// component and every handle read afterwards shows the language at once. A
// key the catalogue lacks keeps its English text, with one warning naming the
// key and the language. The shipped languages are listed, in the order the
// Settings row steps through them, in data/Languages/Languages.json.
//
// Which language shows: `--lang` (App::RequestedLanguage), else the player's
// choice kept under the preference "Language", else the first of the
// system's languages that a shipped one serves, else English.
#include <string>
#include <vector>

#include "platform/Event.h"

namespace Game {

class Language {
public:
    static constexpr const char* PREFERENCE_KEY = "Language";
    static constexpr const char* ENGLISH = "en";
    static constexpr const char* LIST_ASSET = "Languages/Languages";
    static constexpr const char* FOLDER = "Languages";
    // The text preset holding a language's name in that language ("Deutsch").
    static constexpr const char* NAME_KEY = "LANGUAGE_NAME";

    // The shipped language codes, English first.
    static std::vector<std::string> Shipped();
    // The catalogue asset of `code` ("Languages/de").
    static std::string CatalogueAsset(const std::string& code);
    // A language's own name, read from its catalogue (the code when it has none).
    static std::string NameOf(const std::string& code);

    // The language the text tables show now.
    static std::string Current();
    // The language this run should show (see above).
    static std::string Chosen();
    // The player's choice: stored, laid over the tables at once, then Changed raised.
    // A language that is not shipped is refused with a warning.
    static bool Set(const std::string& code);
    // Brings the tables in line with Chosen() (cheap when they already are).
    static void Apply();
    // Lays `code` over the text tables now without storing it (the layout
    // tests walk every language this way). False, tables unchanged, when the
    // language is not shipped or its catalogue cannot be read.
    static bool Show(const std::string& code);

    // The text preset `key` in the language shown, when its English text is
    // `english`; otherwise `english` itself. For words that also live in other
    // data (the tutorial's steps): data edited since the catalogues were
    // written shows as it stands rather than someone else's translation.
    static std::string TextFor(const std::string& key, const std::string& english);

    // Raised after the language changed, once the tables show it: code that
    // composed a text from presets composes it again.
    static platform::Event<>& Changed();
};

} // namespace Game
