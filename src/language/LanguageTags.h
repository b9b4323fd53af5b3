#pragma once
// Language tags as players' systems write them ("pt_BR", "de-AT", "RU") and
// the choice of a shipped language from a list of preferred ones.
#include <string>
#include <vector>

namespace Game {

class LanguageTags {
public:
    // "pt_br" -> "pt-BR", "DE" -> "de", "zh_hant_tw" -> "zh-Hant-TW"; empty for "C", "POSIX" or "".
    static std::string Normalize(const std::string& tag);
    // The primary language: "pt" of "pt-BR".
    static std::string Primary(const std::string& tag);
    // The first of `preferred` that a shipped language serves, as the shipped
    // code: the same tag, else a shipped tag of the same primary language
    // ("de-AT" is served by "de", "pt-PT" by "pt-BR"). Empty when none serves.
    static std::string Match(const std::vector<std::string>& preferred, const std::vector<std::string>& shipped);
};

} // namespace Game
