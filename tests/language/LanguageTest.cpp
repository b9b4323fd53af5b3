// Languages laid over the text tables: which one a run shows, what a missing
// text does, how counts and dates are written. The tables and catalogues here
// are a small folder of their own, so each case shows its fault plainly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "language/Language.h"
#include "language/LanguageTags.h"
#include "language/LocalText.h"
#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "presets/PresetServer.h"
#include "presets/PresetsLoader.h"
#include "presets/TextPreset.h"
#include "state/PrefManager.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Game::Language;
using Game::LanguageTags;
using Game::LocalText;
using nlohmann::json;
using Tovak::Presets::PresetServer;
using Tovak::Presets::PresetsLoader;

// Parts are joined by hyphens, with the language in lower case, a four-letter script capitalised
// and a two-letter region in upper case. A charset or modifier is dropped, so "de_AT.UTF-8@euro"
// gives "de-AT". "C", "POSIX" and a tag with no language give an empty string, which stands for no
// preference.
TEST(LanguageTagsTest, SystemTagsAreWrittenOneWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "de-DE"}, {"pt_br", "pt-BR"}, {"RU", "ru"}, {"fr-ca", "fr-CA"}, {"zh_hant_tw", "zh-Hant-TW"},
        {"es-419", "es-419"}, {"de_AT.UTF-8@euro", "de-AT"}, {"C", ""}, {"POSIX", ""}, {"", ""}, {"_US", ""},
    };
    for (const auto& [tag, written] : cases) EXPECT_EQ(LanguageTags::Normalize(tag), written) << tag;
}

TEST(LanguageTagsTest, TheFirstPreferredLanguageThatShipsIsChosen) {
    // The player's order decides, not this one. A tag with no exact match settles for a shipped
    // one of the same language, with or without a region: "de-CH" finds "de", and "pt-PT" finds
    // "pt-BR".
    const std::vector<std::string> shipped{"en", "de", "pt-BR", "ru"};
    struct Case {
        std::vector<std::string> preferred;
        std::string chosen;
    };
    const Case cases[] = {
        {{"ru-RU", "en-US"}, "ru"},        // a region of a shipped language
        {{"pt-PT"}, "pt-BR"},              // the one Portuguese that ships
        {{"PT_br"}, "pt-BR"},              // written any way
        {{"ja", "fr", "de-CH"}, "de"},     // the first that ships, not the first asked
        {{"ja", "fr"}, ""},                // none ships
        {{}, ""},
        {{"C", "en_GB"}, "en"},            // "C" asks for nothing
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageTags::Match(c.preferred, shipped), c.chosen) << c.preferred.size();
}

