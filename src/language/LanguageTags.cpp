#include "language/LanguageTags.h"

#include <cctype>

namespace Game {

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

std::string LanguageTags::Normalize(const std::string& tag) {
    std::string plain = tag.substr(0, tag.find_first_of(".@"));
    if (plain == "C" || plain == "POSIX") return {};
    std::vector<std::string> parts;
    std::string part;
    for (char c : plain) {
        if (c == '-' || c == '_') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    if (parts.front().empty()) return {};
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string p = Lower(parts[i]);
        if (p.empty()) continue;
        // A region is upper case ("BR", "419"), a script title case ("Hant").
        if (i > 0 && p.size() == 2)
            for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (i > 0 && p.size() == 4)
            p[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        out += (out.empty() ? "" : "-") + p;
    }
    return out;
}

std::string LanguageTags::Primary(const std::string& tag) {
    const std::string normal = Normalize(tag);
    return normal.substr(0, normal.find('-'));
}

std::string LanguageTags::Match(const std::vector<std::string>& preferred, const std::vector<std::string>& shipped) {
    for (const auto& want : preferred) {
        const std::string tag = Normalize(want);
        if (tag.empty()) continue;
        for (const auto& code : shipped)
            if (Lower(Normalize(code)) == Lower(tag)) return code;
        const std::string primary = Primary(tag);
        for (const auto& code : shipped)
            if (Primary(code) == primary) return code;
    }
    return {};
}

} // namespace Game
