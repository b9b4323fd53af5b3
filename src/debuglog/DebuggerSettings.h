#pragma once
// Which tags a debugger lets through and whether it prints them. A black-listed
// tag always drops a message; otherwise an empty white list lets everything
// through, and a non-empty one only messages that carry one of its tags.
// Entries switched off in the lists count as absent.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tovak::DDebug {

struct TagAndActive {
    std::string tag;
    bool active = true;
};

class DebuggerSettings {
public:
    DebuggerSettings() = default;
    DebuggerSettings(std::vector<TagAndActive> whiteList, std::vector<TagAndActive> blackList, bool debugTags)
        : _whiteList(std::move(whiteList)), _blackList(std::move(blackList)), _debugTags(debugTags) {}

    std::vector<std::string> WhiteList() const { return ActiveTags(_whiteList); }
    std::vector<std::string> BlackList() const { return ActiveTags(_blackList); }
    bool DebugTags() const { return _debugTags; }

    bool IsTagsAllowed(const std::vector<std::string>& tags) const;

    friend void from_json(const nlohmann::json& j, DebuggerSettings& settings);
    friend void to_json(nlohmann::json& j, const DebuggerSettings& settings);

private:
    static std::vector<std::string> ActiveTags(const std::vector<TagAndActive>& list);

    std::vector<TagAndActive> _whiteList;
    std::vector<TagAndActive> _blackList;
    bool _debugTags = false;
};

void from_json(const nlohmann::json& j, TagAndActive& entry);
void to_json(nlohmann::json& j, const TagAndActive& entry);

} // namespace Tovak::DDebug