// Under "slavic" the last digit picks the form, except that 11 to 14 at the end take the third
// one. So 22 ends in 2 and gives 1, while 112 also ends in 2 but closes with 12 and gives 2. A
// negative count goes by its size, and an unknown rule behaves as "one" does.
TEST(PluralTest, EachRuleGivesEachCountItsForm) {
    struct Case {
        const char* rule;
        long n;
        int form;
    };
    const Case cases[] = {
        {"one", 0, 1},       {"one", 1, 0},       {"one", 2, 1},      {"one", 21, 1},
        {"zero-one", 0, 0},  {"zero-one", 1, 0},  {"zero-one", 2, 1}, {"zero-one", 100, 1},
        {"slavic", 0, 2},    {"slavic", 1, 0},    {"slavic", 2, 1},   {"slavic", 4, 1},
        {"slavic", 5, 2},    {"slavic", 11, 2},   {"slavic", 12, 2},  {"slavic", 14, 2},
        {"slavic", 21, 0},   {"slavic", 22, 1},   {"slavic", 25, 2},  {"slavic", 101, 0},
        {"slavic", 111, 2},  {"slavic", 112, 2},  {"slavic", 1004, 1}, {"slavic", -3, 1},
        {"unknown", 1, 0},   {"unknown", 3, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalText::PluralIndex(c.rule, c.n), c.form) << c.rule << " " << c.n;
}

// A data folder of two small text tables and the catalogues "de" (complete
// but for one text) and "ru"; "xx" is listed but has no catalogue.
class LanguageTest : public testing_support::EngineTest {
protected:
    LanguageTest() {
        // The process id and the test name keep runs apart, so tests started side by side do not
        // write over or delete each other's files.
        dir = fs::temp_directory_path() / ("sumweave-language-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Presets");
        fs::create_directories(dir / "Languages");
        // WELCOME is the one reference: its own value is empty, and its text comes from GREETING.
        // The cases use it to see that references follow a translation and are not reported as
        // missing.
        Write("Presets/TextPresets.json",
              {{"childPresets", json::array()},
               {"keyAndValues",
                {Entry("LANGUAGE_NAME", "English"), Entry("LANGUAGE_PLURAL_RULE", "one"), Entry("GREETING", "Hello"),
                 Entry("FAREWELL", "Goodbye"), Entry("DATE_MONTH_YEAR_FORMAT", "{0} {1}"),
                 Entry("DATE_SHORT_FORMAT", "{0} {1}"), Entry("NUMBER_DECIMAL_SEPARATOR", "."),
                 {{"key", "WELCOME"}, {"useAnotherPreset", true}, {"value", ""}, {"sourcePresetKey", "GREETING"}}}}});
        Write("Presets/TextsPresets.json",
              {{"childPresets", json::array()},
               {"keyAndValues",
                {Entry("DAYS_COUNT", json::array({"{0} day", "{0} days"})),
                 Entry("DATE_MONTHS", json::array({"January", "February", "March", "April", "May", "June", "July",
                                                   "August", "September", "October", "November", "December"})),
                 Entry("DATE_MONTHS_SHORT", json::array({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                                         "Sep", "Oct", "Nov", "Dec"}))}}});
        Write("Languages/Languages.json", {{"languages", {"en", "de", "ru", "xx"}}});
        // FAREWELL is left out on purpose and is the gap the warning test counts. The short date
        // uses {2}, the month as a number, which the English format does not.
        Write("Languages/de.json",
              {{"language", "de"},
               {"texts",
                {{"LANGUAGE_NAME", "Deutsch"},
                 {"LANGUAGE_PLURAL_RULE", "one"},
                 {"GREETING", "Hallo"},
                 {"DATE_MONTH_YEAR_FORMAT", "{0} {1}"},
                 {"DATE_SHORT_FORMAT", "{1}.{2}."},
                 {"NUMBER_DECIMAL_SEPARATOR", ","},
                 {"DATE_MONTHS", json::array({"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                                              "September", "Oktober", "November", "Dezember"})},
                 {"DATE_MONTHS_SHORT", json::array({"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.",
                                                    "Sep.", "Okt.", "Nov.", "Dez."})},
                 {"DAYS_COUNT", json::array({"{0} Tag", "{0} Tage"})}}}});
        // Date formats, month lists and the decimal separator are left out here, so a case can
        // tell whether English stands in for them or German stays behind.
        Write("Languages/ru.json", {{"language", "ru"},
                                    {"texts",
                                     {{"LANGUAGE_NAME", "Русский"},
                                      {"LANGUAGE_PLURAL_RULE", "slavic"},
                                      {"GREETING", "Привет"},
                                      {"FAREWELL", "Пока"},
                                      {"DAYS_COUNT", json::array({"{0} день", "{0} дня", "{0} дней"})}}}});
        // Comes after the files are written. The asset cache, the preset servers and the loader
        // are shared by the whole process, so they are emptied to keep texts from an earlier test
        // out of this one.
        platform::Assets::SetDataDir(dir);
        platform::Assets::ClearCache();
        PresetServer::ResetAll();
        PresetsLoader::ClearCache();
        // With both empty, the language of the machine that runs the tests cannot change a result.
        platform::App::SetRequestedLanguage({});
        platform::App::SetSystemLanguages({});
    }
    ~LanguageTest() override {
        // The same shared state is emptied again, so the next test does not see texts from a
        // folder that is about to go.
        PresetServer::ResetAll();
        PresetsLoader::ClearCache();
        platform::App::SetRequestedLanguage({});
        platform::App::SetSystemLanguages({});
        // The overload with an error code does not throw for a file system error, which a
        // destructor must not let out.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // An entry with a value of its own. The reference WELCOME is written out by hand because it
    // needs the flag and a source key.
    static json Entry(const std::string& key, json value) {
        return {{"key", key}, {"useAnotherPreset", false}, {"value", std::move(value)}, {"sourcePresetKey", ""}};
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read straight away.
    void Write(const std::string& name, const json& content) { std::ofstream(dir / name) << content.dump(2); }
    // Asks the server anew at each call, so it sees the language shown at that moment. "?" marks a
    // key that has no text at all.
    static std::string TextNow(const std::string& key) { return PresetServer::Get<std::string>()->Get(key, "?"); }
    // Counts lines, not occurrences: a warning that holds the fragment twice adds one.
    int WarningsWith(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : log.Texts(platform::LogLevel::Warning))
            if (line.find(fragment) != std::string::npos) ++count;
        return count;
    }

    fs::path dir;
};

TEST_F(LanguageTest, ALanguageComesOverTheTextsAndGoesAgain) {
    EXPECT_EQ(Language::Shipped(), (std::vector<std::string>{"en", "de", "ru", "xx"}));
    ASSERT_TRUE(Language::Show("de"));
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_EQ(TextNow("GREETING"), "Hallo");
    EXPECT_EQ(TextNow("WELCOME"), "Hallo");  // a reference follows the text it names
    EXPECT_EQ(TextNow("FAREWELL"), "Goodbye");
    EXPECT_EQ(PresetServer::Get<std::vector<std::string>>()->Get("DAYS_COUNT", {}),
              (std::vector<std::string>{"{0} Tag", "{0} Tage"}));

    // Goes straight from German to Russian. What German laid over the tables has to be gone first,
    // or its "{1}.{2}." would show wherever Russian has no text.
    ASSERT_TRUE(Language::Show("ru"));
    EXPECT_EQ(TextNow("GREETING"), "Привет");
    EXPECT_EQ(TextNow("FAREWELL"), "Пока");
    EXPECT_EQ(TextNow("DATE_SHORT_FORMAT"), "{0} {1}");  // Russian has none of its own here: not German's

    // The folder holds no catalogue for English, so showing it means the tables alone, with
    // nothing of Russian left.
    ASSERT_TRUE(Language::Show("en"));
    EXPECT_EQ(TextNow("GREETING"), "Hello");
    EXPECT_EQ(TextNow("FAREWELL"), "Goodbye");
    EXPECT_EQ(TextNow("DATE_SHORT_FORMAT"), "{0} {1}");
}

TEST_F(LanguageTest, AMissingTextShowsInEnglishWithOneWarningNamingKeyAndLanguage) {
    ASSERT_TRUE(Language::Show("de"));
    // Back to English and to German again: the second showing meets the same gap and must not warn
    // about it twice.
    Language::Show("en");
    Language::Show("de");
    EXPECT_EQ(TextNow("FAREWELL"), "Goodbye");
    // The first count takes in any warning about the key, the second only the exact wording. Both
    // being 1 means there was no second warning in other words.
    EXPECT_EQ(WarningsWith("FAREWELL"), 1);
    EXPECT_EQ(WarningsWith("Language de has no text for FAREWELL"), 1);
    EXPECT_EQ(WarningsWith("WELCOME"), 0);  // a reference needs no text of its own
}

TEST_F(LanguageTest, ALanguageThatCannotBeShownLeavesTheTextsAsTheyAre) {
    ASSERT_TRUE(Language::Show("de"));
    EXPECT_FALSE(Language::Show("xx"));  // listed, but no catalogue
    EXPECT_FALSE(Language::Show("fr"));  // not listed
    // Both refusals must come before anything is changed, so German stays the current language and
    // its texts stay in place.
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_EQ(TextNow("GREETING"), "Hallo");
}

TEST_F(LanguageTest, TheRunsRequestThenTheStoredChoiceThenTheSystemDecide) {
    struct Case {
        const char* requested;
        const char* stored;
        std::vector<std::string> system;
        const char* chosen;
    };
    // Read from left to right, the first source that names a shipped language wins, and English is
    // the last resort. In the third row Japanese is not shipped, so "de-AT" is tried next and
    // gives "de".
    const Case cases[] = {
        {"", "", {}, "en"},
        {"", "", {"ru_RU"}, "ru"},
        {"", "", {"ja_JP", "de-AT"}, "de"},
        {"", "de", {"ru_RU"}, "de"},
        {"ru", "de", {"de_DE"}, "ru"},
        {"fr", "de", {"ru"}, "de"},  // a request nothing serves falls through
        {"", "fr", {"ru"}, "ru"},    // so does a stored choice no longer shipped
    };
    for (const auto& c : cases) {
        platform::App::SetRequestedLanguage(c.requested);
        platform::App::SetSystemLanguages(c.system);
        // The stored choice outlives a turn of the loop, so a case without one has to remove the
        // key or it would be judged by the choice before it.
        if (*c.stored)
            Game::PrefManager::SetString(Language::PREFERENCE_KEY, c.stored);
        else
            Game::PrefManager::RemoveKey(Language::PREFERENCE_KEY);
        EXPECT_EQ(Language::Chosen(), c.chosen) << c.requested << "/" << c.stored;
    }
}

TEST_F(LanguageTest, ThePlayersChoiceIsStoredShownAtOnceAndOutranksTheRunsRequest) {
    // The request stays set for the whole test, so the later checks show the player's choice
    // winning against it.
    platform::App::SetRequestedLanguage("ru");
    Language::Apply();
    EXPECT_EQ(TextNow("GREETING"), "Привет");

    // A label that shows a text preset follows the change at once.
    auto* go = platform::GameObject::Create("Label");
    auto* text = go->AddComponent<platform::Text>();
    go->AddComponent<Tovak::Presets::TextPreset>()->SetInfo("GREETING", "Hello");
    // Lets the label come up and take its text before the first check. No frame is run after Set
    // below, which is what shows that the change arrives at once.
    Frames(1);
    EXPECT_EQ(text->GetText(), "Привет");
    int changes = 0;
    // The handler holds a reference to the local count, so it is unsubscribed at the end of the
    // test, before that count goes out of scope.
    auto subscription = Language::Changed().Subscribe([&changes] { ++changes; });

    EXPECT_TRUE(Language::Set("de"));
    EXPECT_EQ(Game::PrefManager::GetString(Language::PREFERENCE_KEY), "de");
    EXPECT_EQ(text->GetText(), "Hallo");
    EXPECT_EQ(changes, 1);
    // In the table of the test before, a request for "ru" beats a stored "de". Here the choice was
    // made through Set during the run, and that puts it ahead of the request.
    EXPECT_EQ(Language::Chosen(), "de");
    Language::Apply();  // the next scene keeps it
    EXPECT_EQ(TextNow("GREETING"), "Hallo");

    // A refused choice leaves no trace: the stored code, the language shown and the number of
    // change notices all stay as they were.
    EXPECT_FALSE(Language::Set("fr"));  // not shipped
    EXPECT_FALSE(Language::Set("xx"));  // listed, but its catalogue cannot be read
    EXPECT_EQ(Game::PrefManager::GetString(Language::PREFERENCE_KEY), "de");
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_EQ(changes, 1);
    Language::Changed().Unsubscribe(subscription);
}

TEST_F(LanguageTest, WordsFromOtherDataAreTranslatedOnlyWhileTheyAreTheEnglishOfTheirKey) {
    struct Case {
        const char* language;
        const char* key;
        const char* english;
        const char* shown;
    };
    // The words are compared with the English entry of the key, and only an exact match is
    // translated. "Hello" is the English of GREETING and becomes "Hallo", while "Hi there" is not
    // and comes back unchanged, as do words whose key is unknown.
    const Case cases[] = {
        {"en", "GREETING", "Hello", "Hello"},
        {"de", "GREETING", "Hello", "Hallo"},
        {"ru", "GREETING", "Hello", "Привет"},
        {"de", "GREETING", "Hi there", "Hi there"},    // edited since: its own words
        {"de", "FAREWELL", "Goodbye", "Goodbye"},      // not translated: English
        {"de", "NO_SUCH_KEY", "Welcome", "Welcome"},
        {"de", "WELCOME", "Hello", "Hello"},           // a reference has no English of its own
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Language::Show(c.language));
        EXPECT_EQ(Language::TextFor(c.key, c.english), c.shown) << c.language << " " << c.key;
    }
}

TEST_F(LanguageTest, EachLanguageNamesItselfWhicheverIsShown) {
    // Russian replaces LANGUAGE_NAME while it is shown, so the names cannot come from the texts in
    // force: "en" must still give "English". With no catalogue to ask, "xx" gives back its code.
    Language::Show("ru");
    EXPECT_EQ(Language::NameOf("en"), "English");
    EXPECT_EQ(Language::NameOf("de"), "Deutsch");
    EXPECT_EQ(Language::NameOf("ru"), "Русский");
    EXPECT_EQ(Language::NameOf("xx"), "xx");
}

TEST_F(LanguageTest, CountsTakeTheFormTheirLanguageGivesThem) {
    struct Case {
        const char* language;
        long n;
        const char* text;
    };
    // The rule of the language picks the form and the count fills {0}. Russian 24 ends in 4, so it
    // takes form 1, "{0} дня", and reads "24 дня". English 0 takes form 1 under "one" and reads "0
    // days".
    const Case cases[] = {
        {"en", 1, "1 day"},  {"en", 0, "0 days"},   {"en", 2, "2 days"},    {"de", 1, "1 Tag"},
        {"de", 5, "5 Tage"}, {"ru", 1, "1 день"},   {"ru", 3, "3 дня"},     {"ru", 5, "5 дней"},
        {"ru", 11, "11 дней"}, {"ru", 21, "21 день"}, {"ru", 24, "24 дня"},
    };
    // The last case leaves Russian shown, so the check after the loop asks for form 2 of a list
    // that has one entry.
    for (const auto& c : cases) {
        ASSERT_TRUE(Language::Show(c.language));
        // The list passed in serves only when the key has none. Its "x" words would show up here
        // if DAYS_COUNT were not found.
        EXPECT_EQ(LocalText::Count("DAYS_COUNT", c.n, {"{0} x", "{0} xs"}), c.text) << c.language << " " << c.n;
    }
    // A list with fewer forms than its rule needs gives its last one.
    EXPECT_EQ(LocalText::Count("NO_SUCH_COUNT", 5, {"{0} thing"}), "5 thing");
}

TEST_F(LanguageTest, DatesAndNumbersAreWrittenTheLanguagesWay) {
    // No language has been shown yet, so the first three checks read the English tables as they
    // are.
    const int day = platform::Clock::DayOf(2027, 3, 1);
    EXPECT_EQ(LocalText::MonthYear(day), "March 2027");
    EXPECT_EQ(LocalText::ShortDate(day), "Mar 1");
    // 4.25 lies exactly halfway in binary, so this pins the rounding: a half goes up to 4.3, where
    // rounding to the even digit would give 4.2.
    EXPECT_EQ(LocalText::Decimal(4.25, 1), "4.3");
    ASSERT_TRUE(Language::Show("de"));
    EXPECT_EQ(LocalText::MonthYear(day), "März 2027");
    // The format "{1}.{2}." takes the day and the month number, 1 and 3, and leaves the month name
    // unused.
    EXPECT_EQ(LocalText::ShortDate(day), "1.3.");
    EXPECT_EQ(LocalText::Decimal(4.25, 1), "4,3");
    // Russian brings no months here: the English ones stand in rather than nothing.
    ASSERT_TRUE(Language::Show("ru"));
    EXPECT_EQ(LocalText::MonthYear(day), "March 2027");
    // December takes the twelfth and last entry, so an index one too high would run past the list.
    EXPECT_EQ(LocalText::ShortDate(platform::Clock::DayOf(2027, 12, 31)), "Dec 31");
}

// Hours appear only once there is one, and only then are the minutes padded: 3723 = 3600 + 2 * 60
// + 3 gives "1:02:03", while 65 gives "1:05". The fractions in 5.4 and 3599.4 do not add a second,
// and a negative time reads as zero.
TEST_F(LanguageTest, SolvingTimesAreMinutesAndSecondsOrHoursToo) {
    const std::pair<float, const char*> cases[] = {{0, "0:00"}, {5.4f, "0:05"}, {65, "1:05"}, {3599.4f, "59:59"},
                                                   {3723, "1:02:03"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(LocalText::Duration(seconds), text) << seconds;
}

} // namespace
