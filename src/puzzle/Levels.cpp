#include "puzzle/Levels.h"

#include <algorithm>

#include "platform/Assets.h"
#include "platform/InputFile.h"
#include "platform/Log.h"
#include "puzzle/CatalogueBuilder.h"
#include "puzzle/CatalogueJson.h"
#include "puzzle/CatalogueWriter.h"

namespace Game {

Levels::Levels(std::vector<Level> levels) : _levels(std::move(levels)) {}

std::shared_ptr<Levels> Levels::Default() {
    if (auto cached = platform::Assets::Find<Levels>(ASSET_NAME)) return cached;
    std::shared_ptr<Levels> levels;
    // Load logs a missing, malformed or folder path itself and returns a catalogue, so the handler
    // below deals only with what is thrown, such as a failed allocation.
    try {
        levels = Load(platform::Assets::PathOf(ASSET_NAME));
    } catch (const std::exception& e) {
        // Kept like a loaded catalogue, so every later lookup answers at once.
        platform::Log::Error(platform::Assets::PathOf(ASSET_NAME).string() + ": cannot be read (" + e.what() +
                             "); no level loaded");
        levels = std::make_shared<Levels>();
        levels->_unreadable = true;
    }
    platform::Assets::Put(ASSET_NAME, levels);
    return levels;
}

Level Levels::GetLevel(int level) const {
    for (const auto& stored : _levels)
        if (stored.level == level) return stored;
    return Level{};
}

void Levels::AddOrUpdateLevel(const PuzzleInfo& info, int level) {
    // Only the first match is replaced: with stored numbers 5, 7, 5, updating 5 changes position 0
    // and leaves position 2 as it was.
    auto it = std::find_if(_levels.begin(), _levels.end(), [level](const Level& l) { return l.level == level; });
    if (it == _levels.end())
        _levels.push_back(Level{info, level});
    else
        *it = Level{info, level};
    // Raised after the list has changed, so a handler that reads this catalogue sees the new
    // puzzle.
    Updated.Raise();
}

std::vector<PuzzleInfo> Levels::PuzzleInfos() const {
    // Sorting pointers leaves the stored order alone and copies each puzzle just once, into the
    // result. Numbers 3, 1, 3 come out as 1, the first 3, the second 3.
    std::vector<const Level*> ordered;
    ordered.reserve(_levels.size());
    for (const auto& level : _levels) ordered.push_back(&level);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Level* a, const Level* b) { return a->level < b->level; });
    std::vector<PuzzleInfo> infos;
    infos.reserve(ordered.size());
    for (const auto* level : ordered) infos.push_back(level->info);
    return infos;
}

Levels Levels::FromJson(const nlohmann::json& json, const std::string& source) {
    Levels levels;
    if (CatalogueJson::NestedTooDeep(json)) {
        // Refused as the streamed reader refuses such a text, so a file reads
        // alike whichever way it is read.
        platform::Log::Error(source + ": malformed JSON: " + CatalogueJson::TooDeepError() + "; no level loaded");
        levels._unreadable = true;
        return levels;
    }
    auto list = json.is_object() ? json.find("_levels") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        platform::Log::Error(source + ": _levels: missing or not a list; no level loaded");
        return levels;
    }
    CatalogueBuilder builder(source);
    CatalogueJson::Tree tree;
    // Counts each entry, rejected ones included, so the index stays the entry's place in the list.
    std::size_t index = 0;
    for (const auto& entry : *list) {
        tree.Assign(entry);
        builder.Add(tree.Root(), index++);
    }
    builder.Finish(levels._levels, levels._leftOut);
    return levels;
}

std::shared_ptr<Levels> Levels::Load(const std::filesystem::path& file) {
    auto levels = std::make_shared<Levels>();
    std::string text, why;
    bool missing = false;
    if (!platform::ReadRegularFile(file, text, why, &missing)) {
        if (missing) {
            platform::Log::Error(file.string() + ": cannot open asset \"" + ASSET_NAME + "\"");
            return levels;
        }
        // A folder, a FIFO or a device is not read at all; saving over it is refused too.
        const std::string kind = platform::SpecialFileKind(file);
        platform::Log::Error(file.string() + ": " + (kind.empty() ? why : "is " + kind + ", not a level catalogue") +
                             "; no level loaded");
        levels->_unreadable = true;
        return levels;
    }

    *levels = FromText(text, file.string());
    return levels;
}

Levels Levels::FromText(std::string_view text, const std::string& source, std::string* malformed) {
    Levels levels;
    CatalogueBuilder builder(source);
    std::string error;
    auto result = CatalogueJson::StreamCatalogue(text, builder, error);
    if (result == CatalogueJson::StreamResult::Malformed) {
        if (malformed)
            *malformed = error;
        else
            platform::Log::Error(source + ": malformed JSON: " + error + "; no level loaded");
        // Set whether the message was logged or handed to the caller. Finish is not called on this
        // path, so entries read before the error are not kept.
        levels._unreadable = true;
    } else if (result == CatalogueJson::StreamResult::NotACatalogue) {
        platform::Log::Error(source + ": _levels: missing or not a list; no level loaded");
    } else if (result == CatalogueJson::StreamResult::RepeatedLevels) {
        // Starts over from a fully parsed tree; the result replaces the whole catalogue and this
        // builder's entries go unused.
        levels = FromJson(nlohmann::json::parse(text), source);
    } else {
        builder.Finish(levels._levels, levels._leftOut);
    }
    return levels;
}

nlohmann::json Levels::ToJson() const { return CatalogueWriter::ToJson(_levels, _leftOut); }

std::string Levels::ToText() const { return CatalogueWriter::ToText(_levels, _leftOut); }

bool Levels::WriteToFile(const std::filesystem::path& file, std::string* error) const {
    return platform::WriteFileAtomically(file, ToText(), error);
}

bool Levels::Save(std::string* error) const {
    auto file = platform::Assets::PathOf(ASSET_NAME);
    if (_unreadable) {
        // Saving now would replace every level of that file with what little was read.
        if (error) *error = file.string() + " could not be read when the catalogue was loaded; fix or move it first";
        return false;
    }
    return WriteToFile(file, error);
}

void to_json(nlohmann::json& j, const Levels& levels) { j = levels.ToJson(); }

// Lets the JSON library convert to Levels. The assignment replaces everything in the target, its
// left-out entries and unreadable flag included.
void from_json(const nlohmann::json& j, Levels& levels) {
    levels = Levels::FromJson(j, platform::Assets::PathOf(Levels::ASSET_NAME).string());
}

} // namespace Game
