// The game played in another language from the splash to a completed level,
// through the tutorial's first step and the panels of the options: no label a
// player can read is left in English. A word counts as English when an
// English text of the game has it and no text of the language does (so
// "Sumweave", "Level" in German or "OK" stay allowed where the language uses
// them too).
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"

using namespace scenes_test;

namespace {

const std::filesystem::path DATA = SourceDir() / "data";

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The words of a text: runs of letters (any script), lower case for ASCII.
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    auto flush = [&] {
        if (word.size() >= 2) words.insert(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || std::isalpha(c)) {
            word += static_cast<char>(std::tolower(c));
        } else {
            flush();
        }
    }
    flush();
    return words;
}

void AddWords(const nlohmann::json& value, std::set<std::string>& into) {
    if (value.is_string()) {
        for (const auto& w : Words(value.get<std::string>())) into.insert(w);
    } else if (value.is_array()) {
        for (const auto& item : value) AddWords(item, into);
    }
}

std::set<std::string> EnglishWords() {
    std::set<std::string> words;
    for (const char* table : {"Presets/TextPresets.json", "Presets/TextsPresets.json"}) {
        const nlohmann::json file = Read(DATA / table);
        for (const auto& entry : file.at("keyAndValues")) AddWords(entry.at("value"), words);
    }
    return words;
}

std::set<std::string> LanguageWords(const std::string& code) {
    std::set<std::string> words;
    const nlohmann::json catalogue = Read(DATA / "Languages" / (code + ".json"));
    for (const auto& [key, value] : catalogue.at("texts").items()) AddWords(value, words);
    // Each language's own name shows on the Settings row whatever the language.
    const nlohmann::json list = Read(DATA / "Languages" / "Languages.json");
    for (const auto& other : list.at("languages"))
        if (other != "en") AddWords(Read(DATA / "Languages" / (other.get<std::string>() + ".json")).at("texts").at("LANGUAGE_NAME"), words);
    return words;
}

class LanguageFlowTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageFlowTest, FromTheSplashToACompletedLevelNoLabelIsInEnglish) {
    const std::string code = GetParam();
    std::set<std::string> english = EnglishWords();
    for (const auto& w : LanguageWords(code)) english.erase(w);
    ASSERT_GT(english.size(), 50u) << "too few English words to look for";

