/*
 * Decides by tags whether a message may be shown, and converts the settings to and from JSON. A
 * tag entry can be switched off without being removed, and ActiveTags leaves such entries out.
 */
#include "debuglog/DebuggerSettings.h"

#include <algorithm>

namespace Tovak::DDebug {

std::vector<std::string> DebuggerSettings::ActiveTags(const std::vector<TagAndActive>& list) {
    std::vector<std::string> tags;
    for (const auto& entry : list)
        if (entry.active) tags.push_back(entry.tag);
    return tags;
}

// The black list wins. With "net" black and "ui" white, {ui} passes, {ui, net} is refused, and
// {db} is refused because a white list that isn't empty needs a match.
bool DebuggerSettings::IsTagsAllowed(const std::vector<std::string>& tags) const {
    auto carries = [&tags](const std::string& tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); };
    auto black = BlackList();
    if (std::any_of(black.begin(), black.end(), carries)) return false;
    auto white = WhiteList();
    if (white.empty()) return true;
    return std::any_of(white.begin(), white.end(), carries);
}

void from_json(const nlohmann::json& j, TagAndActive& entry) {
    // An entry without "tag" throws, while a missing "active" counts as true.
    j.at("tag").get_to(entry.tag);
    entry.active = j.value("active", true);
}

void to_json(nlohmann::json& j, const TagAndActive& entry) { j = {{"tag", entry.tag}, {"active", entry.active}}; }

void from_json(const nlohmann::json& j, DebuggerSettings& settings) {
    // Starting from defaults keeps lists already in a reused object from surviving the load.
    settings = DebuggerSettings();
    // An absent list is an empty one.
    if (j.contains("_whiteList") && !j.at("_whiteList").is_null()) j.at("_whiteList").get_to(settings._whiteList);
    // Null is tested too, since reading null into a vector would throw.
    if (j.contains("_blackList") && !j.at("_blackList").is_null()) j.at("_blackList").get_to(settings._blackList);
    settings._debugTags = j.value("_debugTags", false);
}

void to_json(nlohmann::json& j, const DebuggerSettings& settings) {
    // Entries that are switched off are written as well, so they survive a save and load.
    j = {{"_whiteList", settings._whiteList}, {"_blackList", settings._blackList}, {"_debugTags", settings._debugTags}};
}

} // namespace Tovak::DDebug
