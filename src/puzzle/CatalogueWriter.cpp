#include "puzzle/CatalogueWriter.h"

#include <algorithm>
#include <cstdint>

namespace Game::CatalogueWriter {

nlohmann::json ToJson(const std::vector<Level>& levels, const std::vector<nlohmann::json>& leftOut) {
    auto list = nlohmann::json::array();
    for (const auto& level : levels) list.push_back(level);
    // After the stored levels, so a level stored since under the same number
    // still comes first when the file is read again.
    for (const auto& entry : leftOut) list.push_back(entry);
    auto json = nlohmann::json::object();
    json["_levels"] = std::move(list);
    return json;
}

std::string TextOpening() { return "{\"_levels\":["; }
std::string TextSeparator(bool first) { return first ? "\n" : ",\n"; }
std::string TextClosing(bool empty) { return empty ? "]}\n" : "\n]}\n"; }

namespace {
// Appends what nlohmann's dump writes for these values, without building a
// document first: the level tool writes a catalogue line per level made.
void AppendInt(std::string& out, long long v) { out += std::to_string(v); }

void AppendPoint(std::string& out, const platform::Vector2Int& p) {
    out += "{\"x\":";
    AppendInt(out, p.x);
    out += ",\"y\":";
    AppendInt(out, p.y);
    out += '}';
}

void AppendString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (!plain) {
        out += nlohmann::json(text).dump();  // escapes, and refuses broken UTF-8, as a document would
        return;
    }
    out += '"';
    out += text;
    out += '"';
}
} // namespace

std::string EntryText(const Level& level) {
    // The members in the order a reader expects them, number first; within a
    // member in the order of a dumped document (its keys sorted).
    std::string out = "{\"level\":";
    AppendInt(out, level.level);
    out += ",\"info\":{\"gridSize\":";
    AppendPoint(out, level.info.gridSize);
    out += ",\"holders\":[";
    bool first = true;
    for (const auto& holder : level.info.holders) {
        if (!first) out += ',';
        first = false;
        out += "{\"coordinate\":";
        AppendPoint(out, holder.coordinate);
        out += holder.isFixed ? ",\"isFixed\":true,\"value\":" : ",\"isFixed\":false,\"value\":";
        AppendString(out, holder.value);
        out += '}';
    }
    out += "],\"equations\":[";
    first = true;
    for (const auto& equation : level.info.equations) {
        if (!equation) continue;
        if (!first) out += ',';
        first = false;
        out += "{\"coordinate\":";
        AppendPoint(out, equation->coordinate);
        out += ",\"count\":";
        AppendInt(out, equation->count);
        out += ",\"direction\":";
        AppendInt(out, static_cast<std::int32_t>(equation->direction));
        out += '}';
    }
    out += "]}}";
    return out;
}

std::string ToText(const std::vector<Level>& levels, const std::vector<nlohmann::json>& leftOut) {
    // One level a line, without spaces: the shipped catalogue is downloaded by
    // the browser build, and a change to a level still shows as a change to
    // its own line.
    std::string out = TextOpening();
    bool first = true;
    for (const auto& level : levels) {
        out += TextSeparator(first);
        first = false;
        out += EntryText(level);
    }
    for (const auto& entry : leftOut) {
        out += TextSeparator(first);
        first = false;
        out += entry.dump();
    }
    out += TextClosing(first);
    return out;
}

} // namespace Game::CatalogueWriter