    Script script;
    script.Wait(0.3).Dump("splash");
    script.Wait(1.2).Dump("consent");
    script.TapIfThere("Consent").Wait(1.0).Dump("tutorial");
    script.TapIfThere("Skip tutorial").Wait(1.0).Dump("game");
    // The help line's words: where to look on the first level, gone again before the solving.
    script.Tap("Nudge").Wait(0.4).Dump("nudge").Wait(4.5);
    script.SolveByTaps(BlanksOfLevel(DATA / "Levels.json", 1));
    script.Wait(0.2).Dump("complete");
    script.Wait(3).Dump("next");
    script.Tap("More").Wait(0.6).Dump("more");
    script.Tap("Statistics").Wait(0.8).Dump("statistics");
    script.Tap("Close").Wait(0.6).Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Dump("calendar");
    script.Tap("Close").Wait(0.6).Tap("More").Wait(0.6).Tap("Settings").Wait(0.8).Dump("settings");
    TempDir save("language-" + code);
    const RunResult run = RunGame(script, save.Path(), {"--lang", code});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("shows in English"), std::string::npos) << run.log;

    int labels = 0;
    for (const auto& [name, dump] : run.dumps) {
        for (const auto& label : dump.at("labels")) {
            const std::string text = label.at("text").get<std::string>();
            ++labels;
            for (const auto& word : Words(text))
                EXPECT_FALSE(english.count(word))
                    << code << ", " << name << ": \"" << text << "\" at " << label.at("path").get<std::string>()
                    << " has the English word \"" << word << "\"";
        }
    }
    EXPECT_EQ(run.dumps.size(), 11u) << run.log;
    // The nudge said something, in the language.
    ASSERT_TRUE(run.dumps.count("nudge")) << run.log;
    const std::string said = run.dumps.at("nudge").at("helpLine").at("text").get<std::string>();
    EXPECT_FALSE(said.empty()) << run.log;
    for (const auto& word : Words(said))
        EXPECT_FALSE(english.count(word)) << code << ": the help line \"" << said << "\" has the English word \"" << word << "\"";
    EXPECT_GT(labels, 100);
    // It is the level's completion that was reached, and the next level after it.
    EXPECT_EQ(StoredInt(run.dumps.at("next"), "CompletedLevel"), 1);
    EXPECT_EQ(run.dumps.at("settings").at("settings").at("language"), code);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFlowTest, ::testing::Values("de", "ru", "pt-BR", "fr", "es"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The Settings row steps through the languages; the choice is kept and the
// next start shows it without being asked.
TEST(LanguageChoiceTest, TheSettingsRowChangesTheLanguageAtOnceAndForTheNextStart) {
    TempDir save("language-choice");
    Script first;
    first.ReachGame().Tap("More").Wait(0.6).Tap("Settings").Wait(0.8).Dump("english");
    first.Tap("Language").Wait(0.3).Dump("german");
    const RunResult one = RunGame(first, save.Path());
    ASSERT_EQ(one.exitCode, 0) << one.log;
    ASSERT_EQ(one.dumps.size(), 2u) << one.log;
    auto caption = [](const nlohmann::json& dump, const std::string& path) {
        for (const auto& label : dump.at("labels"))
            if (label.at("path") == path) return label.at("text").get<std::string>();
        return std::string("(none)");
    };
    EXPECT_EQ(one.dumps.at("english").at("settings").at("language"), "en");
    EXPECT_EQ(caption(one.dumps.at("english"), "Canvas/SettingsPanel/Window/Language/Text"), "Language: English");
    EXPECT_EQ(one.dumps.at("german").at("settings").at("language"), "de");
    EXPECT_EQ(caption(one.dumps.at("german"), "Canvas/SettingsPanel/Window/Language/Text"), "Sprache: Deutsch");
    EXPECT_EQ(caption(one.dumps.at("german"), "Canvas/SettingsPanel/Window/Title"), "Einstellungen");
    EXPECT_EQ(caption(one.dumps.at("german"), "Canvas/GamePlayPanel/LevelCaption"), "Level 1");
    EXPECT_EQ(caption(one.dumps.at("german"), "Canvas/GamePlayPanel/BottomBar/Hint/Text"), "Tipp");

    Script second;
    second.ReachGame().Dump("again");
    const RunResult two = RunGame(second, save.Path());
    ASSERT_EQ(two.exitCode, 0) << two.log;
    EXPECT_EQ(caption(two.dumps.at("again"), "Canvas/GamePlayPanel/BottomBar/Skip/Text"), "Passen");
}

// What --lang accepts: a code of a shipped language or a region of one plays in
// it; a code the game does not ship plays in English with one warning; what is
// not a language code at all is refused before the game starts.
TEST(LanguageOptionTest, TheCommandLinesLanguageIsServedWarnedAboutOrRefused) {
    struct Case {
        const char* code;
        int exitCode;
        const char* language;  // as the settings dump says; empty when refused
        const char* logged;
    };
    const Case cases[] = {
        {"pt-BR", 0, "pt-BR", ""},
        {"ru_RU", 0, "ru", ""},
        {"DE-at", 0, "de", ""},
        {"ja", 0, "en", "Language ja is not one the game ships"},
        {"de;rm", 2, "", "--lang needs a language code"},
        {"-de", 2, "", "--lang needs a language code"},
    };
    for (const auto& c : cases) {
        TempDir save("language-option");
        Script script;
        script.ReachGame().Dump("start");
        const RunResult run = RunGame(script, save.Path(), {"--lang", c.code});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.code << "\n" << run.log;
        if (*c.logged) {
            EXPECT_NE(run.log.find(c.logged), std::string::npos) << c.code << "\n" << run.log;
        }
        if (c.exitCode != 0) continue;
        ASSERT_EQ(run.dumps.count("start"), 1u) << c.code << "\n" << run.log;
        EXPECT_EQ(run.dumps.at("start").at("settings").at("language"), c.language) << c.code;
        // The run's language is not the player's choice: nothing is stored.
        EXPECT_FALSE(run.dumps.at("start").at("preferences").contains("Language")) << c.code;
    }
}

} // namespace
